#pragma once
// The puzzle scene started headless on a stage made for the test (put into the stage cache
// under its own id), and what the scene tests ask of the running play.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "game/framework/boot/GameSetup.h"
#include "game/puzzle/NewPuzzleStageDatas.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/pieces/NormalPiece2.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/stage/StageFileLoader.h"
#include "game/puzzle/turn/PuzzleDataManager.h"
#include "game/puzzle/turn/PuzzleManager.h"
#include "game/puzzle/turn/PuzzlePanel.h"
#include "game/puzzle/turn/WaitingInputState.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"
#include "support/HeadlessTest.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace puzzle_test {

// The board's base colours: 1..5, no three alike in any row or column, no move needed.
inline int BaseColour(int x, int y) { return 1 + (x + 2 * y) % 5; }

// A stage whose every cell is set (so nothing is shuffled): the base colours with some
// cells overridden.
inline std::shared_ptr<PuzzleStageData> MakeStage(int id, int count, std::vector<std::string> rules,
                                                  const std::map<std::pair<int, int>, std::string>& cells = {}) {
    std::string board;
    for (int i = 0; i < 81; ++i) {
        const int x = i % 9, y = 9 - i / 9;
        auto it = cells.find({x, y});
        board += (i ? "," : "") + (it != cells.end() ? it->second : std::to_string(BaseColour(x, y)));
    }
    nlohmann::json j = {{"Count", count}, {"Board", board}, {"Rule", rules}};
    return StageFileLoader::LoadFromText(j.dump(), "stage_" + std::to_string(id), id);
}

inline void CacheStage(int id, std::shared_ptr<PuzzleStageData> data) {
    if (!NewPuzzleStageDatas::CacheFiles)
        NewPuzzleStageDatas::CacheFiles = std::make_unique<std::map<int, std::shared_ptr<PuzzleStageData>>>();
    (*NewPuzzleStageDatas::CacheFiles)[id] = std::move(data);
}

inline PuzzleManager* Manager() { return engine::FindObjectOfType<PuzzleManager>(); }
inline PuzzlePanel* Panel() {
    PuzzleManager* m = Manager();
    return m ? m->puzzlePanel.get() : nullptr;
}
inline PiecePool* Pool() {
    PuzzlePanel* p = Panel();
    return p ? p->Pool() : nullptr;
}
inline bool Waiting() {
    PuzzlePanel* p = Panel();
    return p && p->IsCanInput();
}
inline NormalPiece2* Piece(int x, int y) {
    return Pool() ? dynamic_cast<NormalPiece2*>(Pool()->GetPiece(engine::Vector2(x, y))) : nullptr;
}
inline int Colour(int x, int y) {
    NormalPiece2* p = Piece(x, y);
    return p ? static_cast<int>(p->PieceColor()) : 0;
}
// What the board shows: the kind and colour of every playing cell.
inline std::vector<std::pair<PieceType, int>> Snapshot() {
    std::vector<std::pair<PieceType, int>> out;
    for (int x = 0; x < 9; ++x)
        for (int y = 1; y <= 9; ++y) {
            BasePiece2* p = Pool()->GetPiece(engine::Vector2(x, y));
            out.emplace_back(p ? p->PieceType() : PieceType::Statue, Colour(x, y));
        }
    return out;
}
// Asks for a swap as a drag on the board does.
inline void Swap(int x, int y, PuzzleInput::Dir dir) {
    if (auto* w = Panel()->GetNowState<WaitingInputState>()) w->OnInputEvent(engine::Vector2(x, y), dir);
}

// The scene started on a stage made for the test, stepped at 30 frames a second.
class PuzzleSceneFixture : public HeadlessTest {
protected:
    static constexpr int kStage = 7001;
    void SetUp() override { StartEngine(1.0f / 30); }

    // Starts the scene on the test stage and runs it until the board takes input.
    void Play(std::shared_ptr<PuzzleStageData> stage, std::uint32_t seed = 9) {
        ASSERT_TRUE(stage);
        CacheStage(kStage, stage);
        engine::Settings::Set("puzzle.testStage", kStage);
        engine::Settings::Set("randomSeed", static_cast<int>(seed));
        lumora::SetupGame();
        engine::SceneManager::LoadSceneAsync("Puzzle");
        ASSERT_TRUE(FramesUntil(Waiting, 600)) << "the board never took input";
    }
    static bool FramesUntil(const std::function<bool()>& pred, int max = 600) {
        for (int i = 0; i < max && !pred(); ++i) Frames(1);
        return pred();
    }
    // Until the board has settled after a swap and takes input again.
    static bool Settle() {
        Frames(2);
        return FramesUntil(Waiting, 900);
    }
    static bool Ended() { return Panel() && Panel()->NowState() == PuzzlePanel::State::PuzzleEnd; }
    static PuzzleMainWindow* Main() { return PuzzleMainWindow::Current(); }
    static int Moves() { return Main()->GetRemainingMoveCount(); }
    static int Score() { return PuzzleDataManager::Instance->PuzzleScore_Int; }
};

}  // namespace puzzle_test
