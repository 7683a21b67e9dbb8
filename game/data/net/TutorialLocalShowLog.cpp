/*
 * Records an id and saves it at once, so a repeated call returns false.
 */
#include "game/data/net/TutorialLocalShowLog.h"

bool TutorialLocalShowLog::CheckAndDataSave(int id) {
    if (!IsFirst(id)) return false;
    Add(id);
    Save();
    return true;
}
