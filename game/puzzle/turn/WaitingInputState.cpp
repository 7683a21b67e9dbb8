#include "game/puzzle/turn/WaitingInputState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "game/data/master/TutorialWindowMaster.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/puzzle/PuzzleBaseSetting.h"
#include "game/puzzle/board/Grid.h"
#include "game/data/requests/UserInfo.h"
#include "game/framework/boot/SceneSwitch.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/BombPieceBase.h"
#include "game/puzzle/turn/ILastBounsCoinBag.h"
#include "game/puzzle/pieces/NormalPiece2.h"
#include "game/puzzle/stage/PieceData.h"
#include "game/puzzle/turn/OnEnterWaitingInputState.h"
#include "game/puzzle/turn/OnGamePauseEventArgs.h"
#include "game/puzzle/turn/PuzzleCatAni.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle/turn/PuzzleManager.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle/turn/PuzzleStartState.h"
#include "game/puzzle/turn/ToPieceExchangeParameter.h"
#include "game/puzzle/turn/ToPuzzleEndParameter.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/effects/HitEffect.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/puzzle_view/effects/PuzzleSE.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"

#include <map>

namespace {

void ForbidUI(bool on) {
    if (BaseUIManager* ui = PuzzleUIManager::Instance()) ui->ForbidAllPlayerUIInput(on);
}

}  // namespace

WaitingInputState::WaitingInputState(PuzzlePanel* panel) : PuzzlePanelBaseState(PuzzlePanelState::WaitingInput, panel) {
    auto alive = alive_;
    if (PuzzleInput* input = panel->Input())
        touchListener_ = input->AddOnTouchPiece([this, alive](engine::Vector2 index, PuzzleInput::Dir dir) {
            if (*alive) OnInputEvent(index, dir);
        });
}

WaitingInputState::~WaitingInputState() {
    *alive_ = false;
    if (puzzlePanel && puzzlePanel->Input()) puzzlePanel->Input()->RemoveOnTouchPiece(touchListener_);
}

engine::Vector2 WaitingInputState::GetNextIndex(engine::Vector2 i, PuzzleInput::Dir dir) {
    switch (dir) {
        case PuzzleInput::Dir::Up: return engine::Vector2(i.x, i.y + 1);
        case PuzzleInput::Dir::Down: return engine::Vector2(i.x, i.y - 1);
        case PuzzleInput::Dir::Left: return engine::Vector2(i.x - 1, i.y);
        case PuzzleInput::Dir::Right: return engine::Vector2(i.x + 1, i.y);
    }
    return i;
}

void WaitingInputState::Enter(std::shared_ptr<PuzzleStateParameter>) {
    if (PuzzleInput* input = puzzlePanel->Input()) input->ClearLastInput();
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) pdm->DeletePieceCountInOneState = 0;
    PuzzleMainWindow* main = PuzzleMainWindow::Current();
    OnEnterWaitingInputState e(main && main->IsAllMissionComplete());
    EventManager::Instance()->Sent(&e);
    if (!IsCurrent()) return;
    IsCanInput = false;
    auto alive = alive_;
    const PuzzleBaseSetting& set = PuzzleBaseSetting::Get();
    shuffleCheckDelayTime = std::make_unique<Countdown>(set.Shuffle_Check_Delay_Time, [this, alive] {
        if (*alive) DelayCheck();
    });
    shuffleCheckDelayTime->Start(true);
    showHitDelayTime = std::make_unique<Countdown>(set.Show_Hit_Delay_Time, [this, alive] {
        if (*alive) ShowHit();
    });
    showHitDelayTime->Start(true);
    if (PiecePool* pool = piecePool())
        for (Grid* g : pool->Grids_Array()) {
            if (BasePiece2* p = g->GetPiece()) p->OnEnterWaitingInputStateEvent();
            // A piece hook (a key reaching its hole) may have moved the board on: the rest
            // of this entry would lift the input block in the middle of a cascade.
            if (!*alive || !IsCurrent()) return;
        }
    ForbidUI(false);
    TutorialCheck();
}

void WaitingInputState::Update() {
    if (PuzzleInput* input = puzzlePanel->Input()) input->InputUpdate();
    if (!IsCurrent()) return;
    auto alive = alive_;
    if (shuffleCheckDelayTime) shuffleCheckDelayTime->Update();
    if (!*alive || !IsCurrent()) return;
    if (showHitDelayTime) showHitDelayTime->Update();
    if (!*alive || !IsCurrent()) return;
    CheckChangeBGM();
    CheckChangeCatAni();
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape))
        if (PuzzleMainWindow* main = PuzzleMainWindow::Current()) main->OnClick_Pause();
}

void WaitingInputState::Quit() {
    if (PuzzleInput* input = puzzlePanel->Input()) {
        input->RemoveOnTouchPiece(touchListener_);
        input->ShowTouchMark(false, engine::Vector3(0));
    }
    touchListener_ = 0;
    StopHit();
    ForbidUI(true);
}

PuzzlePanelBaseState::Next WaitingInputState::GetNextState() {
    if (toNextPara) return {PuzzlePanelState::PieceExchange, toNextPara};
    if (toPieceFalling || isShuffle) return {PuzzlePanelState::PieceFalling, nullptr};
    return {State, nullptr};
}

void WaitingInputState::OnInputEvent(engine::Vector2 selectIndex, PuzzleInput::Dir dir) {
    PiecePool* pool = piecePool();
    if (!IsCanInput || !pool) return;
    BasePiece2* select = pool->GetPiece(selectIndex);
    if (!select) return;
    const engine::Vector2 target = GetNextIndex(selectIndex, dir);
    auto p = std::make_shared<ToPieceExchangeParameter>();
    p->SelectIndex = selectIndex;
    p->SelectPiece = select;
    p->TargetIndex = target;
    p->TargetPiece = pool->GetPiece(target);
    p->InputDir = dir;
    p->IsCanExchange = pool->IsReplaceable(selectIndex, target);
    toNextPara = p;
}

bool WaitingInputState::PlayHintMove() {
    if (!hitData) return false;
    engine::Vector2 from, to;
    if (!hitData->GetMove(from, to)) return false;
    PuzzleInput::Dir dir = to.x > from.x ? PuzzleInput::Dir::Right
                           : to.x < from.x ? PuzzleInput::Dir::Left
                           : to.y > from.y ? PuzzleInput::Dir::Up
                                           : PuzzleInput::Dir::Down;
    engine::Log::Debug("autoplay: (" + std::to_string(static_cast<int>(from.x)) + "," + std::to_string(static_cast<int>(from.y)) +
                       ") -> (" + std::to_string(static_cast<int>(to.x)) + "," + std::to_string(static_cast<int>(to.y)) + ")");
    OnInputEvent(from, dir);
    return toNextPara != nullptr;
}

void WaitingInputState::DelayCheck() {
    auto alive = alive_;
    puzzlePanel->StartCoroutine(CheckWinOrLose([this, alive](bool isOver) {
        if (!*alive || !IsCurrent() || isOver) return;
        CheckShuffle();
        if (!*alive || !IsCurrent()) return;
        IsCanInput = true;
        // While a shuffle runs there is no move yet; the next waiting phase plays one.
        if (hitData && engine::Settings::GetBool("puzzle.autoplay", false) && !PlayHintMove())
            engine::Log::Warning("autoplay: no move to play");
    }));
}

void WaitingInputState::CheckShuffle() {
    PiecePool* pool = piecePool();
    if (!pool) return;
    hitData = HitFinder(*pool).FindMaxMatchHit();
    if (!hitData) Shuffle();
}

void WaitingInputState::Shuffle() {
    ForbidUI(true);
    OnGamePauseEventArgs pause(true);
    EventManager::Instance()->Sent(&pause);
    auto alive = alive_;
    PuzzlePanel* panel = puzzlePanel;
    panel->StartCoroutine(ShuffleWithEffect([this, alive] {
        OnGamePauseEventArgs resume(false);
        EventManager::Instance()->Sent(&resume);
        ForbidUI(false);
        if (*alive) isShuffle = true;
    }));
}

engine::Routine WaitingInputState::ShuffleWithEffect(NoParameterDel onOver) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySE(SE::Shuffle, false);
    PuzzleFx::Play(EffectManager::Name::ShuffleCutin, engine::Vector3(0));
    auto alive = alive_;
    PiecePool* pool = piecePool();
    co_await engine::WaitForSeconds(0.3f);
    if (!*alive || !pool) co_return;
    auto colors = [pool] {
        IndexMap<PieceColor> out;
        for (BasePiece2* p : pool->Pieces())
            if (auto* n = dynamic_cast<NormalPiece2*>(p); n && n->PieceType() == PieceType::Normal)
                out.Set(n->Index, n->PieceColor());
        return out;
    };
    IndexMap<PieceColor> before = colors();
    pool->Shuffle(false);
    IndexMap<PieceColor> after = colors();
    StopHit();
    for (auto& [index, c] : before)
        if (auto* n = dynamic_cast<NormalPiece2*>(pool->GetPiece(index))) n->SetPieceColor(c);
    // The new colours appear row by row from the bottom.
    const int rows = pool->RowCount(), cols = pool->ColCount();
    for (int y = 0; y < rows - 1; ++y) {
        for (int x = 0; x < cols; ++x)
            if (const PieceColor* c = after.Find(engine::Vector2(x, y)))
                if (auto* n = dynamic_cast<NormalPiece2*>(pool->GetPiece(engine::Vector2(x, y)))) n->SetPieceColor(*c);
        co_await engine::WaitForSeconds(0.015f);
        if (!*alive) co_return;
    }
    co_await engine::NextFrame{};
    if (onOver) onOver();
}

void WaitingInputState::ShowHit() {
    if (!hitData) return;
    std::vector<BasePiece2*> pieces = hitData->IsPattern ? hitData->list
                                                         : std::vector<BasePiece2*>{hitData->Hit, hitData->Second, hitData->First};
    EffectManager* fx = EffectManager::Instance.get();
    hitEffect = fx ? fx->PlayAndGet<HitEffect>(EffectManager::Name::HitEffect, engine::Vector3(0)) : nullptr;
    if (HitEffect* h = hitEffect.get()) h->PlayHitEffect(pieces);
}

void WaitingInputState::StopHit() {
    if (HitEffect* h = hitEffect.get()) h->StopImmediately();
    hitEffect = nullptr;
}

void WaitingInputState::TutorialCheck() {
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    if (!ui || ui->IsTutorialWindowOpen() || !PuzzleManager::IsCheckTutorial()) return;
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    if (!dm || !dm->MapToPuzzleData || !dm->MapToPuzzleData->PuzzleStartData) return;
    const int stageID = dm->MapToPuzzleData->SelectedStageID();
    // "Tap the cat" with no cat on screen would leave the player stuck on a dark mask.
    if (PuzzleStartState::IsPartnerCatTutorialStage(stageID) && !PuzzleStartState::HasPartnerCat()) return;
    auto row = puzzlePanel->GetPuzzleTutorialData(stageID);
    if (!row) return;
    const int stage = row->stage_id;
    ui->ShowTutorialWindow(row->id, nullptr, [stage] {
        PuzzleMainWindow* main = PuzzleMainWindow::Current();
        if (!main) return;
        if (stage == PuzzleDataManager::ScoopTutorialStageID) main->UnlockScoopBtn();
        PuzzleDataManager* pdm = PuzzleDataManager::Instance.get();
        if (stage == PuzzleDataManager::SkillTutorialStageID && pdm && !pdm->isPlayTutorialItem) {
            pdm->isPlayTutorialItem = true;
            main->AddSkillGaugeByPercentage(1);
        }
    });
}

void WaitingInputState::CheckChangeBGM() {
    SoundManager* s = SoundManager::Instance();
    PuzzleMainWindow* main = PuzzleMainWindow::Current();
    if (!s || !main) return;
    s->PlayBGM(main->IsLastMinute() ? BGM::Puzzle_LastMinute : BGM::Puzzle, false);
}

void WaitingInputState::CheckChangeCatAni() {
    PuzzleMainWindow* main = PuzzleMainWindow::Current();
    if (!main) return;
    const std::string now = PuzzleCatAni::Current();
    if (main->IsLastMinute()) {
        if (now != PuzzleCatAni::Ani_Cat_LastMinute && now != PuzzleCatAni::Ani_Cat_Sad)
            PuzzleCatAni::Play(PuzzleCatAni::Ani_Cat_LastMinute);
    } else if (now == PuzzleCatAni::Ani_Cat_LastMinute) {
        PuzzleCatAni::Play(PuzzleCatAni::Ani_Cat_Idle);
    }
}

// --- win, loss and the last bonus ------------------------------------------------------------------

std::vector<BasePiece2*> WaitingInputState::GetAllBomb() const {
    std::vector<BasePiece2*> out;
    if (PiecePool* pool = piecePool())
        for (Grid* g : pool->Grids_Array())
            if (PuzzlePanel::IsBomb(g->GetPiece())) out.push_back(g->GetPiece());
    return out;
}

engine::Routine WaitingInputState::CheckWinOrLose(BoolParameterDel onCheckOver) {
    PuzzleMainWindow* main = PuzzleMainWindow::Current();
    PiecePool* pool = piecePool();
    PuzzlePanel* panel = puzzlePanel;
    auto alive = alive_;
    if (!main || !pool) {
        if (onCheckOver) onCheckOver(false);
        co_return;
    }
    if (!main->IsAllMissionComplete()) {
        const bool lost = main->IsMoveCountZero() || PuzzleDataManager::IsFailedByLoopShuffle(pool->ShuffleLoopCount);
        if (!lost) {
            if (onCheckOver) onCheckOver(false);
            co_return;
        }
        if (panel->NowState() != PuzzlePanelState::PuzzleEnd)
            panel->ForceChangeState(PuzzlePanelState::PuzzleEnd, std::make_shared<ToPuzzleEndParameter>(false));
        if (onCheckOver) onCheckOver(true);
        co_return;
    }
    ForbidUI(true);
    OnGamePauseEventArgs pause(true);
    EventManager::Instance()->Sent(&pause);
    PuzzlePanel::IsInLastBonus = true;
    std::vector<BasePiece2*> bombs = GetAllBomb();
    if (!panel->IsPlayedLastBounsEffect && (!bombs.empty() || !main->IsMoveCountZero())) {
        panel->IsPlayedLastBounsEffect = true;
        PuzzleCatAni::Play(PuzzleCatAni::Ani_Cat_LastBonus);
        if (EffectBase* cut = PuzzleFx::Play(EffectManager::Name::LastBounsCutin, engine::Vector3(0))) {
            co_await engine::WaitForSeconds(cut->CallbackTime());
            // A time-over re-entry may have replaced this state meanwhile; the new one checks.
            if (!*alive) co_return;
        }
    }
    if (main->IsSkillGaugeMax()) {
        // The skill pauses the board and hands it to the falling state when it ends; the
        // waiting state that follows runs the next pass.
        co_await main->UseSkillByLastBouns();
        PuzzleMainWindow* now = PuzzleMainWindow::Current();
        if (!*alive || !now || !now->IsSkillGaugeMax()) {
            PuzzleCatAni::Play(PuzzleCatAni::Ani_Cat_LastBonus);
            if (*alive && onCheckOver) onCheckOver(true);
            co_return;
        }
        // The skill refused to start (one already runs): the board did not move, so the
        // pass goes on with the bombs and the moves instead of waiting for nothing.
    }
    if (!bombs.empty()) {
        co_await TriggerAllBomb(bombs);
        if (onCheckOver) onCheckOver(true);
        co_return;
    }
    if (main->IsMoveCountZero()) {
        if (panel->LBCoinEffectController) panel->LBCoinEffectController->HideCoinBag();
        if (panel->myIsOrvaneEvent && ReloadNextOrvaneStage()) co_return;
        if (panel->NowState() != PuzzlePanelState::PuzzleEnd)
            panel->ForceChangeState(PuzzlePanelState::PuzzleEnd, std::make_shared<ToPuzzleEndParameter>(true));
        if (onCheckOver) onCheckOver(true);
        co_return;
    }
    main->StopBombStatistics();
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get(); pdm && pdm->MoveCountWhenWin <= 0)
        pdm->MoveCountWhenWin = main->GetRemainingMoveCount();
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    const bool isHardMode = dm && dm->MapToPuzzleData && dm->MapToPuzzleData->PuzzleStartData &&
                            dm->MapToPuzzleData->PuzzleStartData->stage && dm->MapToPuzzleData->IsHardMode();
    if (!panel->LBCoinEffectController && !isHardMode && !panel->myIsOrvaneEvent) {
        panel->LBCoinEffectController = panel->CreateCoinBag();
        co_await panel->LBCoinEffectController->ShowCoinBag();
        if (!*alive) co_return;
    }
    if (*alive) panel->StartCoroutine(ChangeMoveCountToLineBomb());
    if (onCheckOver) onCheckOver(true);
}

bool WaitingInputState::ReloadNextOrvaneStage() {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    if (!dm) return false;
    --dm->myOrvaneEventCount;
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get())
        engine::Log::Info("orvane event stage done: score=" + std::to_string(pdm->PuzzleScore_Int));
    if (dm->myOrvaneEventCount <= 0 || !dm->MapToPuzzleData) return false;
    int userStage = 1;
    if (auto user = dm->GetData<UserInfo>()) userStage = user->stage_id;
    const int next = userStage > 1 ? Helper::RandomRange(1, userStage) : 1;
    dm->MapToPuzzleData->SetTestStageID(next, true);
    if (SoundManager* s = SoundManager::Instance()) s->BGMFabeOut();
    auto change = [] {
        if (SceneSwitch* sw = SceneSwitch::Instance()) sw->ChangeScene(SceneSwitch::SceneID::Puzzle, nullptr);
    };
    if (BaseUIManager* ui = PuzzleUIManager::Instance()) ui->FadeIn(change);
    else change();
    return true;
}

engine::Routine WaitingInputState::TriggerAllBomb(std::vector<BasePiece2*> bombs) {
    PuzzlePanel* panel = puzzlePanel;
    PiecePool* pool = piecePool();
    panel->ForceChangeState(PuzzlePanelState::Pause, nullptr);
    for (BasePiece2* b : bombs) {
        if (pool->DeletePiece(b->Index, true, DamgeSource::Macthing, false)) co_await engine::WaitForSeconds(0.05f);
    }
    co_await engine::WaitForSeconds(PuzzleBaseSetting::Get().Piece_Delete_Delay_Time);
    panel->ForceChangeState(PuzzlePanelState::PieceDeleting, nullptr);
}

engine::Routine WaitingInputState::ChangeMoveCountToLineBomb() {
    auto alive = alive_;
    for (int i = 0; i < 5; ++i) {
        PuzzleMainWindow* main = PuzzleMainWindow::Current();
        if (!*alive || !main || main->IsMoveCountZero()) break;
        main->SubMoveCount(false, 1);
        ChangeOnePieceToBomb();
        co_await engine::WaitForSeconds(PuzzleBaseSetting::Get().LastBouns_ChangePiece_Time);
    }
    if (*alive) toPieceFalling = true;
}

void WaitingInputState::ChangeOnePieceToBomb() {
    PiecePool* pool = piecePool();
    if (!pool) return;
    auto picks = pool->GetRandomCanDestroyPieces(1, [](BasePiece2* p) {
        return p->PieceType() == PieceType::Normal && !PuzzlePanel::IsBomb(p);
    });
    if (picks.empty()) return;
    auto* piece = dynamic_cast<NormalPiece2*>(picks.front());
    if (!piece) return;
    const engine::Vector2 index = piece->Index;
    const PieceColor color = piece->PieceColor();
    if (!pool->DeletePiece(index, false, DamgeSource::Normal, true)) return;
    if (auto* bomb = dynamic_cast<BombPieceBase*>(
            pool->AddPiece(index, std::make_shared<PieceData>(PieceType::Bomb_Cross, color, 1), false))) {
        bomb->IsLastBounsBomb = true;
        PuzzleSE::Play(PuzzleSE::LastBonusBombChange, true);
    }
}
