/*
 * Shows the damage number and lets a countdown hide it again. Show may be the first call, as it
 * runs Init when there is no timer yet.
 */
#include "game/puzzle_view/skills/HpDamgeText.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/puzzle_view/effects/EffectDigits.h"

LUMORA_REGISTER(HpDamgeText);

void HpDamgeText::Init() {
    engine::Ref<HpDamgeText> self(this);
    showTimer = std::make_unique<Countdown>(showMaxTime, [self] {
        if (HpDamgeText* t = self.get()) t->ShowTimerEnd();
    });
    gameObject()->SetActive(false);
}

void HpDamgeText::Show(int damage) {
    // This has to precede SetActive(true), because Init deactivates the object.
    if (!showTimer) Init();
    if (EffectDigits* d = text.get()) d->SetValue(damage);
    nowTextValue = damage;
    gameObject()->SetActive(true);
    // The duration is passed again at each Show, so a showMaxTime changed after Init is used.
    showTimer->Start(showMaxTime, true);
    if (engine::Animator* a = _Animator.get()) a->Play("HpDamgeText", 0, 0);
}

void HpDamgeText::Hide() {
    nowTextValue = 0;
    gameObject()->SetActive(false);
}

void HpDamgeText::Update() {
    if (showTimer) showTimer->Update();
}
