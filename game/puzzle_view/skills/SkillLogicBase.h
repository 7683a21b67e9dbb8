#pragma once
// A scripted action on the paused board: pick pieces or lines, lift them over the back
// fade, wait, delete them or turn them into bombs, wait for the deletions to end. One object
// per firing; the caller pauses the board before and hands it to the falling state after.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/framework/boot/Delegates.h"
#include "game/puzzle_view/skills/SkillData.h"

#include <memory>
#include <string>
#include <vector>

class BasePiece2;
class PiecePool;
class PuzzlePanel;

using PieceRefs = std::vector<engine::Ref<BasePiece2>>;

class SkillLogicBase {
public:
    SkillLogicBase(PuzzlePanel* panel, SkillData data);
    virtual ~SkillLogicBase() = default;

    // charaCount 3 / 2: the union skills; otherwise by the data's type (1 to 6). Any other
    // type gives no skill.
    static std::unique_ptr<SkillLogicBase> CreateSkill(PuzzlePanel* panel, const SkillData& data, int charaCount);

    // Prepare, wait, onDelete, action, wait, until no piece is deleting, end.
    virtual engine::Routine UseSkill(NoParameterDel onDelete);
    virtual void Phase_Prepare() {}
    virtual engine::Routine Phase_Action();
    virtual void Phase_End() {}
    virtual std::string GetSkillName() const;

    // The partner cat's cut-in and its wait; nothing without a cat.
    engine::Routine PlayerSkillCutin();
    // false: onto the top layer (over the back fade); true: back to each piece's own layer.
    static void ChangePieceLayer(bool isChangeBack, const PieceRefs& pieces);
    void ChangePieceLayer(bool isChangeBack, const std::vector<engine::Vector2>& indices);
    engine::Routine WaitingPieceDelete();

    PiecePool* piecePool() const;
    PuzzlePanel* Panel() const { return puzzlePanel.get(); }
    const SkillData& Data() const { return data; }
    float delayTime_BeforePieceDelete = 0.5f;

    // Random destroyable normal pieces, distinct, in the drawn order.
    static PieceRefs GetRandomCanDestroyNormalPieces(int count, PiecePool* pool);
    // The same, leaving out pieces held by a small rock.
    static PieceRefs GetRandomCanDestroyNotBeCatchedNormalPieces(int count, PiecePool* pool);
    // The cut-in effect of a cat (cats 1 to 20), or None.
    static int CutinEffectOf(int catID);

protected:
    // Deletes the piece in its cell without effect and events; whether it went.
    bool DeleteQuietly(const BasePiece2* piece);
    engine::Ref<PuzzlePanel> puzzlePanel;
    SkillData data;
};
