/*
 * Adds a sound-playing click listener at start, if the object has a button.
 */
#include "game/framework/util/ButtonSEPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

LUMORA_REGISTER(ButtonSEPlayer);

void ButtonSEPlayer::Start() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) return;
    // The listener can outlive this component, so each click checks the reference first.
    engine::Ref<ButtonSEPlayer> self(this);
    button->onClick.AddListener([self] {
        if (ButtonSEPlayer* p = self.get())
            if (SoundManager* sm = SoundManager::Instance()) sm->PlaySE(p->se, true);
    });
}
