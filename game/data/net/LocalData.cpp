#include "game/data/net/LocalData.h"

#include "engine/storage/Prefs.h"

bool LocalData::IsUserCreated() { return !engine::Prefs::GetString("userId", "").empty(); }

bool LocalData::IsDoAllTutorial() { return engine::Prefs::GetInt(key + ALL_TUTORIAL, 0) != 0; }

void LocalData::SetIsDoAllTutorial(bool value) {
    engine::Prefs::SetInt(key + ALL_TUTORIAL, value ? 1 : 0);
    engine::Prefs::Save();
}
