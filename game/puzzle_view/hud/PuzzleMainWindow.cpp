#include "game/puzzle_view/hud/PuzzleMainWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/debug/InspectorField.h"
#include "game/framework/boot/AutoTimer.h"
#include "game/framework/ui/WindowParameter.h"
#include "game/puzzle/PuzzleTester.h"
#include "game/puzzle/pieces/ChartPiece.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle/turn/PuzzleManager.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/hud/BombEventView.h"
#include "game/puzzle_view/hud/EmptyEventMissionView.h"
#include "game/puzzle_view/hud/LimitView.h"
#include "game/puzzle_view/hud/MissionView.h"
#include "game/puzzle_view/hud/ScoreView.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle_view/effects/PuzzleHudPos.h"
#include "game/puzzle_view/skills/PuzzleBackFade.h"
#include "game/puzzle_view/skills/ScoopController.h"
#include "game/puzzle_view/skills/SkillGaugeParticle.h"
#include "game/puzzle_view/skills/SkillController.h"
#include "game/framework/ui/params/ToPauseWindowPara.h"
#include "game/puzzle/turn/WaitingInputState.h"
#include "game/puzzle_view/windows/ShuffleWindowParameter.h"
#include "engine/ui/Image.h"

LUMORA_REGISTER(PuzzleMainWindow);

namespace {

std::shared_ptr<MapToPuzzleData> MtP() {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    return dm ? dm->MapToPuzzleData : nullptr;
}

template <class T>
T* Child(engine::Transform* root, const std::string& name) {
    for (T* c : root->gameObject()->GetComponentsInChildren<T>(true))
        if (c->gameObject()->name == name) return c;
    return nullptr;
}

engine::GameObject* ChildObject(engine::Transform* root, const std::string& name) {
    for (engine::Transform* t : root->gameObject()->GetComponentsInChildren<engine::Transform>(true))
        if (t->gameObject()->name == name) return t->gameObject();
    return nullptr;
}

// The debug row is a tool of our own builds: release builds never show it.
constexpr bool kDebugBuild =
#ifdef NDEBUG
    false;
#else
    true;
#endif

}  // namespace

PuzzleMainWindow::PuzzleMainWindow() = default;
PuzzleMainWindow::~PuzzleMainWindow() = default;

PuzzleMainWindow* PuzzleMainWindow::Current() {
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    return ui ? dynamic_cast<PuzzleMainWindow*>(ui->Main.get()) : nullptr;
}

void PuzzleMainWindow::OnOpen(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpen(p);
    engine::Transform* root = transform();
    testMenu = ChildObject(root, "testMenu");
    if (testMenu) testMenu->SetActive(false);
    if (engine::GameObject* skillMenu = ChildObject(root, "skillSelectMenu")) skillMenu->SetActive(false);
    missionView = Child<::MissionView>(root, "Missions");
    moveView = Child<LimitView>(root, "LimitView");
    auto m = MtP();
    const bool hard = m && m->PuzzleStartData && m->PuzzleStartData->stage && m->IsHardMode();
    ScoreView* normal = Child<ScoreView>(root, "ScoreView");
    ScoreView* hardView = Child<ScoreView>(root, "HardModeScoreView");
    scoreView = hard && hardView ? hardView : normal;
    if (hard && normal && hardView) normal->gameObject()->SetActive(false);
    if (!hard && hardView) hardView->gameObject()->SetActive(false);
    bombEventView = Child<::BombEventView>(root, "BombEventView");
    if (bombEventView) bombEventView->Init(m && m->IsSmallEvent, m ? m->SmallEventType : ::SmallEventType::None);
    if (engine::GameObject* skill = ChildObject(root, "skillButton"))
        skill->SetActive(m && m->GetCatID() != -1);
    if (PuzzleManager::IsCheckTutorial() && m && m->PuzzleStartData && m->SelectedStageID() == 1 && pauseBtn)
        pauseBtn->interactable = false;
    // The ranking-total event's counter comes with the event views; every other play
    // has none.
    testEventView_ = std::make_unique<EmptyEventMissionView>();
    if (engine::GameObject* ev = ChildObject(root, "EventMissionView")) ev->SetActive(false);
}

void PuzzleMainWindow::SetData(std::shared_ptr<PuzzleStageData> data, ::PuzzlePanel* panel) {
    stageData_ = std::move(data);
    puzzlePanel = panel;
    if (scoreView) scoreView->InitView();
    auto m = MtP();
    const ClearMission* mission = stageData_ ? &stageData_->ClearMission : nullptr;
    isTimePuzzle_ = mission && mission->IsTimePuzzle;
    int count = mission ? mission->MoveCount : 0;
    if (mission && m && m->PuzzleStartData && m->PuzzleStartData->stage && m->IsHardMode()) count -= mission->CutMoveCount;
    if (moveView) moveView->Init(count, isTimePuzzle_);
    if (missionView) missionView->SetMission(stageData_.get());
    if (stageID) {
        const bool hide = isTimePuzzle_ || (m && m->PuzzleStartData && m->MiddleEventType() == MiddleEventType::RankingTotal);
        stageID->text = hide || !m || !m->PuzzleStartData ? "" : std::to_string(m->SelectedStageID());
    }
    InspectorField* inspector = InspectorField::Values.get();
    if (engine::GameObject* debugs = ChildObject(transform(), "Debugs"))
        debugs->SetActive(kDebugBuild && inspector && inspector->IsInTestMode);
    if (btnScoreTarget) {
        const PuzzleCategory c = m && m->PuzzleStartData && m->PuzzleStartData->stage ? m->PCategory() : PuzzleCategory::None;
        btnScoreTarget->gameObject()->SetActive(c == PuzzleCategory::CatPuzzle || c == PuzzleCategory::HardModePuzzle);
    }
    const int bonus = m ? m->CatScoreBounsInt : 0;
    auto show = [](engine::Ref<engine::GameObject>& o, bool on) {
        if (o) o->SetActive(on);
    };
    if (bonus <= 0) {
        show(txtScoreBonusEffect1, false);
        show(txtScoreBonusEffect2, false);
        if (txtScoreBonus) txtScoreBonus->text = "";
        return;
    }
    if (txtScoreBonus)
        txtScoreBonus->text = engine::text::Format(engine::text::Localization::Get("スコア {0} アップ"), bonus);
    show(objEquipBonus, m->CatScoreBonusIntByEquip > 0);
    show(objMoodBonus, m->CatScoreBonusIntByMood > 0);
    if (m->CatScoreBonusIntByMood > 0 && imgMoodIcon) {
        imgMoodIcon->gameObject()->SetActive(false);
        const int kind = m->PuzzleStartData && m->PuzzleStartData->chara ? m->PuzzleStartData->chara->bonus_level : 0;
        if (kind == static_cast<int>(CatMoodKind::Good)) {
            imgMoodIcon->gameObject()->SetActive(true);
            if (!pictsMood.empty()) imgMoodIcon->sprite = pictsMood[0];
        } else if (kind != static_cast<int>(CatMoodKind::Common)) {
            engine::Log::Warning("Unknown Kind!");
        }
    }
    show(objHeartBonus, m->CatScoreBonusIntByHeart > 0);
}

int PuzzleMainWindow::GetStarCount() const { return scoreView ? scoreView->GetStarCount() : 0; }

void PuzzleMainWindow::AddMoveCount(int value) {
    if (puzzlePanel && puzzlePanel->NowState() == PuzzlePanelState::PuzzleEnd) {
        engine::Log::Warning(std::to_string(value) + "  AddMoveCount when puzzle end........................ ");
        return;
    }
    if (moveView) moveView->Add(value);
}

void PuzzleMainWindow::AddLimit(int value) {
    if (moveView) moveView->Add(value);
}

void PuzzleMainWindow::AddSkillGaugeByPercentage(float fraction) {
    if (SkillController* s = SkillController::Current()) s->AddSkillGaugeByPercentage(fraction);
}

bool PuzzleMainWindow::IsSkillGaugeMax() const {
    SkillController* s = SkillController::Current();
    return s && s->IsSkillGaugeMax();
}

bool PuzzleMainWindow::IsSkillUsable() const { return SkillController::IsCanUseSkill; }

void PuzzleMainWindow::OnDeletePiece_AddSkillPoint() {
    if (SkillController* s = SkillController::Current()) s->OnDeleteOnePiece(1);
}

void PuzzleMainWindow::AddSkillPointFrom(const engine::Vector3& piecePos) {
    const engine::Vector3 gauge = GetGaugePos();
    EffectManager* fx = EffectManager::Instance.get();
    auto* spark = gauge == engine::Vector3(0) || PuzzlePanel::IsInLastBonus || !fx
                      ? nullptr
                      : fx->PlayAndGet<SkillGaugeParticle>(EffectManager::Name::GaugeFx, piecePos);
    if (!spark) {
        OnDeletePiece_AddSkillPoint();
        return;
    }
    spark->SetTarget(gauge, [] {
        if (PuzzleMainWindow* main = Current()) main->OnDeletePiece_AddSkillPoint();
    });
}

engine::Routine PuzzleMainWindow::UseSkillByLastBouns() {
    engine::Ref<SkillController> skill = SkillController::Current();
    if (!skill) co_return;
    co_await skill->UseSkillByLastBouns();
}

void PuzzleMainWindow::HideUIWhenLastBounsPlaying() {
    if (ScoopController* scoop = ScoopController::Current()) scoop->gameObject()->SetActive(false);
    if (SkillController* skill = SkillController::Current()) skill->HideUIWhenLastBounsPlaying();
}

void PuzzleMainWindow::ShowBackFade(bool show) {
    if (SkillController* skill = SkillController::Current()) skill->ShowBackFade(show);
    else if (engine::GameObject* fade = PuzzleBackFade::Get()) fade->SetActive(show);
}

void PuzzleMainWindow::ChartChangeEffect(int chartLevel) {
    if (::PuzzlePanel* panel = puzzlePanel.get())
        panel->StartCoroutine(ChartPiece::ChartChangeEffect(engine::Ref<::PuzzlePanel>(panel), chartLevel));
}

void PuzzleMainWindow::OnStatueFound(int) {}

engine::Vector3 PuzzleMainWindow::GetGaugePos() const {
    SkillController* skill = SkillController::Current();
    return skill && skill->gameObject()->activeInHierarchy() ? PuzzleHudPos::WorldPosOf(skill->transform())
                                                             : engine::Vector3(0);
}

engine::Vector3 PuzzleMainWindow::GetMoveCountUIPos() const {
    return moveView ? PuzzleHudPos::WorldPosOf(moveView->transform()) : engine::Vector3(0);
}

engine::Vector3 PuzzleMainWindow::GetMissionViewPos() const {
    return missionView ? PuzzleHudPos::WorldPosOf(missionView->transform()) : engine::Vector3(0);
}

void PuzzleMainWindow::UnlockScoopBtn() {
    if (ScoopController* s = ScoopController::Current()) s->ShowBtn();
}

void PuzzleMainWindow::SubMoveCount(bool isNormal, int value) {
    if (moveView) moveView->Sub(isNormal, value);
}

bool PuzzleMainWindow::IsMoveCountZero() const { return !moveView || moveView->IsOver(); }

int PuzzleMainWindow::GetRemainingMoveCount() const { return moveView ? moveView->GetRemainingMoveCount() : 0; }

bool PuzzleMainWindow::IsAllMissionComplete() const {
    // A time puzzle is won only once its time is up.
    if (isTimePuzzle_ && !IsMoveCountZero()) return false;
    return missionView && missionView->IsAllMissionComplete();
}

bool PuzzleMainWindow::IsLastMinute() const {
    if (!isTimePuzzle_ && missionView && missionView->IsAllMissionComplete()) return false;
    return moveView && moveView->IsLastMinute();
}

void PuzzleMainWindow::OnDeletePiece(const PieceData& data) {
    if (missionView) missionView->OnDeletePiece(data);
    PuzzleDataManager* pdm = PuzzleDataManager::Instance.get();
    if (!pdm) return;
    pdm->AddPieceDeleteRecord(data);
    PuzzleTester* tester = PuzzleTester::Instance();
    const float mul = tester ? tester->ScoreMul : 1.0f;
    pdm->AddPuzzleScore(static_cast<int>(static_cast<float>(PuzzleDataManager::GetPieceScore(data)) * mul));
    if (scoreView) scoreView->SetScore(pdm->PuzzleScore_Int);
    if (missionView) missionView->SetValue(DeleteTarget::Score, pdm->PuzzleScore_Int);
}

void PuzzleMainWindow::TestDeleteEvent(const PieceData& pd) {
    if (testEventView_) testEventView_->TestDeleteEvent(pd);
}

bool PuzzleMainWindow::IsStopStatistics() const { return bombEventView && bombEventView->IsStopStatistics; }

void PuzzleMainWindow::StopBombStatistics() {
    if (bombEventView) bombEventView->IsStopStatistics = true;
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) pdm->IsStopBombStatistics = true;
}

void PuzzleMainWindow::AddBomb(PieceType pt) {
    if (bombEventView) bombEventView->AddBomb(pt);
}

void PuzzleMainWindow::BombEventSetScore(int score) {
    if (bombEventView) bombEventView->SetScore(score);
}

bool PuzzleMainWindow::IsButtonUsable() const {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    const bool interactable = !pauseBtn || pauseBtn->IsInteractable();
    return interactable && puzzlePanel && puzzlePanel->IsCanInput() && !(dm && dm->IsInStageTestMode);
}

void PuzzleMainWindow::OnClick_Pause() {
    if (!IsButtonUsable()) return;
    if (PuzzleUIManager* ui = PuzzleUIManager::Instance())
        ui->OpenIfPresent("PuzzlePauseWindow", std::make_shared<ToPauseWindowPara>(ui->CurrentMissionRows()));
}

void PuzzleMainWindow::OnClickShuffleButton() {
    if (!IsButtonUsable() || !puzzlePanel || puzzlePanel->NowState() != PuzzlePanelState::WaitingInput) return;
    auto m = MtP();
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    if (!m || !m->PuzzleStartData || !m->PuzzleStartData->stage || !ui) return;
    engine::Ref<::PuzzlePanel> panel = puzzlePanel;
    ui->OpenIfPresent("PuzzleShuffleWindow", std::make_shared<ShuffleWindowParameter>(m->GetStageList(), m->ShuffleObject, [panel] {
                          if (!panel) return;
                          if (auto* waiting = panel->GetNowState<WaitingInputState>()) waiting->Shuffle();
                      }));
}

void PuzzleMainWindow::OnClick_ScoreTarget() {
    if (!IsButtonUsable()) return;
    if (PuzzleUIManager* ui = PuzzleUIManager::Instance()) ui->OpenIfPresent("PuzzleScoreTargetWindow", nullptr);
}

void PuzzleMainWindow::OnApplicationPause(bool paused) {
    if (paused) OnClick_Pause();
}

void PuzzleMainWindow::OnClickBackButtonCantUse() {
    auto m = MtP();
    if (puzzlePanel && puzzlePanel->NowState() == PuzzlePanelState::WaitingInput && m && m->PuzzleStartData &&
        m->SelectedStageID() == 1)
        if (PuzzleUIManager* ui = PuzzleUIManager::Instance()) ui->OnClickBackInTutorial();
}

void PuzzleMainWindow::DebugThenFall(PuzzlePanelState next) {
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) pdm->IsUseDebugBtn = true;
    engine::Ref<::PuzzlePanel> panel = puzzlePanel;
    if (AutoTimer* timer = AutoTimer::Instance())
        timer->AddDelay(0.1f, [panel, next] {
            if (panel) panel->ForceChangeState(next, nullptr);
        });
}

void PuzzleMainWindow::OnClick_Win() {
    if (!puzzlePanel || !puzzlePanel->IsCanInput()) return;
    if (missionView) missionView->ClearAllMissionImmediate();
    if (isTimePuzzle_ && moveView) moveView->Set(0);
    DebugThenFall(PuzzlePanelState::PieceFalling);
}

void PuzzleMainWindow::OnClick_Lost() {
    if (!puzzlePanel || !puzzlePanel->IsCanInput()) return;
    SubMoveCount(false, 100);
    DebugThenFall(PuzzlePanelState::PieceFalling);
}

void PuzzleMainWindow::OnClick_AddMoveCount() {
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) pdm->IsUseDebugBtn = true;
    if (moveView) moveView->Add(20);
}

void PuzzleMainWindow::OnClick_MoveCount5() {
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) pdm->IsUseDebugBtn = true;
    if (moveView) moveView->Set(5);
}
