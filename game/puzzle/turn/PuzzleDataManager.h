#pragma once
// The record of one play: the score with the cat's bonus, the counts of deleted pieces by
// colour and kind and of items used (what the finish request sends), the moves left at the
// win, and a few constants of the puzzle. A scene component reached through Instance.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/puzzle/Item.h"
#include "game/puzzle/PieceColor.h"
#include "game/puzzle/pieces/DamgeSource.h"
#include "game/puzzle/turn/PieceAni.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class PieceData;
class PuzzleStageData;

class PuzzleDataManager : public engine::Behaviour {
public:
    static inline engine::Ref<PuzzleDataManager> Instance;
    // The colours a random piece can take (the sixth is never drawn at random).
    static inline std::vector<PieceColor> PieceColors;
    static inline int MaxColorCount = 5;

    static constexpr int ScoopTutorialStageID = 9;
    static constexpr int SkillTutorialStageID = 5;
    static constexpr int ItemTutorialColorBombStageID = 6;
    static constexpr int ItemTutorialCrossBombStageID = 7;
    static constexpr int ItemTutorialSkillStageID = 8;

    int needCount = 18;
    int DeletePieceCountInOneState = 0;
    std::vector<int> Statistics_Item;
    std::vector<int> Statistics_PieceColor;
    std::vector<int> Statistics_PieceType;
    int MoveCountWhenWin = -1;
    std::shared_ptr<PuzzleStageData> nowStageData;
    std::map<PieceAni, std::string> PieceAniNames;
    bool isPlayTutorialItem = false;
    int PuzzleScore_Int = 0;
    float PuzzleScore = 0;
    int EventScore = 0;
    std::string myOrvaneEventHistory;
    int UseMoveCount = 0;
    int UseSkillCount = 0;
    int ContinueCount = 0;
    bool IsUseDebugBtn = false;
    int autoTimeID = -1;
    // The statistics of bombs stop once the last bonus has begun (the bomb event view's flag).
    bool IsStopBombStatistics = false;

    void Init();
    static void ClearAll() { Instance.Reset(); }
    void SetNowStageData(std::shared_ptr<PuzzleStageData> data) { nowStageData = std::move(data); }
    const std::shared_ptr<PuzzleStageData>& NowStageData() const { return nowStageData; }

    static int GetPieceScore(const PieceData& pd);
    // Adds score and the cat bonus on it, and notes the gain in the publisher history.
    void AddPuzzleScore(int score);
    // The score after adding score with a bonus factor, in the game's single precision.
    static float ScoreAfter(float total, int score, float bonus) {
        return total + (static_cast<float>(score) + bonus * static_cast<float>(score));
    }
    void AddPieceDeleteRecord(const PieceData& pd);
    void AddItemUseRecord(LumoraProject::Item item);
    void OnPieceDetele(engine::Vector2 index, DamgeSource ds);
    static bool IsFailedByLoopShuffle(int shuffleLoopCount) { return shuffleLoopCount > 9; }
    static PieceColor GetRandomPieceColor();
    int GetHardModeStarCount() const;

    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("needCount", needCount);
    }

private:
    static float CatScoreBouns();
};
