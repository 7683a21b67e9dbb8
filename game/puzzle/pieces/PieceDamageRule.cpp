/*
 * Maps a piece kind to its own damage source and decides which hits it takes. Most kinds pass
 * their source to the base rule; the cases listed in Accepts narrow or replace that answer.
 */
#include "game/puzzle/pieces/PieceDamageRule.h"

DamgeSource PieceDamageRule::SourceOf(PieceType type) {
    switch (type) {
        case PieceType::SpaceThrough:
        case PieceType::SpaceNoThrough:
        case PieceType::TreasureBox:
        case PieceType::Statue:
        case PieceType::StatueCollaboration: return DamgeSource::None;
        case PieceType::Rock:
        case PieceType::BigRock:
        case PieceType::AddScore:
        case PieceType::Parterre: return DamgeSource::NextPieceMacthing;
        case PieceType::Apple:
        case PieceType::AppleBlue:
        case PieceType::HPRecoveryPiece: return DamgeSource::NextPieceDelete;
        case PieceType::Key: return DamgeSource::DestoryKey;
        default: return DamgeSource::Normal;
    }
}

bool PieceDamageRule::Accepts(PieceType type, DamgeSource ds, bool cellHasMainPiece) {
    switch (type) {
        case PieceType::Bomb_Color:
            // The colour bomb's own source is Normal, and the base rule would let Bomb and Skill
            // through for it, so both are refused first.
            return ds != DamgeSource::Bomb && ds != DamgeSource::Skill && Base(SourceOf(type), ds);
        case PieceType::Chart:
        case PieceType::Ground: return cellHasMainPiece && Base(SourceOf(type), ds);
        case PieceType::Rock:
        case PieceType::BigRock:
        case PieceType::AddScore:
        case PieceType::Parterre:
            // The base rule with source NextPieceMacthing would refuse Bomb and Skill, hence the
            // full list.
            return ds == DamgeSource::NextPieceMacthing || ds == DamgeSource::Bomb || ds == DamgeSource::Skill;
        case PieceType::Apple:
        case PieceType::HPRecoveryPiece:
            return ds == DamgeSource::Bomb || ds == DamgeSource::NextPieceDelete || ds == DamgeSource::Skill;
        // The base rule would also let a Normal hit through here.
        case PieceType::Key: return ds == DamgeSource::DestoryKey;
        default: return Base(SourceOf(type), ds);
    }
}
