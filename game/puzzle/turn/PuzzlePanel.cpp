#include "game/puzzle/turn/PuzzlePanel.h"

#include "game/puzzle_view/windows/PuzzleItemEffectWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/data/master/TutorialWindowMaster.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/fx/EffectManager.h"
#include "game/framework/fx/SoundManager.h"
#include "game/framework/util/Helper.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/BasePiece2.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/turn/ILastBounsCoinBag.h"
#include "game/puzzle/turn/OnGamePauseEventArgs.h"
#include "game/puzzle/turn/OnTimeOverEventArgs.h"
#include "game/puzzle/turn/PieceDeletingState.h"
#include "game/puzzle/turn/PieceExchangeState.h"
#include "game/puzzle/turn/PieceFallingState.h"
#include "game/puzzle/turn/PieceMatchingState.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle/turn/PuzzleEndState.h"
#include "game/puzzle/turn/PuzzleInput.h"
#include "game/puzzle/turn/PuzzlePauseState.h"
#include "game/puzzle/turn/PuzzleStartState.h"
#include "game/puzzle/turn/WaitingInputState.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"

LUMORA_REGISTER(PuzzlePanel);

PiecePool* PuzzlePanelBaseState::piecePool() const { return puzzlePanel ? puzzlePanel->Pool() : nullptr; }

bool PuzzlePanelBaseState::IsCurrent() const { return puzzlePanel && puzzlePanel->CurrentState() == this; }

namespace {
// The bag when the puzzle effects give no picture: it keeps the count the result reads.
class CountingCoinBag : public ILastBounsCoinBag {
public:
    engine::Routine ShowCoinBag() override { co_return; }
    void HideCoinBag() override {}
    void AddCoin(BasePiece2*) override { ++coins_; }
    int CoinCount() const override { return coins_; }

private:
    int coins_ = 0;
};
}  // namespace

PuzzlePanel::PuzzlePanel() = default;
PuzzlePanel::~PuzzlePanel() = default;

// --- statics -----------------------------------------------------------------------------------

engine::Vector3 PuzzlePanel::IndexToLocalPos(engine::Vector2 index) {
    return engine::Vector3(index.x * PieceUnitSize.x - PanelWorldSize.x / 2 + PieceUnitSize.x / 2,
                           index.y * PieceUnitSize.y - PanelWorldSize.y / 2 + PieceUnitSize.y / 2, 0);
}

bool PuzzlePanel::IsBomb(const BasePiece2* piece) {
    if (!piece || piece->NowState != BasePiece2::State::Normal) return false;
    const PieceType t = piece->PieceType();
    return t == PieceType::Bomb_Color || t == PieceType::Bomb_Stripe || t == PieceType::Bomb_Border ||
           t == PieceType::Bomb_Wrapping || t == PieceType::Bomb_Cross || t == PieceType::Bomb_SmallCross;
}

bool PuzzlePanel::IsBombAndNormalPiece(const BasePiece2* piece) {
    if (!piece || piece->NowState != BasePiece2::State::Normal) return false;
    return piece->PieceType() == PieceType::Normal || IsBomb(piece);
}

bool PuzzlePanel::IsNormalPiece(const BasePiece2* piece) { return piece && piece->PieceType() == PieceType::Normal; }

bool PuzzlePanel::IsCanDestroy(const BasePiece2* piece, DamgeSource ds) { return piece && piece->IsCanDamage(ds); }

// --- life --------------------------------------------------------------------------------------

void PuzzlePanel::Init(engine::Camera* puzzleCamera, std::shared_ptr<PuzzleStageData> data, bool isOrvaneEvent) {
    myIsOrvaneEvent = isOrvaneEvent;
    IsInLastBonus = false;
    IsPlayedLastBounsEffect = false;
    LBCoinEffectController = nullptr;
    StageData = std::move(data);
    const int cols = StageData ? StageData->ColCount : 9, rows = StageData ? StageData->RowCount : 11;
    PanelWorldSize = engine::Vector2(PieceUnitSize.x * static_cast<float>(cols), PieceUnitSize.y * static_cast<float>(rows));
    input_ = std::make_unique<PuzzleInput>();
    input_->maxTouchTime = 0.5f;
    input_->Init(puzzleCamera, transform(), touchMark.get(), StageData);
    engine::GameObject* piecePanel = Helper::FindChild(transform(), "PiecePanel", true);
    engine::GameObject* bgPanel = Helper::FindChild(transform(), "BGPanel", true);
    pool_ = std::make_unique<PiecePool>(piecePanel ? piecePanel->transform() : transform(),
                                        bgPanel ? bgPanel->transform() : transform(), this);
    isBusy = false;
    pauseHolds_ = 0;
    nowState_ = GetState(State::PuzzleStart);
    if (nowState_) nowState_->Enter(nullptr);
    if (!listening_) {
        EventManager::Instance()->AddListener(this, &PuzzlePanel::OnTimeOverEvent);
        listening_ = true;
    }
    CSEPlayer = ComboSEPlayer();
    PSEPlayer = PieceSEPlayer();
    // The deletion sound climbs through its clips with the combo: read them all before the
    // first cascade (no sound is played here).
    if (SoundManager* s = SoundManager::Instance())
        for (int step = 0; step <= 5; ++step) s->PreloadSE(ComboSEPlayer::SoundOfStep(step));
}

void PuzzlePanel::OnDestroy() {
    if (listening_) EventManager::Instance()->RemoveListener(this, &PuzzlePanel::OnTimeOverEvent);
    listening_ = false;
    // States and the pool hold pointers into the board's objects, which go with the scene.
    retired_.clear();
    nowState_.reset();
    pool_.reset();
}

void PuzzlePanel::Destroy() {
    if (pool_) pool_->ClearAll();
}

std::shared_ptr<ILastBounsCoinBag> PuzzlePanel::CreateCoinBag() {
    std::shared_ptr<ILastBounsCoinBag> bag = CoinBagFactory ? CoinBagFactory(this) : nullptr;
    return bag ? bag : std::make_shared<CountingCoinBag>();
}

std::unique_ptr<PuzzlePanelBaseState> PuzzlePanel::GetState(State s) {
    switch (s) {
        case State::WaitingInput: return std::make_unique<WaitingInputState>(this);
        case State::PieceExchange: return std::make_unique<PieceExchangeState>(this);
        case State::PieceMatching: return std::make_unique<PieceMatchingState>(this);
        case State::PieceDeleting: return std::make_unique<PieceDeletingState>(this);
        case State::PieceFalling: return std::make_unique<PieceFallingState>(this);
        case State::Pause: return std::make_unique<PuzzlePauseState>(this);
        case State::PuzzleStart: return std::make_unique<PuzzleStartState>(this);
        case State::PuzzleEnd: return std::make_unique<PuzzleEndState>(this, myIsOrvaneEvent);
        default: return nullptr;
    }
}

void PuzzlePanel::Enter(std::unique_ptr<PuzzlePanelBaseState> next, std::shared_ptr<PuzzleStateParameter> para) {
    if (nowState_) retired_.push_back(std::move(nowState_));
    nowState_ = std::move(next);
    if (nowState_) nowState_->Enter(std::move(para));
}

void PuzzlePanel::ForceChangeState(State s, std::shared_ptr<PuzzleStateParameter> para) {
    if (nowState_) nowState_->Quit();
    Enter(GetState(s), std::move(para));
}

void PuzzlePanel::ContinueGameState() {
    if (NowState() != State::PieceFalling) ForceChangeState(State::PieceFalling, nullptr);
}

void PuzzlePanel::HoldPause() {
    ++pauseHolds_;
    if (PuzzleMainWindow* main = PuzzleMainWindow::Current()) main->ShowBackFade(true);
    PauseGameState();
}

void PuzzlePanel::ReleasePause() {
    if (pauseHolds_ > 0) --pauseHolds_;
    if (pauseHolds_ > 0) return;
    if (PuzzleMainWindow* main = PuzzleMainWindow::Current()) main->ShowBackFade(false);
    // Whatever moved the board on meanwhile (the end of the play) keeps it.
    if (NowState() == State::Pause) ContinueGameState();
}

PuzzlePanel::State PuzzlePanel::NowState() const { return nowState_ ? nowState_->State : State::None; }

bool PuzzlePanel::IsCanInput() const {
    auto* w = GetNowState<WaitingInputState>();
    return w && w->IsCanInput;
}

void PuzzlePanel::PanelUpdate() {
    // Whatever left the current seat last frame is no longer running anything.
    retired_.clear();
    if (nowState_) nowState_->Update();
    if (nowState_) {
        auto [next, para] = nowState_->GetNextState();
        if (next != nowState_->State) {
            nowState_->Quit();
            isBusy = true;
            Enter(GetState(next), std::move(para));
            isBusy = false;
        }
    }
    CSEPlayer.Update(engine::Time::deltaTime());
}

void PuzzlePanel::OnTimeOverEvent(const OnTimeOverEventArgs&) {
    if (NowState() == State::WaitingInput) ForceChangeState(State::WaitingInput, nullptr);
}

std::shared_ptr<TutorialWindowMaster> PuzzlePanel::GetPuzzleTutorialData(int stageID) {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    if (!dm || !dm->IsListExist<TutorialWindowMaster>()) return nullptr;
    auto row = dm->GetDataFromList<TutorialWindowMaster>([&](const TutorialWindowMaster& m) {
        return m.stage_id == stageID &&
               std::find(puzzleTutorialData_old.begin(), puzzleTutorialData_old.end(), m.id) == puzzleTutorialData_old.end();
    });
    if (row) puzzleTutorialData_old.push_back(row->id);
    return row;
}

// --- continues and items ----------------------------------------------------------------------------

void PuzzlePanel::PlayerContinue() {
    engine::Ref<PuzzlePanel> self(this);
    StartCoroutine(ItemEffectProgress([self] {
        if (PuzzlePanel* p = self.get()) p->ContinueSecond();
    }));
}

engine::Routine PuzzlePanel::ItemEffectProgress(NoParameterDel noOver) {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    auto m = dm ? dm->MapToPuzzleData : nullptr;
    if (m) {
        if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get())
            for (auto item : m->SelectItems) pdm->AddItemUseRecord(item);
        // The item window places the continue's items on the board.
        std::vector<LumoraProject::Item> chosen;
        chosen.swap(m->SelectItems);
        co_await PuzzleItemEffectWindow::RunItemStep(pool_.get(), std::move(chosen));
    }
    co_await engine::WaitForSeconds(0.01f);
    if (noOver) noOver();
}

void PuzzlePanel::ContinueSecond() {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    const int add = dm && dm->MapToPuzzleData ? dm->MapToPuzzleData->ContinueAddValue : 0;
    if (PuzzleMainWindow* main = PuzzleMainWindow::Current()) main->AddLimit(add);
    ForceChangeState(State::PieceFalling, nullptr);
    OnGamePauseEventArgs e(false);
    EventManager::Instance()->Sent(&e);
    if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get()) ++pdm->ContinueCount;
}
