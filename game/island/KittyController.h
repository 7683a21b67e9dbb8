#pragma once
// The kitten's controller: its action machine and its move-to component. A tap tells the
// player characters; a kitten has no voice and no tips.
#include "game/island/CharaControllerBase.h"
#include "game/island/ICatMoveTo.h"

#include <functional>
#include <vector>

class KittyController : public CharaControllerBase {
public:
    using OnPlayerClickDel = std::function<void(ICatMoveTo* cat)>;

    std::vector<OnPlayerClickDel> OnPlayerClick;
    engine::Ref<ICatMoveTo> moveToInterface;

    void Init() override;
    void Update() override;
    void FixedUpdate() override;
    void OnMouseUpAsButton() override;
};
