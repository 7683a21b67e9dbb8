/*
 * Runs one scoop use from the tap on the button to the piece leaving the board. A tap goes through
 * OnClick_UseScoop to UseProcess, which pauses the board and subscribes to piece touches; Update
 * then polls the input and either OnTouchPiece or a release ends the wait. Both ways finish in
 * EndItemUse, which restores the layers, the fade and the board state. The flags isUsing,
 * isUseSuccess and isCancel carry the progress between these calls, and Init must have run first,
 * since without a panel no use starts.
 */
#include "game/puzzle_view/skills/ScoopController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/master/TutorialWindowMaster.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/framework/ui/params/ToItemPurchasePara.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/Item.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle/turn/OnEnterWaitingInputState.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle/turn/PuzzleManager.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"
#include "game/puzzle_view/skills/PuzzleBackFade.h"

LUMORA_REGISTER(ScoopController);

namespace {
engine::Ref<ScoopController> g_current;

DataManager* DM() { return DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr; }

// Gives 0 while the start data is not there, which lies outside the tutorial range 1 to 9 and so
// locks nothing.
int StageID() {
    DataManager* dm = DM();
    auto m = dm ? dm->MapToPuzzleData : nullptr;
    return m && m->PuzzleStartData && m->PuzzleStartData->stage ? m->SelectedStageID() : 0;
}

// The main window's back fade, over the whole screen; the board's own fade without the window.
void ShowFade(PuzzleMainWindow* main, bool on) {
    if (main) main->ShowBackFade(on);
    else if (engine::GameObject* fade = PuzzleBackFade::Get()) fade->SetActive(on);
}
}  // namespace

ScoopController* ScoopController::Current() { return g_current.get(); }

int ScoopController::LocalDataScoops() {
#ifdef NDEBUG
    return 0;
#else
    return 99;
#endif
}

// The button starts disabled and waits for the waiting-input event to enable it. TutorialCheck
// comes last because it swaps btn and nobtn back on the locked stages, which the two lines before
// it would otherwise undo. A repeated call does not add the listener twice.
void ScoopController::Init(PuzzleMainWindow* main, PuzzlePanel* panel) {
    g_current = this;
    mainWindow = main;
    puzzlePanel = panel;
    if (!thisBtn) thisBtn = GetComponent<engine::Button>();
    ShowCount();
    SetBtnActive(false);
    if (!listening_) {
        listening_ = true;
        EventManager::Instance()->AddListener(this, &ScoopController::OnEnterWaitingInputState);
    }
    if (btn) btn->SetActive(true);
    if (nobtn) nobtn->SetActive(false);
    TutorialCheck();
}

// The touch callback is removed here too, in case the scene ends while a use still waits for a
// piece. The current pointer is cleared only if no newer controller has taken it over.
void ScoopController::OnDestroy() {
    if (listening_) EventManager::Instance()->RemoveListener(this, &ScoopController::OnEnterWaitingInputState);
    listening_ = false;
    Subscribe(false);
    if (g_current.get() == this) g_current.Reset();
}

// The order of the sources matters: the scoop tutorial stage counts as one scoop whatever the
// player owns, then local data, then the stored item row. A missing manager, list or row counts as
// 0, which leads a tap to the purchase window.
int ScoopController::GetItemCount() const {
    if (IsScoopTutorialStage()) return 1;
    DataManager* dm = DM();
    if (!dm) return 0;
    if (dm->IsUseLocalData()) return LocalDataScoops();
    if (!dm->IsListExist<PlayerItem>()) return 0;
    auto row = dm->GetDataFromList<PlayerItem>(
        [](const PlayerItem& p) { return p.obj_id == static_cast<int>(LumoraProject::Item::Shovel); });
    return row ? row->obj_value : 0;
}

// The label doubles as state on the scoop tutorial stage: EndItemUse writes "0" into it and
// OnClick_UseScoop compares against that text, so changing its format changes the check.
std::string ScoopController::CountText() const {
    engine::Text* t = itemCount.get();
    return t ? t->text : std::string();
}

void ScoopController::ShowCount() {
    if (engine::Text* t = itemCount.get()) t->text = std::to_string(GetItemCount());
}

// Switches the component itself, apart from the interactable flag that TutorialCheck clears and
// ShowBtn sets. A locked button can therefore be enabled by the board's events and still stay
// locked.
void ScoopController::SetBtnActive(bool on) {
    if (engine::Button* b = thisBtn.get()) b->SetEnabled(on);
}

bool ScoopController::IsBtnEnabled() const {
    engine::Button* b = thisBtn.get();
    return b && b->enabled();
}

void ScoopController::ShowBtn() {
    if (btn) btn->SetActive(true);
    if (engine::Button* b = thisBtn.get()) b->interactable = true;
    if (nobtn) nobtn->SetActive(false);
}

void ScoopController::OnEnterWaitingInputState(const ::OnEnterWaitingInputState& e) { SetBtnActive(!e.IsGameOver); }

bool ScoopController::IsScoopTutorialStage() const {
    return PuzzleManager::IsCheckTutorial() && StageID() == PuzzleDataManager::ScoopTutorialStageID;
}

// Stage 9 is locked and stage 10 is not. The lock is lifted by ShowBtn.
void ScoopController::TutorialCheck() {
    const int stage = StageID();
    if (!PuzzleManager::IsCheckTutorial() || stage < 1 || stage > 9) return;
    if (engine::Button* b = thisBtn.get()) b->interactable = false;
    if (btn) btn->SetActive(false);
    if (nobtn) nobtn->SetActive(true);
}

void ScoopController::TutorialCheckToClose() {
    if (!IsScoopTutorialStage()) return;
    if (PuzzleUIManager* ui = PuzzleUIManager::Instance()) ui->CloseTutorialWindow();
}

// The flag is set only once a tutorial row was found. From then on it turns away further taps in
// OnClick_UseScoop and keeps Update from arming the cancel, so a release cannot end the guided
// use.
void ScoopController::OpenScoopTutorial() {
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    PuzzlePanel* panel = puzzlePanel.get();
    if (isTutorialClicked || !IsScoopTutorialStage() || !ui || !panel || ui->IsTutorialWindowOpen()) return;
    if (auto row = panel->GetPuzzleTutorialData(StageID())) {
        ui->ShowTutorialWindow(row->id, nullptr, nullptr);
        isTutorialClicked = true;
    }
}

// On the scoop tutorial stage GetItemCount gives 1, so the purchase branch is out of reach there
// and the spent scoop has to be recognised by the label "0" first. Elsewhere a count of 0 buys and
// a count of 1 or more goes straight to UseProcess.
void ScoopController::OnClick_UseScoop() {
    if (isTutorialClicked) return;
    TutorialCheckToClose();
    if (IsScoopTutorialStage() && CountText() == "0") {
        if (PuzzleUIManager* ui = PuzzleUIManager::Instance())
            ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
                engine::text::Localization::Get("チュートリアル"),
                engine::text::Localization::Get("このステージをクリアすると 購入できるようになるよ"),
                TextWindowType::ButtonOK, NoParameterDel()));
        return;
    }
    OpenScoopTutorial();
    if (GetItemCount() <= 0) {
        BuyItem();
        return;
    }
    UseProcess();
}

void ScoopController::BuyItem() {
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    if (!ui) return;
    // The purchase callback may run after the scene is gone, so it holds a Ref and checks it
    // instead of capturing this.
    engine::Ref<ScoopController> self(this);
    ui->OpenIfPresent("ItemPurchaseWindow", std::make_shared<ToItemPurchasePara>(LumoraProject::Item::Shovel, [self] {
                          if (ScoopController* s = self.get()) {
                              s->ShowCount();
                              s->UseProcess();
                          }
                      }));
}

// Does not look at the count; the callers have settled that, by the check in OnClick_UseScoop or
// by a purchase. Both result flags are cleared here because EndItemUse leaves them as they were.
void ScoopController::UseProcess() {
    PuzzlePanel* panel = puzzlePanel.get();
    // A use already in progress while the board waits is not started twice.
    if (isUsing || !panel) return;
    isCancel = false;
    isUseSuccess = false;
    isUsing = true;
    SetBtnActive(false);
    panel->ForceChangeState(PuzzlePanelState::Pause, nullptr);
    if (PuzzleUIManager* ui = PuzzleUIManager::Instance()) ui->ForbidAllPlayerUIInput(false);
    ShowFade(mainWindow.get(), true);
    Subscribe(true);
    LiftPieces(true);
}

// An id of -1 means not subscribed, so repeated calls in either direction do nothing. The id is
// dropped even when the panel is already gone.
void ScoopController::Subscribe(bool on) {
    PuzzlePanel* panel = puzzlePanel.get();
    PuzzleInput* input = panel ? panel->Input() : nullptr;
    if (on && input && clickDownId_ < 0) {
        engine::Ref<ScoopController> self(this);
        clickDownId_ = input->AddOnClickDownPiece([self](engine::Vector2 index, PuzzleInput::Dir dir) {
            if (ScoopController* s = self.get()) s->OnTouchPiece(index, dir);
        });
    } else if (!on && clickDownId_ >= 0) {
        if (input) input->RemoveOnClickDownPiece(clickDownId_);
        clickDownId_ = -1;
    }
}

// Lifting takes only the pieces a normal hit may destroy, the same test OnTouchPiece applies.
// Lowering covers all of the pool's pieces without the test, so a piece whose answer has changed
// meanwhile does not stay above the fade.
void ScoopController::LiftPieces(bool lift) {
    PuzzlePanel* panel = puzzlePanel.get();
    PiecePool* pool = panel ? panel->Pool() : nullptr;
    if (!pool) return;
    const LayerData& top = PuzzleBaseSetting::Get().TopLayer;
    for (BasePiece2* p : pool->Pieces()) {
        if (!p) continue;
        if (!lift) p->BackToDefaultLayer();
        else if (PuzzlePanel::IsCanDestroy(p, DamgeSource::Normal)) p->ChangeLayer(top);
    }
}

void ScoopController::Update() {
    PuzzlePanel* panel = puzzlePanel.get();
    // The event only enables the button on entering the waiting state; leaving that state is
    // noticed here.
    if (panel && panel->NowState() != PuzzlePanelState::WaitingInput && IsBtnEnabled()) SetBtnActive(false);
    if (!isUsing || isUseSuccess || !panel) return;
    if (PuzzleInput* input = panel->Input()) input->InputUpdate();
    // InputUpdate can call OnTouchPiece through the subscription, which may have ended or decided
    // the use, so the flags are read again before a release is judged.
    if (!isUsing || isUseSuccess) return;
    bool released = engine::Input::GetMouseButtonUp(0);
    for (int i = 0; i < engine::Input::touchCount() && !released; ++i)
        released = engine::Input::GetTouch(i).phase == engine::TouchPhase::Ended;
    if (!released) return;
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    if (IsScoopTutorialStage() && ui && ui->IsTutorialWindowOpen()) return;
    // The first release only arms the cancel, because it can belong to the tap that started the
    // use. Release 1 sets isCancel; release 2, with no piece chosen in between, ends the use
    // without spending a scoop.
    if (isCancel) {
        Subscribe(false);
        EndItemUse(true);
    } else if (!isTutorialClicked) {
        isCancel = true;
    }
}

// One touch decides the use: the subscription goes first, so a second touch cannot choose another
// piece. An empty cell or a piece that a normal hit cannot destroy cancels at no cost.
void ScoopController::OnTouchPiece(engine::Vector2 selectIndex, PuzzleInput::Dir) {
    if (!isUsing) return;
    TutorialCheckToClose();
    Subscribe(false);
    PuzzlePanel* panel = puzzlePanel.get();
    PiecePool* pool = panel ? panel->Pool() : nullptr;
    BasePiece2* piece = pool ? pool->GetPiece(selectIndex) : nullptr;
    if (!piece || !PuzzlePanel::IsCanDestroy(piece, DamgeSource::Normal)) {
        EndItemUse(true);
        return;
    }
    // Set before the effect starts so that Update stops polling and a release during the effect
    // cannot cancel. isUsing stays true until EndItemUse, which blocks a second use.
    isUseSuccess = true;
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) pdm->AddItemUseRecord(LumoraProject::Item::Shovel);
    if (AutoTimer* timer = AutoTimer::Instance())
        timer->AddDelay(0.5f, [] {
            if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::UsePuzzleItem, true);
        });
    engine::Ref<ScoopController> self(this);
    engine::Ref<PuzzlePanel> panelRef(panel);
    // The piece is deleted before EndItemUse sends the board falling, so the gap is already there.
    // The cell index is kept rather than the piece pointer, and both objects are checked again
    // when the callback runs.
    PlayScoopEffect(piece, [self, panelRef, selectIndex] {
        if (PuzzlePanel* p = panelRef.get())
            if (PiecePool* pl = p->Pool()) pl->DeletePiece(selectIndex, false, DamgeSource::Normal, false);
        if (ScoopController* s = self.get()) s->EndItemUse(false);
    });
}

// onDelete has to run for the use to finish, as EndItemUse hangs on it; it is handed on with the
// effect or called directly when there is none.
void ScoopController::PlayScoopEffect(BasePiece2* pb, NoParameterDel onDelete) {
    EffectManager* fx = EffectManager::Instance.get();
    EffectBase* e = fx ? fx->PlayAndGet(EffectManager::Name::Item_Scoop, pb->WorldPos(),
                                        [onDelete](EffectBase*) {
                                            if (onDelete) onDelete();
                                        })
                       : nullptr;
    if (!e) {
        // Without the effect the piece goes at once.
        if (onDelete) onDelete();
        return;
    }
    PuzzlePanel* panel = puzzlePanel.get();
    PiecePool* pool = panel ? panel->Pool() : nullptr;
    engine::GameObject* child = Helper::FindChild(e->transform(), "pieces", false);
    auto* sr = child ? child->GetComponent<engine::SpriteRenderer>() : nullptr;
    // A piece held by a small rock stays in view under its rock while the scoop works.
    if (!sr || (pool && pool->IsLockBySmallRock(pb))) {
        if (child) child->SetActive(false);
        return;
    }
    // The effect's "pieces" child takes over the sprite before the real piece is hidden, so the
    // scoop seems to carry the piece.
    child->SetActive(true);
    engine::SpriteRenderer* shown = pb->MainSpriteRenderer();
    sr->sprite = shown ? shown->sprite : nullptr;
    pb->Hide(false);
}

// Does not remove the touch subscription; OnTouchPiece and Update do that before calling it. The
// board is set falling only from Pause, so a state it has reached by other means is kept. Neither
// a cancelled use, a tutorial use nor a local-data use is reported.
void ScoopController::EndItemUse(bool cancelled) {
    if (!isUsing) return;
    LiftPieces(false);
    ShowFade(mainWindow.get(), false);
    isUsing = false;
    // Update disables the button again while the board is in another state than waiting for input.
    SetBtnActive(true);
    if (PuzzlePanel* panel = puzzlePanel.get(); panel && panel->NowState() == PuzzlePanelState::Pause)
        panel->ForceChangeState(PuzzlePanelState::PieceFalling, nullptr);
    if (cancelled) return;
    if (IsScoopTutorialStage()) {
        if (engine::Text* t = itemCount.get()) t->text = "0";
        return;
    }
    DataManager* dm = DM();
    if (dm && dm->IsUseLocalData()) return;
    if (Connections::LogAnalyticsEvent) Connections::LogAnalyticsEvent("inGame_use_scoop");
    engine::Ref<ScoopController> self(this);
    // The label is refreshed from the stored items only when the request calls back.
    Connections().UseItemInPuzzle([self] {
        if (ScoopController* s = self.get()) s->ShowCount();
    });
}
