/*
 * Switches two independent badge objects on or off, skipping one that is not set.
 */
#include "game/island/Map3DMood.h"

LUMORA_REGISTER(Map3DMood);

void Map3DMood::ShowTakeBatchi(bool isShow) {
    if (uiTakeBatch) uiTakeBatch->SetActive(isShow);
}

void Map3DMood::OnMoodBatchi(bool isShow) {
    if (uiMood) uiMood->SetActive(isShow);
}
