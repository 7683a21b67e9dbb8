/*
 * Shows a counter for small events. Init picks the mode from the event type and resets the count;
 * afterwards AddBomb acts only in a bomb event and SetScore only in a score event. Before Init the
 * mode is NoEvent, so both do nothing.
 */
#include "game/puzzle_view/hud/BombEventView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

LUMORA_REGISTER(BombEventView);

void BombEventView::Init(bool isSmallEvent, ::SmallEventType type) {
    if (!isSmallEvent) NowEvent = EType::NoEvent;
    else if (type == ::SmallEventType::RankingPoint || type == ::SmallEventType::RankingPointTotal) NowEvent = EType::BombEvent;
    else NowEvent = EType::ScoreEvent;
    const bool shown = NowEvent != EType::NoEvent;
    gameObject()->SetActive(shown);
    if (bg) bg->SetActive(shown);
    count = 0;
    if (text) text->text = std::to_string(count);
    IsStopStatistics = false;
    if (bomb_icon) bomb_icon->gameObject()->SetActive(NowEvent == EType::BombEvent);
    if (score_icon) score_icon->gameObject()->SetActive(NowEvent == EType::ScoreEvent);
    // Overrides the activation above for score events: only a bomb event leaves the counter and
    // its background visible.
    if (NowEvent != EType::BombEvent) {
        gameObject()->SetActive(false);
        if (bg) bg->SetActive(false);
    }
}

void BombEventView::AddBomb(PieceType pt) {
    // Bombs deleted while the counter is hidden or stopped are not added later.
    if (NowEvent != EType::BombEvent || IsStopStatistics || !gameObject()->activeInHierarchy()) return;
    if (pt != PieceType::Bomb_Wrapping && pt != PieceType::Bomb_Color && pt != PieceType::Bomb_Cross) return;
    ++count;
    if (text) text->text = std::to_string(count);
}

void BombEventView::SetScore(int score) {
    // Writes only the text; count stays as it is.
    if (NowEvent == EType::ScoreEvent && text) text->text = std::to_string(score);
}
