#pragma once
// The adult cat's controller: its action machine, its tap voice and its move-to component.
// A tap (not through the interface) tells the player characters, which may lead the cat,
// and shows the cat's tips on the island's main window.
#include "game/island/CharaControllerBase.h"
#include "game/island/ICatMoveTo.h"

#include <functional>
#include <vector>

class CatController : public CharaControllerBase {
public:
    using OnPlayerClickDel = std::function<void(ICatMoveTo* cat)>;

    std::vector<OnPlayerClickDel> OnPlayerClick;
    engine::Ref<ICatMoveTo> moveToInterface;

    void Init() override;
    void Update() override;
    void FixedUpdate() override;
    void OnMouseUpAsButton() override;
    void ShowCatTouchTips();
};
