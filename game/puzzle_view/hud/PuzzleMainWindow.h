#pragma once
// The puzzle's heads-up display, open for the whole play: score, the move or time limit,
// the clear missions, the stage number, the cat's score bonus and the pause button, plus a
// debug row in test mode. The board reports every deleted piece and every change of the
// limit to it and asks it whether the missions are complete and the limit is used up.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/framework/ui/WindowBase.h"
#include "game/puzzle/PieceType.h"
#include "game/puzzle/turn/PuzzlePanelState.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine
class BombEventView;
class IPieceDeleteEvent;
class LimitView;
class MissionView;
class PieceData;
class PuzzlePanel;
class PuzzleStageData;
class ScoreView;

class PuzzleMainWindow : public WindowBase {
public:
    PuzzleMainWindow();
    ~PuzzleMainWindow() override;

    // The open display of the puzzle scene, or null.
    static PuzzleMainWindow* Current();

    engine::Ref<ScoreView> scoreView;
    engine::Ref<::MissionView> missionView;
    engine::Ref<LimitView> moveView;
    engine::Ref<::BombEventView> bombEventView;
    engine::Ref<engine::Button> btnPause;
    engine::Ref<engine::Button> btnScoreTarget;
    engine::Ref<engine::Text> stageID;
    engine::Ref<engine::Text> txtScoreBonus;
    engine::Ref<engine::Button> pauseBtn;
    engine::Ref<engine::GameObject> txtScoreBonusEffect1;
    engine::Ref<engine::GameObject> txtScoreBonusEffect2;
    engine::Ref<engine::GameObject> objEquipBonus;
    engine::Ref<engine::GameObject> objMoodBonus;
    engine::Ref<engine::GameObject> objHeartBonus;
    std::vector<std::shared_ptr<engine::Sprite>> pictsMood;
    engine::Ref<engine::Image> imgMoodIcon;
    engine::Ref<engine::GameObject> testMenu;
    engine::Ref<::PuzzlePanel> puzzlePanel;

    void OnOpen(std::shared_ptr<WindowParameter> p) override;
    void OnClickBackButtonCantUse() override;

    void SetData(std::shared_ptr<PuzzleStageData> data, ::PuzzlePanel* panel);
    int GetStarCount() const;
    void AddMoveCount(int value);
    void AddLimit(int value);
    void AddSkillGaugeByPercentage(float fraction);
    void SubMoveCount(bool isNormal, int value);
    bool IsMoveCountZero() const;
    int GetRemainingMoveCount() const;
    bool IsAllMissionComplete() const;
    bool IsLastMinute() const;
    bool IsSkillGaugeMax() const;
    bool IsSkillUsable() const;
    void OnDeletePiece(const PieceData& data);
    // The skill gauge and the scoop button live in their own controllers on the display.
    void OnDeletePiece_AddSkillPoint();
    // The skill point of a piece deleted at piecePos: its spark flies to the skill button and
    // the point counts on arrival; at once without a button position or in the last bonus.
    void AddSkillPointFrom(const engine::Vector3& piecePos);
    // The last bonus fires a full gauge once (ends at once otherwise).
    engine::Routine UseSkillByLastBouns();
    // The coin bag covers the scoop and skill buttons.
    void HideUIWhenLastBounsPlaying();
    // Forwards to the skill controller's backdrop, which spreads it with SpreadBackFade.
    void ShowBackFade(bool show);
    // Shows or hides the board's fade `fade` as one veil over the whole screen: the board's
    // part in its world, under what is lifted to the top layer, and the display's panels
    // over the display and its buttons around the board.
    void SpreadBackFade(engine::GameObject* fade, bool show);
    void UnlockScoopBtn();
    // Where the display's parts stand in the board's world, for what flies to them; the
    // zero vector without the part.
    engine::Vector3 GetGaugePos() const;
    engine::Vector3 GetMoveCountUIPos() const;
    engine::Vector3 GetMissionViewPos() const;
    // The display shows no player hit points.
    engine::Vector3 GetPlayerHpUIPos() const { return engine::Vector3(0); }
    LimitView* GetLimitView() const { return moveView.get(); }
    ::MissionView* MissionView() const { return missionView.get(); }
    ::BombEventView* BombEventView() const { return bombEventView.get(); }

    // The charts of the next level come in: the reveal runs on the board, which it pauses
    // until the charts are laid.
    void ChartChangeEffect(int chartLevel);
    // The display keeps no statue count; the mission rows show what is left to dig out.
    void OnStatueFound(int remainingCount);

    // The small-event counter and the statistics it guards.
    void TestDeleteEvent(const PieceData& pd);
    bool IsStopStatistics() const;
    void StopBombStatistics();
    void AddBomb(PieceType pt);
    void BombEventSetScore(int score);

    // Buttons.
    void OnClick_Pause();
    void OnClick_ScoreTarget();
    void OnClickShuffleButton();
    bool IsButtonUsable() const;
    // The debug row (test mode, debug builds).
    void OnClick_Win();
    void OnClick_Lost();
    void OnClick_AddMoveCount();
    void OnClick_MoveCount5();

    void OnApplicationPause(bool paused) override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("btnPause", btnPause);
        v("btnScoreTarget", btnScoreTarget);
        v("stageID", stageID);
        v("txtScoreBonus", txtScoreBonus);
        v("pauseBtn", pauseBtn);
        v("txtScoreBonusEffect1", txtScoreBonusEffect1);
        v("txtScoreBonusEffect2", txtScoreBonusEffect2);
        v("objEquipBonus", objEquipBonus);
        v("objMoodBonus", objMoodBonus);
        v("objHeartBonus", objHeartBonus);
        v("pictsMood", pictsMood);
        v("imgMoodIcon", imgMoodIcon);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Pause", &PuzzleMainWindow::OnClick_Pause);
        m("OnClick_ScoreTarget", &PuzzleMainWindow::OnClick_ScoreTarget);
        m("OnClickShuffleButton", &PuzzleMainWindow::OnClickShuffleButton);
        m("OnClick_Win", &PuzzleMainWindow::OnClick_Win);
        m("OnClick_Lost", &PuzzleMainWindow::OnClick_Lost);
        m("OnClick_AddMoveCount", &PuzzleMainWindow::OnClick_AddMoveCount);
        m("OnClick_MoveCount5", &PuzzleMainWindow::OnClick_MoveCount5);
    }

private:
    void DebugThenFall(PuzzlePanelState next);
    std::shared_ptr<PuzzleStageData> stageData_;
    std::unique_ptr<IPieceDeleteEvent> testEventView_;
    bool isTimePuzzle_ = false;
};
