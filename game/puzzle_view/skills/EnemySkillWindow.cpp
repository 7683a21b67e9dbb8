/*
 * Times the caption's life with a countdown that only advances while Update runs. Each opening
 * replaces the countdown with a fresh one, so no time is carried over from an earlier showing.
 */
#include "game/puzzle_view/skills/EnemySkillWindow.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/params/ToEnemySkillWindow.h"

LUMORA_REGISTER(EnemySkillWindow);

void EnemySkillWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    if (!txt) txt = gameObject()->GetComponentInChildren<engine::Text>(true);
    if (engine::Text* t = txt.get()) {
        if (auto* para = dynamic_cast<ToEnemySkillWindow*>(p.get())) t->text = para->Text;
        t->text = engine::text::Localization::Get("猫スキル");
    }
    // The callback goes through a Ref and checks it, so a window already destroyed is not closed
    // again.
    engine::Ref<EnemySkillWindow> self(this);
    timer = std::make_unique<Countdown>(1.0f, [self] {
        if (EnemySkillWindow* w = self.get()) w->CloseWindow();
    });
    timer->Start(true);
}

void EnemySkillWindow::Update() {
    WindowBase::Update();
    if (timer) timer->Update();
}
