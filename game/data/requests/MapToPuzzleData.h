#pragma once
// What the island hands to one puzzle play: the chosen items, the puzzle_start answer,
// the stage's master row, the continue and shuffle offers, the small-event flags, the
// hard-mode stage and the score bonus the cat earns. Held by the data store.
#include "game/data/requests/ObjData.h"
#include "game/data/requests/PuzzleStart.h"
#include "game/data/requests/Shuffle_Object.h"
#include "game/data/requests/StageList.h"
#include "game/puzzle/Item.h"
#include "game/puzzle/PuzzleCategory.h"

#include <memory>
#include <vector>

class MasterStage;
class PuzzleContinue;
class Puzzle_Shuffle;
// The hard-mode window's stage record (HardModeWindow.HMStageData).
struct HMStageData;

enum class SmallEventType : int { None = 0, RankingPoint = 20, RankingPointTotal = 21, RankingScore = 22, RankingScoreTotal = 23 };
enum class MiddleEventType : int { None = 0, RankingMax = 1, RankingTotal = 2 };

class MapToPuzzleData {
public:
    std::vector<LumoraProject::Item> SelectItems;
    std::shared_ptr<::PuzzleStart> PuzzleStartData;
    std::shared_ptr<MasterStage> StageMasterData;
    // Coins the next continue costs; -1: no continue is offered.
    int ContinueCoin = 0;
    // What one continue adds: seconds in a timed play, else moves.
    int ContinueAddValue = 0;
    std::vector<ObjData> PresentList;
    std::shared_ptr<LumoraProject::Shuffle_Object> ShuffleObject;
    bool IsSmallEvent = false;
    // Every score of the play is multiplied by 1 + this rate.
    float CatScoreBouns = 0;
    int CatScoreBounsInt = 0;
    int CatScoreBonusIntByLevel = 0;
    int CatScoreBonusIntByMood = 0;
    int CatScoreBonusIntByEquip = 0;
    int CatScoreBonusIntByHeart = 0;
    int ValueUseHeart = 0;
    ::SmallEventType SmallEventType = ::SmallEventType::None;
    std::shared_ptr<HMStageData> HardMode_StageData;

    // Read through PuzzleStartData, which must be set.
    int SelectedStageID() const { return PuzzleStartData->stage->stage_id; }
    PuzzleCategory PCategory() const { return static_cast<PuzzleCategory>(PuzzleStartData->stage->category); }
    bool IsHardMode() const { return PCategory() == PuzzleCategory::HardModePuzzle; }
    std::shared_ptr<PuzzleStart::EventInfo> EveCategory() const { return PuzzleStartData->event_info; }

    // Bonus inputs are whole numbers in hundredths of a percent.
    void SetPuzzleStartData(std::shared_ptr<::PuzzleStart> data, std::shared_ptr<MasterStage> smd, bool isSmallEvent,
                            int chara_level_bonus, ::SmallEventType smlEventType, int valueRatioHeartBonus,
                            int valueUseHeart);
    // The inputs in hundredths of a percent (rate is the per-level rate).
    void SetCatScoreBonus(int rate, int level, int mood, int equip, int heart);
    static int GetContinueCoin(const std::shared_ptr<::PuzzleStart>& data);
    void OnPuzzleContinue(const ::PuzzleContinue& pc);
    void OnPuzzleShuffleBuy(const Puzzle_Shuffle& e);
    std::shared_ptr<StageList> GetStageList() const;
    int GetFirstRewardCoin() const;
    int GetCatID() const;
    ::MiddleEventType MiddleEventType() const;
    void SetTestStageID(int stageID, bool isOrvaneEvent);
};
