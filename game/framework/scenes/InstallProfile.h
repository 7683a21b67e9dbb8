#pragma once
// A cat's profile card on the loading screen: shows one entry at a time, starting the card
// animation again for each; the animation's end (OnAniEnd) and a tap on the card move on
// to the next entry, wrapping round.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>
#include <vector>

class InstallProfile : public engine::Behaviour {
public:
    struct Data {
        std::string Name;
        // "\n" written as backslash and n, as in the master texts.
        std::string Text;
        std::shared_ptr<engine::Sprite> CatSprite;

        template <class V>
        void Fields(V& v) {
            v("Name", Name);
            v("Text", Text);
            v("CatSprite", CatSprite);
        }
    };

    engine::Ref<engine::Text> tmName;
    engine::Ref<engine::Text> tmText;
    engine::Ref<engine::SpriteRenderer> catSR;
    std::vector<Data> datas;
    // The next entry to show.
    int index = 0;

    void Start() override;
    void OnMouseDown() override;
    // The card animation's end event.
    void OnAniEnd();
    void ShowProfile();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("tmName", tmName);
        v("tmText", tmText);
        v("catSR", catSR);
        v("datas", datas);
    }

    static void Methods(auto& m) { m("OnAniEnd", &InstallProfile::OnAniEnd); }

private:
    engine::Ref<engine::Animator> _Animator;
};
