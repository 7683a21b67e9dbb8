/*
 * Hands a score to the digit display and to the open main window; without a digit display both
 * reads give 0.
 */
#include "game/puzzle_view/hud/ScoreView.h"

#include "engine/core/GameObject.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"
#include "game/puzzle_view/hud/SpriteNumber.h"

LUMORA_REGISTER(ScoreView);

void ScoreView::InitView() {
    gameObject()->SetActive(true);
    if (SpriteNumber* n = spriteNumber.get()) n->SetValue(0, false);
}

void ScoreView::SetScore(int value) {
    // The shown number climbs over later updates, while the window gets the full value at once.
    if (SpriteNumber* n = spriteNumber.get()) n->SetValue(value, true);
    if (PuzzleMainWindow* main = PuzzleMainWindow::Current()) main->BombEventSetScore(value);
}

int ScoreView::ViewValue() const { return spriteNumber ? spriteNumber->ViewValue() : 0; }
int ScoreView::CurrentValue() const { return spriteNumber ? spriteNumber->CurrentValue() : 0; }
