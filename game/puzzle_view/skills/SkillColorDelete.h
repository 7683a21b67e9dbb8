#pragma once
// One random normal piece (not held by a small rock) becomes a colour bomb of its colour.
// The bomb is hit once by the skill, which a colour bomb refuses, so it stays for the player.
#include "game/puzzle_view/skills/SkillLogicBase.h"

class SkillColorDelete : public SkillLogicBase {
public:
    using SkillLogicBase::SkillLogicBase;

    PieceRefs deletePieces;

    // Picks the piece (none on a board without one; the action then does nothing).
    void Phase_Prepare() override;
    engine::Routine Phase_Action() override;
};
