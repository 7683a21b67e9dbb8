#include "game/puzzle_view/PuzzleUIManager.h"

#include "game/framework/ui/UIWindowList.h"

LUMORA_REGISTER(PuzzleUIManager);

namespace {
engine::Ref<PuzzleUIManager> g_puzzle;
}

PuzzleUIManager* PuzzleUIManager::Instance() { return g_puzzle.get(); }

void PuzzleUIManager::Init() {
    if (g_puzzle) return;
    g_puzzle = this;
    BaseUIManager::Init();
}

void PuzzleUIManager::Update() { BaseUIManager::Update(); }

void PuzzleUIManager::ClearAll() {
    Main.Reset();
    if (g_puzzle.get() == this) g_puzzle.Reset();
    BaseUIManager::ClearAll();
}

engine::Routine PuzzleUIManager::PrepareWindowCache() {
    ResetWindowCache(UIWindowList::PuzzleUIWindowNames().size());
    co_return;
}
