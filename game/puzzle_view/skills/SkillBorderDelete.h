#pragma once
// Line clearing: Param1 random rows (BorderDelete) or columns (StripeDelete) of normal
// cells are cleared piece by piece, all lines together, one piece per line every 0.04 s.
// A piece that blocks skills (a big rock with 2 hit points) ends its line.
#include "game/puzzle_view/skills/SkillLogicBase.h"

#include <vector>

class SkillBorderDelete : public SkillLogicBase {
public:
    struct NormalGridLineData {
        std::vector<int> Row;
        std::vector<int> Col;
    };
    using SkillLogicBase::SkillLogicBase;

    std::vector<PieceRefs> deletePieces;

    void Phase_Prepare() override;
    engine::Routine Phase_Action() override;
    static NormalGridLineData GetLineData(const PiecePool& pool);
    // Lines of existing pieces: a column from y 0 up, a row from x 0 right, indices 0..9.
    PieceRefs ColumnPieces(int x, int count) const;
    PieceRefs RowPieces(int y, int count) const;

protected:
    virtual bool IsColumns() const { return false; }
    void DeleteOnePiece(PieceRefs& line);
};
