#include "game/puzzle_view/hud/ScoreView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/puzzle_view/hud/PuzzleMainWindow.h"

LUMORA_REGISTER(ScoreView);

void ScoreView::InitView() {
    gameObject()->SetActive(true);
    current_ = 0;
    shown_ = 0;
    Draw();
}

void ScoreView::SetScore(int value) {
    current_ = value;
    if (PuzzleMainWindow* main = PuzzleMainWindow::Current()) main->BombEventSetScore(value);
}

void ScoreView::Draw() {
    if (engine::Text* t = spriteNumber.get()) t->text = std::to_string(ViewValue());
}

void ScoreView::Update() {
    if (static_cast<float>(current_) == shown_) return;
    const float next = shown_ + (static_cast<float>(current_) - shown_) * AniSpeed;
    shown_ = next + 0.6f > static_cast<float>(current_) ? static_cast<float>(current_) : next;
    Draw();
}
