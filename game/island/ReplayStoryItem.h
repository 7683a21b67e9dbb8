#pragma once
// A row of the story replay list ("UI/Widget/ReplayStoryItem"): the hero's icon and the
// story's name, a lock cover for stories not reached yet, or the closing text alone.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/island/ReplayStoryItemData.h"

#include <string>

class ReplayStoryItem : public engine::Behaviour {
public:
    static constexpr int TUTORIAL_FIRST_REPLAY = 307;

    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtStoryName;
    engine::Ref<engine::Text> txtComment;
    engine::Ref<engine::GameObject> objAll;
    engine::Ref<engine::GameObject> objCover;
    ReplayStoryItemData Data;

    std::string TEXT_CANT_PLAY;
    std::string TEXT_ONLE_COMMENT;

    void Awake() override;
    void Setup(const ReplayStoryItemData& data);
    void OnClick_Item();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("imgIcon", imgIcon);
        v("txtStoryName", txtStoryName);
        v("txtComment", txtComment);
        v("objAll", objAll);
        v("objCover", objCover);
    }
    static void Methods(auto& m) { m("OnClick_Item", &ReplayStoryItem::OnClick_Item); }
};
