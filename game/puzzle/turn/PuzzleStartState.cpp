#include "game/puzzle/turn/PuzzleStartState.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/requests/MapToPuzzleData.h"
#include "game/data/store/DataManager.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/fx/EffectManager.h"
#include "game/puzzle_view/effects/PuzzleFx.h"
#include "game/framework/ui/WindowParameter.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/turn/OnGamePauseEventArgs.h"
#include "game/puzzle/turn/OnReadyGoOverEventArgs.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle/turn/PuzzleManager.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle/PuzzleTester.h"
#include "game/puzzle_view/PuzzleUIManager.h"
#include "game/puzzle_view/windows/PuzzleItemEffectWindow.h"

#include <algorithm>

PuzzleStartState::PuzzleStartState(PuzzlePanel* panel) : PuzzlePanelBaseState(PuzzlePanelState::PuzzleStart, panel) {
    if (PiecePool* pool = piecePool()) pool->CreateInitPieces(panel->StageData);
}

PuzzleStartState::~PuzzleStartState() { *alive_ = false; }

PuzzlePanelBaseState::Next PuzzleStartState::GetNextState() {
    if (isOver) return {PuzzlePanelState::WaitingInput, nullptr};
    return {State, nullptr};
}

void PuzzleStartState::PuzzleStart() {
    auto alive = alive_;
    auto para = std::make_shared<WindowParameter>();
    para->OnCloseAniEnd = [this, alive] {
        if (*alive) OnStartWindowClose();
    };
    PuzzleUIManager* ui = PuzzleUIManager::Instance();
    if (!ui || !ui->OpenIfPresent("PuzzleStartWindow", para)) OnStartWindowClose();
}

void PuzzleStartState::OnStartWindowClose() { PlayReadyGoAndSupportSkill(); }

void PuzzleStartState::TutorialCheck(std::vector<LumoraProject::Item>& selectItems) {
    if (PuzzleManager::IsItemTutorialEnd()) return;
    selectItems.clear();
    PuzzleDataManager* pdm = PuzzleDataManager::Instance.get();
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    if (!pdm || !dm || !dm->MapToPuzzleData || !dm->MapToPuzzleData->PuzzleStartData) return;
    const int stage = dm->MapToPuzzleData->SelectedStageID();
    auto give = [&](int tutorialStage, LumoraProject::Item item) {
        if (stage != tutorialStage || pdm->isPlayTutorialItem) return;
        pdm->isPlayTutorialItem = true;
        selectItems.push_back(item);
    };
    give(PuzzleDataManager::ItemTutorialCrossBombStageID, LumoraProject::Item::LineBombDeploy);
    give(PuzzleDataManager::ItemTutorialColorBombStageID, LumoraProject::Item::ColorBombDeploy);
    if (HasPartnerCat()) give(PuzzleDataManager::ItemTutorialSkillStageID, LumoraProject::Item::SkillGaugeMax);
}

bool PuzzleStartState::IsPartnerCatTutorialStage(int stageID) {
    return stageID == PuzzleDataManager::SkillTutorialStageID || stageID == PuzzleDataManager::ItemTutorialSkillStageID;
}

bool PuzzleStartState::HasPartnerCat() {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    return dm && dm->MapToPuzzleData && dm->MapToPuzzleData->GetCatID() != -1;
}

engine::Vector2 PuzzleStartState::TutorialItemCell(const PiecePool* pool) {
    if (!pool) return engine::Vector2(-1, -1);
    return engine::Vector2(pool->ColCount() / 2, pool->RowCount() / 2);
}

void PuzzleStartState::PlayReadyGoAndSupportSkill() {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    if (dm && dm->MapToPuzzleData) {
        auto& items = dm->MapToPuzzleData->SelectItems;
        if (PuzzleDataManager* pdm = PuzzleDataManager::Instance.get())
            for (auto item : items) pdm->AddItemUseRecord(item);
        PuzzleTester* tester = PuzzleTester::Instance();
        if (items.empty() && tester && tester->IsUseTestItem)
            items = {tester->TestItemID, tester->TestItemID1, tester->TestItemID2};
        TutorialCheck(items);
    }
    // The chosen items are placed on the board by the item window before the logo; they
    // are used up with this play.
    std::vector<LumoraProject::Item> chosen;
    if (dm && dm->MapToPuzzleData) chosen.swap(dm->MapToPuzzleData->SelectItems);
    // On the item-tutorial stages the list is the tutorial's gift, which goes where the
    // tutorial window will point.
    const engine::Vector2 nearCell =
        PuzzleManager::IsItemTutorialEnd() ? engine::Vector2(-1, -1) : TutorialItemCell(piecePool());
    auto alive = alive_;
    puzzlePanel->StartCoroutine([](std::shared_ptr<bool> alive, PuzzleStartState* self, PiecePool* pool,
                                   std::vector<LumoraProject::Item> chosen, engine::Vector2 cell) -> engine::Routine {
        co_await PuzzleItemEffectWindow::RunItemStep(pool, std::move(chosen), cell);
        co_await engine::WaitForSeconds(0.01f);
        if (*alive) self->OnLogoStart();
    }(alive, this, piecePool(), std::move(chosen), nearCell));
}

void PuzzleStartState::OnLogoStart() {
    OnReadyGoOverEventArgs e;
    EventManager::Instance()->Sent(&e);
    auto alive = alive_;
    auto end = [this, alive](EffectBase*) {
        if (!*alive) return;
        isOver = true;
        OnGamePauseEventArgs resume(false);
        EventManager::Instance()->Sent(&resume);
    };
    if (EffectBase* logo = PuzzleFx::Play(EffectManager::Name::ReadyGoLogo, engine::Vector3(0), end))
        if (auto* animator = logo->gameObject()->GetComponentInChildren<engine::Animator>(true))
            animator->Play("ReadyGoLogo", 0, 0);
}
