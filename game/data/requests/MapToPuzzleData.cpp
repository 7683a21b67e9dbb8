/*
 * Fills and updates the state that one puzzle play works from. SetPuzzleStartData takes the start
 * answer and derives the cat's score bonus, the continue price and presents, and the shuffle
 * offer; OnPuzzleContinue and OnPuzzleShuffleBuy later replace the parts a purchase changes. The
 * bonus is kept both as a fractional rate and as whole percentages. The remaining getters read the
 * stored start answer and master row, and SetTestStageID sets up a stage without a start answer.
 */
#include "game/data/requests/MapToPuzzleData.h"

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Rounding.h"
#include "game/data/master/MasterStage.h"
#include "game/data/requests/PuzzleContinue.h"
#include "game/data/requests/Puzzle_Shuffle.h"
#include "game/data/store/DataManager.h"
#include "game/puzzle/PuzzleTester.h"
#include "game/services/OrvaneResManager.h"

namespace {

// The integer nearest to a single-precision value, halves to the even neighbour.
int Nearest(float x) { return engine::text::RoundToInt(x); }

}  // namespace

// With rate 100, level 10, mood 200, equip 100 and heart 300, the parts are 0.10, 0.02, 0.01 and
// 0.03, so CatScoreBouns is about 0.16 and CatScoreBounsInt is 10 + 2 + 1 + 3 = 16.
void MapToPuzzleData::SetCatScoreBonus(int rate, int level, int mood, int equip, int heart) {
    // Single precision in exactly this grouping: the server and the result window
    // recompute the same numbers.
    const float levelPart = static_cast<float>(rate) * 0.0001f * static_cast<float>(level);
    const float moodPart = static_cast<float>(mood) * 0.0001f + levelPart;
    const float equipPart = static_cast<float>(equip) * 0.0001f + moodPart;
    CatScoreBouns = static_cast<float>(heart) * 0.0001f + equipPart;
    // The per-level rate is rounded before it is multiplied: rate 140 at level 10 gives 10 * 1 =
    // 10 here, while the fractional part is 0.14.
    CatScoreBonusIntByLevel = level * Nearest(static_cast<float>(rate) * 0.01f);
    CatScoreBonusIntByMood = Nearest(static_cast<float>(mood) * 0.01f);
    CatScoreBonusIntByEquip = Nearest(static_cast<float>(equip) * 0.01f);
    CatScoreBonusIntByHeart = Nearest(static_cast<float>(heart) * 0.01f);
    // Adds the already rounded parts, so the total always equals the sum of the four separate
    // figures.
    CatScoreBounsInt = CatScoreBonusIntByLevel + CatScoreBonusIntByMood + CatScoreBonusIntByEquip + CatScoreBonusIntByHeart;
}

void MapToPuzzleData::SetPuzzleStartData(std::shared_ptr<::PuzzleStart> data, std::shared_ptr<MasterStage> smd,
                                         bool isSmallEvent, int chara_level_bonus, ::SmallEventType smlEventType,
                                         int valueRatioHeartBonus, int valueUseHeart) {
    // A play without a cat earns neither the mood nor the equipment part.
    const int mood = data && data->chara ? data->chara->ValueAddBonus() : 0;
    const int equip = data && data->chara ? data->chara->ValueAddEquipBonus() : 0;
    DataManager* dm = DataManager::Instance();
    const ::Config* config = dm ? dm->Config() : nullptr;
    // Without a data manager or config the rate is 0: the level part disappears, but mood,
    // equipment and heart still count.
    const int rate = config ? config->PUZZULE_CHARA_TARGET_SCORE_RATE : 0;
    SetCatScoreBonus(rate, chara_level_bonus, mood, equip, valueRatioHeartBonus);

    ValueUseHeart = valueUseHeart;
    SmallEventType = smlEventType;
    // Copied rather than moved, because data is still read below for the offers.
    PuzzleStartData = data;
    StageMasterData = std::move(smd);
    IsSmallEvent = isSmallEvent;

    ContinueCoin = GetContinueCoin(data);
    PresentList = data ? data->FetchContinuePresents() : std::vector<ObjData>{};
    ShuffleObject = data ? data->shuffle_object : nullptr;
    // Recovery time wins over turns: time 15 and turns 5 give 15, time 0 and turns 5 give 5.
    // Without a continue object the former value stays, but ContinueCoin is then -1 and no
    // continue is offered.
    if (data && data->continue_object) {
        const auto& c = *data->continue_object;
        ContinueAddValue = c.recovery_time_value > 0 ? c.recovery_time_value : c.recovery_turn_value;
    }
}

// Looks at the first object alone and accepts it as a price only when it is KIND_CREDIT: a credit
// entry of 90 gives 90, while another kind, an empty list or a null answer gives -1.
int MapToPuzzleData::GetContinueCoin(const std::shared_ptr<::PuzzleStart>& data) {
    if (!data || !data->continue_object || data->continue_object->obj.empty()) return -1;
    const auto& first = data->continue_object->obj.front();
    return first.obj_kind == static_cast<int>(ObjKind::KIND_CREDIT) ? first.obj_value : -1;
}

// Refreshes the offer for the following continue. If the answer holds no object, the previous
// price is kept and an error is logged.
void MapToPuzzleData::OnPuzzleContinue(const ::PuzzleContinue& pc) {
    ContinueAddValue = pc.recovery_time_value > 0 ? pc.recovery_time_value : pc.recovery_turn_value;
    PresentList = pc.FetchContinuePresents();
    if (pc.continue_object && !pc.continue_object->obj.empty()) ContinueCoin = pc.continue_object->obj.front().obj_value;
    else engine::Log::Error("PuzzleContinue error continue_object.obj == null ...");
}

void MapToPuzzleData::OnPuzzleShuffleBuy(const Puzzle_Shuffle& e) { ShuffleObject = e.shuffle_object; }

// Builds a new record holding just the stage's three keys. PuzzleStartData and its stage must be
// set, as neither is checked.
std::shared_ptr<StageList> MapToPuzzleData::GetStageList() const {
    auto s = std::make_shared<StageList>();
    s->category = PuzzleStartData->stage->category;
    s->event_id = PuzzleStartData->stage->event_id;
    s->stage_id = PuzzleStartData->stage->stage_id;
    return s;
}

// Falls back to 10 when no master row is held.
int MapToPuzzleData::GetFirstRewardCoin() const {
    return StageMasterData ? StageMasterData->first_reward_free_credit : 10;
}

int MapToPuzzleData::GetCatID() const {
    if (!PuzzleStartData || !PuzzleStartData->chara) return -1;
    return PuzzleStartData->chara->id;
}

// Maps event types 30 and 31 to the two ranking kinds; a missing event or another type counts as
// None.
MiddleEventType MapToPuzzleData::MiddleEventType() const {
    if (!PuzzleStartData || !PuzzleStartData->event_info) return ::MiddleEventType::None;
    switch (PuzzleStartData->event_info->type) {
        case 30: return ::MiddleEventType::RankingMax;
        case 31: return ::MiddleEventType::RankingTotal;
        default: return ::MiddleEventType::None;
    }
}

// Reuses an existing start record and creates only what is missing, so the cat and event of an
// earlier one remain. The category starts as MainPuzzle and the tester may change it at the end.
void MapToPuzzleData::SetTestStageID(int stageID, bool isOrvaneEvent) {
    if (!PuzzleStartData) PuzzleStartData = std::make_shared<::PuzzleStart>();
    if (!PuzzleStartData->stage) PuzzleStartData->stage = std::make_shared<::PuzzleStart::Stage>();
    auto& stage = *PuzzleStartData->stage;
    stage.stage_id = stageID;
    stage.category = static_cast<int>(PuzzleCategory::MainPuzzle);
    PuzzleStartData->myIsOrvaneEvent = isOrvaneEvent;
    if (OrvaneResManager* orvane = OrvaneResManager::instance())
        orvane->myStageHistory =
            "StageId:" + std::to_string(stageID) + ";CatScoreBouns:" + engine::text::FloatText(CatScoreBouns);
    // Cleared first so that, if the table is not stored, the row of the previous stage does not
    // linger.
    StageMasterData = nullptr;
    if (DataManager* dm = DataManager::Instance(); dm && dm->IsListExist<MasterStage>())
        StageMasterData = dm->GetDataFromList<MasterStage>([stageID](const MasterStage& m) { return m.stage_id == stageID; });
    if (PuzzleTester* tester = PuzzleTester::Instance()) {
        // A tester set to None leaves the small-event fields as they were.
        if (tester->SmallEventType != ::SmallEventType::None) {
            IsSmallEvent = true;
            SmallEventType = tester->SmallEventType;
        }
        if (tester->IsHardMode) stage.category = static_cast<int>(PuzzleCategory::HardModePuzzle);
    }
}
