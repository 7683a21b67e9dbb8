#pragma once
// The puzzle board of the benchmarks: a full 9 x 11 stage made in code and put into the
// stage cache under its own id, and the puzzle scene started on it until its board takes
// input.
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "game/framework/boot/GameSetup.h"
#include "game/puzzle/NewPuzzleStageDatas.h"
#include "game/puzzle/board/PiecePool.h"
#include "game/puzzle/stage/PuzzleStageData.h"
#include "game/puzzle/stage/StageFileLoader.h"
#include "game/puzzle/turn/PuzzleManager.h"
#include "game/puzzle/turn/PuzzlePanel.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bench_puzzle {

// Every cell set: colours 1..5 with no three alike in a row or column (no match and no
// move: the finders' longest search), some cells overridden by (x, y).
inline std::shared_ptr<PuzzleStageData> FullStage(int id, int moves, std::vector<std::string> rules,
                                                  const std::map<std::pair<int, int>, std::string>& cells = {}) {
    std::string board;
    for (int i = 0; i < 81; ++i) {
        const int x = i % 9, y = 9 - i / 9;
        auto it = cells.find({x, y});
        if (i) board += ',';
        board += it != cells.end() ? it->second : std::to_string(1 + (x + 2 * y) % 5);
    }
    nlohmann::json j = {{"Count", moves}, {"Board", board}, {"Rule", std::move(rules)}};
    return StageFileLoader::LoadFromText(j.dump(), "stage_" + std::to_string(id), id);
}

inline PuzzlePanel* Panel() {
    auto* m = engine::FindObjectOfType<PuzzleManager>();
    return m ? m->puzzlePanel.get() : nullptr;
}

inline PiecePool* Pool() {
    PuzzlePanel* p = Panel();
    return p ? p->Pool() : nullptr;
}

// The puzzle scene on the stage with the seed, stepped until its board takes input; null
// when it never does within maxFrames.
inline PuzzlePanel* StartScene(int id, std::shared_ptr<PuzzleStageData> stage, int seed, int maxFrames = 2000) {
    if (!NewPuzzleStageDatas::CacheFiles)
        NewPuzzleStageDatas::CacheFiles = std::make_unique<std::map<int, std::shared_ptr<PuzzleStageData>>>();
    (*NewPuzzleStageDatas::CacheFiles)[id] = std::move(stage);
    engine::Settings::Set("puzzle.testStage", id);
    engine::Settings::Set("randomSeed", seed);
    lumora::SetupGame();
    engine::SceneManager::LoadSceneAsync("Puzzle");
    for (int i = 0; i < maxFrames; ++i) {
        engine::Engine::Step();
        if (PuzzlePanel* p = Panel(); p && p->IsCanInput()) return p;
    }
    return nullptr;
}

}  // namespace bench_puzzle
