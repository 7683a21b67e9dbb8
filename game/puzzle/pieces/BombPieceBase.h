#pragma once
// A bomb: a coloured piece that, once destroyed, hits a pattern of cells around it with the
// damage source Bomb. Two bombs swapped together may combine: the first bomb whose check
// recognises the pair fires the combination (its mark "wait to launch"), the other is
// consumed (its mark "not launch").
#include "engine/math/Math.h"
#include "game/framework/fx/EffectName.h"
#include "game/puzzle/pieces/NormalPiece2.h"

#include <vector>

class EffectBase;

class BombPieceBase : public NormalPiece2 {
public:
    enum class Synthesize : int { None = 0, Synthesize_WaitToLaunch = 1, Synthesize_NotLaunch = 2 };

    // True while the creation effect plays and the bomb is hidden (cross, wrapping, colour).
    bool IsInCreating = false;
    // Set on the cross bombs the last bonus makes from moves left; pays a coin once.
    bool IsLastBounsBomb = false;
    Synthesize SynthesizeSign = Synthesize::None;

    const char* ClassName() const override { return "BombPieceBase"; }
    // "Images/Pieces/Puzzle_Block<block>_<Colour>01".
    static std::string BlockSpritePath(const char* block, ::PieceColor color);

    void OnCreateEvent() override;
    void OnExchangeEvent(BasePiece2* otherPiece) override;
    void OnDeleteEvent(bool isPlayDeleteEffect) override;
    // The pair check of a swap of two bombs; the base part fires a recognised pair.
    virtual void CheckBombSynthesize(BasePiece2* otherPiece);

    // The arms of a line bomb combined with another line bomb: row and column through index.
    static std::vector<std::vector<engine::Vector2>> GetLineXLineDeleteList(engine::Vector2 index, int cols, int rows);
    // With a wrapping bomb: the same arms around (x-1,y-1), (x,y) and (x+1,y+1).
    static std::vector<std::vector<engine::Vector2>> GetLineXWrappingDeleteList(engine::Vector2 index, int cols, int rows);

protected:
    static bool IsBombPiece(const BasePiece2* p) { return dynamic_cast<const BombPieceBase*>(p) != nullptr; }
    static BombPieceBase* AsBomb(BasePiece2* p) { return dynamic_cast<BombPieceBase*>(p); }
    // Either mark set: the pair is already being handled.
    bool IsEitherMarked(const BombPieceBase* other) const {
        return SynthesizeSign != Synthesize::None || (other && other->SynthesizeSign != Synthesize::None);
    }
    // One blast hit: the removal effect where the cell is drawn, then a Bomb hit on it.
    void BlastCell(engine::Vector2 index);
    // Hides the bomb and plays its creation effect; shown again when the effect ends
    // (unless the bomb has gone off or been taken off the board meanwhile).
    void StartCreating(EffectManagerName generateEffect);
    // Stops a blast stepping on a bomb that has since been reused or destroyed.
    int life_ = 0;
};
