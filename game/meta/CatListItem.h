#pragma once
// The small row of one kept cat (its icon, level, mood and favourite marks), shared by
// the cat lists: the take-along list, the favourite cat window.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/island/CharacterList.h"

#include <functional>
#include <memory>

class CatListItem : public engine::Behaviour {
public:
    using ClickDel = std::function<void(CatListItem*)>;

    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Text> txtLv;
    engine::Ref<engine::GameObject> objMood;
    engine::Ref<engine::GameObject> objIconFavorite;
    std::shared_ptr<CharacterList> Data;

    void Setup(std::shared_ptr<CharacterList> data, ClickDel onClick);
    // A cat's icon into the image; a cat without an icon leaves the image as it is (the
    // templates show the empty cat).
    static void LoadCatIcon(engine::Image* image, int catID);
    // Bound to the row's button: the stored callback with this row.
    void OnClick_Add();

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("imgIcon", imgIcon);
        v("txtLv", txtLv);
        v("objMood", objMood);
        v("objIconFavorite", objIconFavorite);
    }
    static void Methods(auto& m) { m("OnClick_Add", &CatListItem::OnClick_Add); }

private:
    ClickDel onClick_;
};
