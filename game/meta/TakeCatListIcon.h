#pragma once
// One row of the take-along list: the cat's small row and its take status. A locked cat
// offers to unlock, a cat that already had its treat says so, any other cat opens the
// treat window.
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/meta/CatListItem.h"

#include <memory>

class TakeCatListIcon : public engine::Behaviour {
public:
    engine::Ref<engine::Button> _Button;
    // The status text; the label shown or hidden is its parent object.
    engine::Ref<engine::Text> _Level;
    engine::Ref<CatListItem> _CatListItem;

    void SetUp(std::shared_ptr<CharacterList> cat, CatListItem::ClickDel onClick);
    void UpdateCatSnackStatus(const std::shared_ptr<CharacterList>& cat);

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("_Button", _Button);
        v("_Level", _Level);
        v("_CatListItem", _CatListItem);
    }

private:
    void ShowLabel(bool show, const std::string& text);
};
