/*
 * Shows one of a star's two objects at a time and remembers which.
 */
#include "game/puzzle_view/hud/HMUIStar.h"

#include "engine/core/GameObject.h"

LUMORA_REGISTER(HMUIStar);

void HMUIStar::Set(bool isOn) {
    isOn_ = isOn;
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}
