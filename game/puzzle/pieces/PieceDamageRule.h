#pragma once
// Which hits damage which piece: the base rule over two damage sources and each kind's own
// answer. Pure, so the whole matrix can be checked without a board.
#include "game/puzzle/PieceType.h"
#include "game/puzzle/pieces/DamgeSource.h"

class PieceDamageRule {
public:
    // The base rule, with src the piece's own source and ds the hit.
    static bool Base(DamgeSource src, DamgeSource ds) {
        if (ds == DamgeSource::None || src == DamgeSource::None) return false;
        if (ds == DamgeSource::Normal) return src != DamgeSource::NextPieceMacthing && src != DamgeSource::NextPieceDelete;
        if (src == DamgeSource::Normal) return ds != DamgeSource::NextPieceMacthing && ds != DamgeSource::NextPieceDelete;
        return ds == src;
    }
    // The source a kind starts with.
    static DamgeSource SourceOf(PieceType type);
    // Whether a piece of that kind accepts the hit; overlays (chart, ground) only while
    // their cell holds a main piece.
    static bool Accepts(PieceType type, DamgeSource ds, bool cellHasMainPiece = true);
};
