/*
 * Creates the statues a stage asks for and maps every cell they cover to its statue. Once the
 * first pieces stand, OnCreateInitPiecesOver has the statues count their cover; each deleted
 * ground piece is then passed through the map to the statue below. Found statues wait until the
 * board next rests, when the listener reveals one of them. The remaining count goes to the main
 * window whenever it is told anew.
 */
#include "game/puzzle/pieces/StatueManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/store/DataManager.h"
#include "game/debug/VisualTest.h"
#include "game/framework/boot/EventManager.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/puzzle/PuzzleTester.h"
#include "game/puzzle/board/Grid.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/SecondPieceBase.h"
#include "game/puzzle/pieces/Statue.h"
#include "game/puzzle/pieces/StatueCollaboration.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/turn/OnEnterWaitingInputState.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"

#include <algorithm>

namespace {

// Looks for the data manager without creating it; if there is none, the build counts as not
// released and warnings are shown.
bool IsReleaseBuild() {
    DataManager* dm = DataManager::IsExistNoCreate() ? DataManager::Instance() : nullptr;
    return dm && dm->IsSubmissionVer;
}

void Warn(const char* text) {
    if (BaseUIManager* ui = BaseUIManager::Instance())
        ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(engine::text::Localization::Get("警告"),
                                                               engine::text::Localization::Get(text),
                                                               TextWindowType::ButtonOK, NoParameterDel()));
}

}  // namespace

// Takes the listener off, so the event manager is not left calling a destroyed object.
StatueManager::~StatueManager() { Listen(false); }

void StatueManager::Listen(bool on) {
    // Repeated calls change nothing, so the listener is added once and removed only if it was
    // added.
    if (on == listening_) return;
    if (on) EventManager::Instance()->AddListener(this, &StatueManager::OnEnterWaitingInputState);
    else EventManager::Instance()->RemoveListener(this, &StatueManager::OnEnterWaitingInputState);
    listening_ = on;
}

void StatueManager::Init(const PuzzleStageData& stageData, PuzzlePanel* panel) {
    puzzlePanel = panel;
    for (const auto& [index, codes] : stageData.DeployDatas)
        for (PieceDataType code : codes) {
            // The deploy lists are filtered by code; anything that is no statue code is passed
            // over here.
            if (!Statue::IsStatueCode(code)) continue;
            if (Statue::IsCollaborationCode(code)) CreateStatue<StatueCollaboration>(index, code);
            else CreateStatue<Statue>(index, code);
        }
    Listen(true);
}

template <class T>
void StatueManager::CreateStatue(engine::Vector2 index, PieceDataType pdt) {
    // Set before the checks below, so it says that the stage asked for a statue, not that one was
    // made.
    isHadStatue_ = true;
    PiecePool* pool = puzzlePanel ? puzzlePanel->Pool() : nullptr;
    Grid* anchor = pool ? pool->GetGrid(index) : nullptr;
    if (!anchor) {
        engine::Log::Error("StatueManager->CreateStatue('" + std::to_string(static_cast<int>(pdt)) +
                           "') Error :  can't put statue in index'" + PiecePool::IndexText(index) +
                           "' where is no any grid ...");
        return;
    }
    const char* name = std::is_same_v<T, StatueCollaboration> ? "Pieces\\StatueCollaboration" : "Pieces\\Statue";
    engine::GameObject* go = ResourcesLoader::Instance()->GetGameObject(name, puzzlePanel->transform());
    T* statue = go ? go->GetComponent<T>() : nullptr;
    if (!statue) {
        engine::Log::Error(std::string("StatueManager->CreateStatue : no template '") + name + "'");
        // An object without the wanted component is destroyed, so no stray picture stays under the
        // panel.
        if (go) engine::Object::Destroy(go);
        return;
    }
    // Must come before Init, which shifts the statue from its current position by the shape's
    // offset.
    go->transform()->SetPosition(anchor->WorldPos());
    statue->Init(index, pdt);
    ++remainingCount_;
    statues_.emplace_back(statue);
    for (const auto& [cell, uncovered] : statue->CheckIndexs) {
        // Where statues overlap, the first one keeps the cell and the clash is logged, with a
        // window as well outside release builds.
        if (!checkIndexs.Contains(cell)) {
            checkIndexs.Set(cell, engine::Ref<Statue>(statue));
            continue;
        }
        engine::Log::Error("StatueManager->CreateStatue('" + std::to_string(static_cast<int>(pdt)) + "') Error : index'" +
                           PiecePool::IndexText(cell) + "' had more then one Statue !!! ...");
        if (!IsReleaseBuild()) Warn("石像が重複してるよ");
    }
}

// The template's body is in this file, so both kinds are instantiated here for use from elsewhere.
template void StatueManager::CreateStatue<Statue>(engine::Vector2, PieceDataType);
template void StatueManager::CreateStatue<StatueCollaboration>(engine::Vector2, PieceDataType);

// Null when no statue covers the cell or the statue no longer exists.
Statue* StatueManager::StatueAt(engine::Vector2 index) const {
    const engine::Ref<Statue>* s = checkIndexs.Find(index);
    return s ? s->get() : nullptr;
}

// Call it after the ground has been placed, as the count reads the overlays. Only statues with hp
// still at -1 are counted, so a repeated call does not reset progress.
void StatueManager::OnCreateInitPiecesOver() {
    if (!isHadStatue_) return;
    for (auto& ref : statues_)
        if (Statue* s = ref.get(); s && s->hp == -1) s->CheckAllIndexAndSetHP(puzzlePanel);
    TellRemainingCount();
    if (PuzzleTester* tester = PuzzleTester::Instance(); tester && tester->IsShowStatueTest) ShowTest();
}

// Opens one warning for each statue cell whose overlay is absent or is not ground; cells without a
// grid are skipped.
void StatueManager::DebugCheckVisibleStatue() {
    PiecePool* pool = puzzlePanel ? puzzlePanel->Pool() : nullptr;
    if (!pool) return;
    for (const auto& [cell, statue] : checkIndexs) {
        Grid* grid = pool->GetGrid(cell);
        if (!grid) continue;
        SecondPieceBase* overlay = grid->GetSecondPiece();
        if (!overlay || overlay->PieceType() != PieceType::Ground) Warn("石像見えちゃってるよ");
    }
}

void StatueManager::ShowTest() {
    // Uncovered cells are marked red and covered ones green.
    for (auto& ref : statues_)
        if (Statue* s = ref.get())
            for (const auto& [cell, uncovered] : s->CheckIndexs)
                VisualTest::AddPoint(50, PuzzlePanel::IndexToLocalPos(cell),
                                     uncovered ? engine::Color(1, 0, 0, 1) : engine::Color(0, 1, 0, 1));
}

void StatueManager::OnGroundDeletePiece(engine::Vector2 index) {
    if (!isHadStatue_) return;
    Statue* statue = StatueAt(index);
    // A statue already at 0 is left alone, so remainingCount_ drops once per statue. For one with
    // two covered cells, the first deletion gives hp 1 and returns; the second gives 0 and lowers
    // the count.
    if (!statue || statue->hp <= 0) return;
    statue->OnDeletePiece(index, puzzlePanel);
    if (statue->hp > 0) return;
    --remainingCount_;
    TellRemainingCount();
}

void StatueManager::TellRemainingCount() const {
    if (PuzzleMainWindow* main = PuzzleMainWindow::Current()) main->OnStatueFound(remainingCount_);
}

void StatueManager::OnEnterWaitingInputState(const ::OnEnterWaitingInputState&) {
    // One statue per rest; the next one at the next rest.
    for (const auto& [cell, ref] : checkIndexs)
        if (Statue* s = ref.get(); s && s->IsFound() && !s->IsDelete()) {
            s->DeleteStatue(puzzlePanel);
            return;
        }
}

void StatueManager::ClearAll() {
    // With the map empty, neither a rest nor a deleted ground piece finds a statue any more.
    checkIndexs.Clear();
    puzzlePanel = nullptr;
}
