#pragma once
// The scoop button: a tap pauses the board, lifts every piece a scoop may take above the
// back fade and waits for the player to touch one; that piece is scooped away and deleted,
// the board falls, and the use is reported. With no scoop left the tap offers to buy one.
// On the tutorial stages 1 to 9 the button is locked until the scoop tutorial opens it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/framework/boot/Delegates.h"
#include "game/puzzle/turn/PuzzleInput.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class BasePiece2;
class OnEnterWaitingInputState;
class PuzzleMainWindow;
class PuzzlePanel;

class ScoopController : public engine::Behaviour {
public:
    engine::Ref<engine::Text> itemCount;
    engine::Ref<engine::GameObject> btn;
    engine::Ref<engine::GameObject> nobtn;
    engine::Ref<PuzzleMainWindow> mainWindow;
    bool isUsing = false;
    engine::Ref<PuzzlePanel> puzzlePanel;
    engine::Ref<engine::Button> thisBtn;
    bool isCancel = false;
    bool isUseSuccess = false;
    bool isTutorialClicked = false;

    static ScoopController* Current();
    // The free scoops a local-data play has (debug builds only; release builds have none).
    static int LocalDataScoops();

    void Init(PuzzleMainWindow* mainWindow, PuzzlePanel* puzzlePanel);
    int GetItemCount() const;
    void OnClick_UseScoop();
    void ShowBtn();
    void OnEnterWaitingInputState(const ::OnEnterWaitingInputState& e);
    void UseProcess();
    void OnTouchPiece(engine::Vector2 selectIndex, PuzzleInput::Dir dir);
    void EndItemUse(bool isCancel);
    void PlayScoopEffect(BasePiece2* pb, NoParameterDel onDelete);
    void BuyItem();
    void TutorialCheck();
    void TutorialCheckToClose();
    void OpenScoopTutorial();
    bool IsScoopTutorialStage() const;
    void SetBtnActive(bool on);
    bool IsBtnEnabled() const;
    // The count shown on the button.
    std::string CountText() const;

    void Update() override;
    void OnDestroy() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("itemCount", itemCount);
        v("btn", btn);
        v("nobtn", nobtn);
    }
    static void Methods(auto& m) { m("OnClick_UseScoop", &ScoopController::OnClick_UseScoop); }

private:
    void ShowCount();
    void Subscribe(bool on);
    void LiftPieces(bool lift);
    int clickDownId_ = -1;
    bool listening_ = false;
};
