#pragma once
// The result windows' shared parameter (ResultBGWindow, ResultScoreWindow,
// ResultBondsWindow, ResultRewardWindow): the play and what it earned, added up by kind.
// The server's names: KIND_COIN (110) are stars, KIND_CREDIT (120) coins.
#include "game/data/requests/ObjKind.h"
#include "game/data/requests/PuzzleFinish.h"
#include "game/framework/ui/WindowParameter.h"

#include <memory>

class PuzzleStageData;

class ToResultWindowPara : public WindowParameter {
public:
    ToResultWindowPara() = default;

    std::shared_ptr<PuzzleStageData> StageData;
    int Score = 0;
    std::shared_ptr<PuzzleFinish> PuzzleFinishData;
    bool IsOrvaneEvent = false;
    int RewardHeart = 0, RewardCoin = 0, RewardStar = 0, RewardMedal = 0;

    // Keeps the answer and adds its rewards to the totals (calling it twice adds twice).
    void Set(std::shared_ptr<PuzzleFinish> data);
    // The partner cat's part of the answer.
    std::shared_ptr<PuzzleFinish::Chara> CatDataInPuzzle() const { return PuzzleFinishData ? PuzzleFinishData->chara : nullptr; }

    template <class Rows>
    void AddRewards(const Rows& rows) {
        for (const auto& r : rows) {
            switch (static_cast<ObjKind>(r.obj_kind)) {
                case ObjKind::KIND_COIN: RewardStar += r.obj_value; break;
                case ObjKind::KIND_HEART: RewardHeart += r.obj_value; break;
                case ObjKind::KIND_CREDIT: RewardCoin += r.obj_value; break;
                case ObjKind::KIND_MEDAL: RewardMedal += r.obj_value; break;
                default: break;
            }
        }
    }
};
