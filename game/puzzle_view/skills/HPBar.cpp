/*
 * Eases two fills towards nowHp at different times. AddHp only changes nowHp; Update then moves
 * viewHp a fifth of the remaining way per frame, and UpdateImageSize draws it and schedules the
 * red bar. Init must come first, because maxHp bounds every change.
 */
#include "game/puzzle_view/skills/HPBar.h"

#include "engine/ui/Image.h"
#include "game/framework/boot/AutoTimer.h"

#include <algorithm>
#include <cmath>

LUMORA_REGISTER(HPBar);

namespace {
// A maximum of zero or less gives an empty bar instead of a division by zero.
float Share(float hp, float max) { return max > 0 ? std::clamp(hp / max, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void HPBar::Init(float max) {
    maxHp = nowHp = viewHp = viewRedHp = max;
    if (!bar) bar = GetComponent<engine::Image>();
    if (engine::Image* b = bar.get()) b->fillAmount = Share(viewHp, maxHp);
    if (engine::Image* r = redBar.get()) r->fillAmount = Share(viewRedHp, maxHp);
}

void HPBar::AddHp(float value) { nowHp = std::clamp(nowHp + value, 0.0f, maxHp); }

void HPBar::UpdateImageSize() {
    if (engine::Image* b = bar.get()) b->fillAmount = Share(viewHp, maxHp);
    // A delay of -1 means none is pending. Further hits during the wait or the chase start no
    // second timer; the red bar simply heads for the newest nowHp.
    if (isUpdateRedBar || redDelay_ >= 0) return;
    engine::Ref<HPBar> self(this);
    if (AutoTimer* timer = AutoTimer::Instance())
        redDelay_ = timer->AddDelay(1.0f, [self] {
            if (HPBar* h = self.get()) {
                h->redDelay_ = -1;
                h->isUpdateRedBar = true;
            }
        });
}

void HPBar::UpdateRedBar() {
    // Falling from 100 to 70, the first step gives 95.5.
    viewRedHp = viewRedHp + (nowHp - viewRedHp) * 0.15f;
    // Easing alone only approaches the target, so the last hundredth is snapped to end the chase.
    if (std::abs(viewRedHp - nowHp) < 0.01f) {
        viewRedHp = nowHp;
        isUpdateRedBar = false;
    }
    if (engine::Image* r = redBar.get()) r->fillAmount = Share(viewRedHp, maxHp);
}

void HPBar::Update() {
    if (viewHp != nowHp) {
        viewHp = viewHp + (nowHp - viewHp) * 0.2f;
        // The red bar keeps following after the bar has arrived; it stops when it arrives.
        if (std::abs(viewHp - nowHp) < 0.01f) viewHp = nowHp;
        UpdateImageSize();
    }
    if (isUpdateRedBar) UpdateRedBar();
}
