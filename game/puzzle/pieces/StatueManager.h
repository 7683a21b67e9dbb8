#pragma once
// The statues of one board: made from the stage's codes, a map from every covered cell to
// its statue, the count of statues not yet found. Cleared ground uncovers their cells; at
// each rest the first found statue is revealed.
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "game/puzzle/board/IndexMap.h"
#include "game/puzzle/stage/PieceDataType.h"

#include <vector>

class OnEnterWaitingInputState;
class PuzzlePanel;
class PuzzleStageData;
class Statue;

class StatueManager {
public:
    StatueManager() = default;
    ~StatueManager();
    StatueManager(const StatueManager&) = delete;
    StatueManager& operator=(const StatueManager&) = delete;

    int RemainingCount() const { return remainingCount_; }
    bool IsHadStatue() const { return isHadStatue_; }

    void Init(const PuzzleStageData& stageData, PuzzlePanel* puzzlePanel);
    template <class T>
    void CreateStatue(engine::Vector2 index, PieceDataType pdt);
    // After the first pieces and overlays are on the board: each statue counts its
    // covered cells.
    void OnCreateInitPiecesOver();
    // A ground overlay at index was destroyed.
    void OnGroundDeletePiece(engine::Vector2 index);
    void OnEnterWaitingInputState(const OnEnterWaitingInputState& e);
    void ClearAll();
    // Covered cells that show: their ground is missing from the start.
    void DebugCheckVisibleStatue();
    void ShowTest();

    // Every statue once, in the order they were made.
    const std::vector<engine::Ref<Statue>>& Statues() const { return statues_; }
    Statue* StatueAt(engine::Vector2 index) const;

private:
    void Listen(bool on);
    // The display hears how many statues are still to find.
    void TellRemainingCount() const;
    int remainingCount_ = 0;
    bool isHadStatue_ = false;
    IndexMap<engine::Ref<Statue>> checkIndexs;
    std::vector<engine::Ref<Statue>> statues_;
    PuzzlePanel* puzzlePanel = nullptr;
    bool listening_ = false;
};
