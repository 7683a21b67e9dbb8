#pragma once
// The board's rest between turns: it announces itself, lets every piece react to the end
// of the turn, and 0.36 s later decides whether the play is over (win, last bonus, loss);
// otherwise it looks for a possible move (shuffling when there is none), opens input and
// shows a hint when the player stays idle.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/framework/boot/Countdown.h"
#include "game/framework/boot/Delegates.h"
#include "game/puzzle/turn/HitFinder.h"
#include "game/puzzle/turn/PuzzleInput.h"
#include "game/puzzle/turn/PuzzlePanelBaseState.h"

#include <memory>
#include <optional>
#include <vector>

class BasePiece2;
class HitEffect;
class ToPieceExchangeParameter;

class WaitingInputState : public PuzzlePanelBaseState {
public:
    explicit WaitingInputState(PuzzlePanel* panel);
    ~WaitingInputState() override;

    std::shared_ptr<ToPieceExchangeParameter> toNextPara;
    bool toPieceFalling = false;
    bool isShuffle = false;
    bool IsCanInput = false;
    std::optional<HitFinder::HitData> hitData;
    std::unique_ptr<Countdown> showHitDelayTime;
    std::unique_ptr<Countdown> shuffleCheckDelayTime;
    engine::Ref<HitEffect> hitEffect;  // the running hint

    void Update() override;
    void Enter(std::shared_ptr<PuzzleStateParameter> para) override;
    void Quit() override;
    Next GetNextState() override;
    engine::Routine CheckWinOrLose(BoolParameterDel onCheckOver);

    void OnInputEvent(engine::Vector2 selectIndex, PuzzleInput::Dir dir);
    static engine::Vector2 GetNextIndex(engine::Vector2 nowIndex, PuzzleInput::Dir dir);
    void DelayCheck();
    void CheckShuffle();
    void Shuffle();
    engine::Routine ShuffleWithEffect(NoParameterDel onOver);
    void ShowHit();
    void StopHit();
    void TutorialCheck();
    void CheckChangeBGM();
    void CheckChangeCatAni();
    // The last bonus.
    std::vector<BasePiece2*> GetAllBomb() const;
    engine::Routine TriggerAllBomb(std::vector<BasePiece2*> bombs);
    engine::Routine ChangeMoveCountToLineBomb();
    void ChangeOnePieceToBomb();
    // A won stage of a publisher event: the next one, while the event has stages left
    // (false: the play ends here).
    bool ReloadNextOrvaneStage();
    // Unattended play: the hint's move, as if dragged.
    bool PlayHintMove();

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int touchListener_ = 0;
};
