#pragma once
// Places the puzzle items on the board, before the play or after a bought continue: the
// screen darkens, the icons of the items in use show, random normal pieces become a colour
// bomb and a cross bomb, and the skill gauge fills. The scoop is not placed here.
#include "engine/ui/Image.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/framework/ui/WindowBase.h"
#include "game/puzzle/Item.h"
#include "game/puzzle/PieceColor.h"

#include <vector>

namespace engine {
class Image;
}
class BasePiece2;
class PiecePool;

class PuzzleItemEffectWindow : public WindowBase {
public:
    // One chosen cell.
    struct DeleteInfo {
        bool IsFinded = false;
        engine::Vector2 Index{-1, -1};
        PieceColor Color = PieceColor::None;
        LumoraProject::Item Item = LumoraProject::Item::None;
        BasePiece2* NewPiece = nullptr;
    };

    engine::Ref<engine::Image> black;
    engine::Ref<engine::GameObject> iconItem1, iconItem2, iconItem3;
    std::vector<LumoraProject::Item> items;
    // A tutorial's gift goes to the cell its window lights: the eligible piece nearest to
    // this cell instead of a random one; (-1, -1) for the random choice.
    engine::Vector2 nearCell{-1, -1};

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    engine::Routine UseItem(PiecePool* piecePool);

    // A random normal piece the item may replace (never on exceptIndex); the cross bomb
    // only where a Color04 piece would not complete a match of three.
    // With nearCell set, the eligible piece nearest to it is taken instead (ties: the first
    // in the board's cell order).
    static DeleteInfo GetDeleteInfo(LumoraProject::Item item, PiecePool& pool, engine::Vector2 exceptIndex,
                                    engine::Vector2 nearCell = engine::Vector2(-1, -1));
    static void DeletePieceForUseItem(DeleteInfo& di, PiecePool& pool);

    // The whole item step of a caller: nothing for an empty list; otherwise the window
    // opens, places the items, closes, and the step ends 0.6 s later (the
    // caller's own 0.01 s follows). The scoop and None
    // in the list are skipped.
    static engine::Routine RunItemStep(PiecePool* pool, std::vector<LumoraProject::Item> selected,
                                       engine::Vector2 nearCell = engine::Vector2(-1, -1));

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("black", black);
        v("iconItem1", iconItem1);
        v("iconItem2", iconItem2);
        v("iconItem3", iconItem3);
    }

private:
    bool Has(LumoraProject::Item item) const;
    void SetBlack(bool on);
};
