#pragma once
// The board's first state: building it lays out the stage's pieces; it holds the board
// still through the start window, the chosen items and the start logo, then hands over
// to the waiting state.
#include "engine/math/Math.h"
#include "game/puzzle/Item.h"
#include "game/puzzle/turn/PuzzlePanelBaseState.h"

#include <memory>
#include <vector>

class PiecePool;

class PuzzleStartState : public PuzzlePanelBaseState {
public:
    explicit PuzzleStartState(PuzzlePanel* panel);
    ~PuzzleStartState() override;

    bool isOver = false;

    Next GetNextState() override;
    // The driver's first fade has ended: opens the start window.
    void PuzzleStart();
    void OnStartWindowClose();
    void PlayReadyGoAndSupportSkill();
    // On the item-tutorial stages the chosen items are replaced by the stage's gift.
    static void TutorialCheck(std::vector<LumoraProject::Item>& selectItems);
    // The skill tutorials (tap the cat, the full gauge) only make sense with a partner cat
    // taken into the play; without one they are skipped and give nothing.
    static bool IsPartnerCatTutorialStage(int stageID);
    static bool HasPartnerCat();
    // The cell the tutorial's gifted bomb is placed on (or the nearest one that takes it):
    // the board's middle, which the tutorial window lights.
    static engine::Vector2 TutorialItemCell(const PiecePool* pool);

private:
    void OnLogoStart();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
