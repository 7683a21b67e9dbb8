/*
 * Turns a stage's cell codes into piece records and cell kinds through two switches.
 * PuzzleStageData passes every code of a cell to one or the other, so a code unknown to
 * ToPieceData gives null and one unknown to ToGridType gives Normal. Records are made anew on each
 * call, which lets a piece change its own without touching another's. Several cases compute their
 * result from the code's number, so those numbers must keep their order.
 */
#include "game/puzzle/stage/PieceDataTable.h"

#include "game/data/store/DataManager.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/stage/AddScorePieceData.h"
#include "game/puzzle/stage/ApplePieceData.h"
#include "game/puzzle/stage/BigRockPieceData.h"
#include "game/puzzle/stage/ChartPieceData.h"
#include "game/puzzle/stage/GroundPieceData.h"
#include "game/puzzle/stage/HPRecoveryPieceData.h"
#include "game/puzzle/stage/KeyPieceData.h"
#include "game/puzzle/stage/ParterrePieceData.h"
#include "game/puzzle/stage/RockPieceData.h"

namespace {

// Deletions before a heart piece and the second and third keys come in.
constexpr int kHeartAppearCount = 40;
// Both must stay above 0, or IsLateAppearPiece would no longer treat these keys as late.
constexpr int kKey2AppearCount = 20;
constexpr int kKey3AppearCount = 30;
// Without server settings (offline tools) the add-score piece comes in this often.
constexpr int kDefaultAddScoreAppearCount = 20;

// Builds the subclass but returns the base pointer, so every case of the switch has one return
// type.
template <class T, class... A>
std::shared_ptr<PieceData> Make(A&&... a) {
    return std::make_shared<T>(std::forward<A>(a)...);
}

}  // namespace

int PieceDataTable::AddScoreAppearCount() {
    // Instance is asked for only once a manager is known to exist; without one, or without its
    // config, the default applies.
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    const Config* config = dm ? dm->Config() : nullptr;
    return config ? config->PUZZULE_BLOCK_COUNT_NEKOKAN : kDefaultAddScoreAppearCount;
}

std::shared_ptr<PieceData> PieceDataTable::ToPieceData(PieceDataType code, PieceColor color) {
    using T = PieceDataType;
    const int c = static_cast<int>(code);
    switch (code) {
        case T::Color_Purple:
        case T::Color_Yellow:
        case T::Color_Pink:
        case T::Color_Green:
        case T::Color_Blue:
        // The code's number is itself the piece colour, so the color argument is ignored here.
        case T::Color_Red: return Make<PieceData>(PieceType::Normal, static_cast<PieceColor>(c));
        case T::TreasureBox_HP4: return Make<PieceData>(PieceType::TreasureBox, color, 4);
        case T::TreasureBox_HP2: return Make<PieceData>(PieceType::TreasureBox, color, 2);
        case T::Piece_Through: return Make<PieceData>(PieceType::SpaceThrough, color);
        case T::Piece_NoThrough: return Make<PieceData>(PieceType::SpaceNoThrough, color);
        // The arguments are level, then hit points: the first three are level 1 charts that differ
        // only in hits. Orange is level 2 and blue level 3, which ClearMission counts as separate
        // targets.
        case T::Chart_HP1: return Make<ChartPieceData>(1, 1);
        case T::Chart_HP2: return Make<ChartPieceData>(1, 2);
        case T::Chart_HP3: return Make<ChartPieceData>(1, 3);
        case T::Chart_Orange_HP1: return Make<ChartPieceData>(2, 1);
        case T::Chart_Blue_HP1: return Make<ChartPieceData>(3, 1);
        case T::ColorBomb: return Make<PieceData>(PieceType::Bomb_Color, color);
        case T::StripeBomb: return Make<PieceData>(PieceType::Bomb_Stripe, color);
        case T::BorderBomb: return Make<PieceData>(PieceType::Bomb_Border, color);
        case T::LineBomb:
            // Drawn on each call, so the same stage cell can give a border bomb in one play and a
            // stripe bomb in the next.
            return Make<PieceData>(Helper::RandomRange(0, 2) == 1 ? PieceType::Bomb_Border : PieceType::Bomb_Stripe,
                                   color);
        case T::WrappingBomb: return Make<PieceData>(PieceType::Bomb_Wrapping, color);
        case T::SmallCrossBomb: return Make<PieceData>(PieceType::Bomb_SmallCross, color);
        case T::CrossBomb: return Make<PieceData>(PieceType::Bomb_Cross, color);
        // The flag is true only for the TB codes; the second argument is the hit points.
        case T::Rock_HP1: return Make<RockPieceData>(false, 1);
        case T::Rock_HP2: return Make<RockPieceData>(false, 2);
        case T::Rock_HP3: return Make<RockPieceData>(false, 3);
        case T::Rock_TB_HP1: return Make<RockPieceData>(true, 1);
        case T::Rock_TB_HP2: return Make<RockPieceData>(true, 2);
        case T::Rock_TB_HP3: return Make<RockPieceData>(true, 3);
        case T::Small_Rock: return Make<PieceData>(PieceType::SmallRock, color);
        case T::Apple_MC1:
        case T::Apple_MC2:
        case T::Apple_MC3:
        case T::Apple_MC4:
        // The move count comes from the distance to the first code, so the five codes must be
        // consecutive: Apple_MC3 gives 2 + 1 = 3.
        case T::Apple_MC5: return Make<ApplePieceData>(c - static_cast<int>(T::Apple_MC1) + 1, 1);
        case T::AppleBlue_SG1:
        case T::AppleBlue_SG2:
        case T::AppleBlue_SG3:
        case T::AppleBlue_SG4:
        case T::AppleBlue_SG5:
            // Same sum for the blue apple's value; passing the type selects the constructor that
            // does not default to Apple.
            return Make<ApplePieceData>(c - static_cast<int>(T::AppleBlue_SG1) + 1, PieceType::AppleBlue, 1);
        case T::HPRecoveryPiece: {
            auto pd = std::make_shared<HPRecoveryPieceData>(kHeartAppearCount);
            // Looping keeps the record in LateAppearCounter's waiting list, so hearts can come in
            // repeatedly.
            pd->IsLoop = true;
            return pd;
        }
        // A count of 0 is not late, so this key is placed with the starting pieces.
        case T::Key_1: return Make<KeyPieceData>(0);
        case T::Key_2: return Make<KeyPieceData>(kKey2AppearCount);
        case T::Key_3: return Make<KeyPieceData>(kKey3AppearCount);
        case T::Statue_Ground_Hp1: return Make<GroundPieceData>(1);
        case T::Statue_Ground_Hp2: return Make<GroundPieceData>(2);
        // Three flowers and three hit points.
        case T::Parterre: return Make<ParterrePieceData>(3, 3);
        case T::BigRock: return Make<BigRockPieceData>();
        case T::AddScore: {
            // The count is read when the record is made, so a later change of the setting does not
            // reach records already waiting. A count of 0 would make the record not late, and
            // LateAppearCounter would not collect it.
            auto pd = std::make_shared<AddScorePieceData>(AddScoreAppearCount());
            pd->IsLoop = true;
            return pd;
        }
        // Codes for walls, cell kinds and other things that place no piece end here; GetPieceData
        // skips the null.
        default: return nullptr;
    }
}

GridData PieceDataTable::ToGridType(PieceDataType code) {
    const int c = static_cast<int>(code);
    // Warp codes come in pairs counted from 200, an even and an odd code sharing one WarpID: 204
    // and 205 both give (c - 200) / 2 = 2, and only 205 sets the flag.
    if (IsWarpCode(code)) return GridData(GridType::Warp, static_cast<WarpID>((c - 200) / 2), c % 2 == 1);
    switch (code) {
        case PieceDataType::Grid_SpaceThrough: return GridData(GridType::SpaceThrough);
        case PieceDataType::Grid_SpaceNoThrough: return GridData(GridType::SpaceNoThrough);
        case PieceDataType::Grid_BornPoint: return GridData(GridType::BornPoint);
        case PieceDataType::Grid_CanPutNoThroughGrid: return GridData(GridType::CanPutNoThroughGrid);
        case PieceDataType::Grid_KeyHole: return GridData(GridType::KeyHole);
        default: return GridData(GridType::Normal);
    }
}
