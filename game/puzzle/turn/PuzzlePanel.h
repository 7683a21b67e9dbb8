#pragma once
// The board: a scene component on the puzzle driver's object that owns the piece pool, the
// touch input and the current turn state, and steps that state once per frame. Any part of
// the game may force a change of state from outside.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "game/framework/boot/Delegates.h"
#include "game/puzzle/pieces/DamgeSource.h"
#include "game/puzzle/turn/PuzzlePanelState.h"
#include "game/puzzle/turn/PuzzleStateParameter.h"
#include "game/puzzle_view/effects/ComboSEPlayer.h"
#include "game/puzzle_view/effects/PieceSEPlayer.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class BasePiece2;
class ILastBounsCoinBag;
class OnTimeOverEventArgs;
class PiecePool;
class PuzzleInput;
class PuzzlePanelBaseState;
class PuzzleStageData;
class TutorialWindowMaster;

class PuzzlePanel : public engine::Behaviour {
public:
    using State = PuzzlePanelState;

    static inline const engine::Vector2 PieceUnitSize{0.56f, 0.56f};
    static inline engine::Vector2 PanelWorldSize{0.56f * 9, 0.56f * 11};
    static inline bool IsInLastBonus = false;

    engine::Ref<engine::Transform> touchMark;
    std::shared_ptr<PuzzleStageData> StageData;
    bool IsPlayedLastBounsEffect = false;
    bool isBusy = false;
    bool myIsOrvaneEvent = false;
    std::vector<int> puzzleTutorialData_old;
    ComboSEPlayer CSEPlayer;
    PieceSEPlayer PSEPlayer;
    // The last bonus's coin bag, made at its first pass that turns moves into bombs.
    std::shared_ptr<ILastBounsCoinBag> LBCoinEffectController;
    // Makes the coin bag's picture; without one the bag only counts its coins.
    static inline std::function<std::shared_ptr<ILastBounsCoinBag>(PuzzlePanel*)> CoinBagFactory;
    std::shared_ptr<ILastBounsCoinBag> CreateCoinBag();

    PuzzlePanel();
    ~PuzzlePanel() override;

    void Init(engine::Camera* puzzleCamera, std::shared_ptr<PuzzleStageData> data, bool isOrvaneEvent);
    void PanelUpdate();
    std::unique_ptr<PuzzlePanelBaseState> GetState(State s);
    void ForceChangeState(State s, std::shared_ptr<PuzzleStateParameter> para = nullptr);
    void PauseGameState() { ForceChangeState(State::Pause, nullptr); }
    void ContinueGameState();
    // The pausers of a resting board (a statue's reveal, a flower bed's bloom, the chart
    // reveal) each hold the pause with the back fade shown; the board goes on falling
    // only when the last of them lets go, so two at one rest never resume it early.
    void HoldPause();
    void ReleasePause();
    int PauseHoldCount() const { return pauseHolds_; }
    State NowState() const;
    bool IsCanInput() const;
    PuzzlePanelBaseState* CurrentState() const { return nowState_.get(); }
    template <class T>
    T* GetNowState() const {
        return dynamic_cast<T*>(nowState_.get());
    }
    void PlayerContinue();
    engine::Routine ItemEffectProgress(NoParameterDel noOver);
    void ContinueSecond();
    void OnTimeOverEvent(const OnTimeOverEventArgs& e);
    std::shared_ptr<TutorialWindowMaster> GetPuzzleTutorialData(int stageID);
    PiecePool* Pool() const { return pool_.get(); }
    PuzzleInput* Input() const { return input_.get(); }
    void Destroy();
    // A piece was deleted: the combo sound counts it.
    void OnPieceDeleteForSound() { CSEPlayer.OnPieceDelete(); }

    static engine::Vector3 IndexToLocalPos(engine::Vector2 index);
    static bool IsBomb(const BasePiece2* piece);
    static bool IsBombAndNormalPiece(const BasePiece2* piece);
    static bool IsNormalPiece(const BasePiece2* piece);
    static bool IsCanDestroy(const BasePiece2* piece, DamgeSource ds);

    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("touchMark", touchMark);
    }

private:
    void Enter(std::unique_ptr<PuzzlePanelBaseState> next, std::shared_ptr<PuzzleStateParameter> para);
    std::unique_ptr<PiecePool> pool_;
    std::unique_ptr<PuzzleInput> input_;
    std::unique_ptr<PuzzlePanelBaseState> nowState_;
    // States that stopped being current during a call of theirs live until the next frame.
    std::vector<std::unique_ptr<PuzzlePanelBaseState>> retired_;
    bool listening_ = false;
    int pauseHolds_ = 0;
};
