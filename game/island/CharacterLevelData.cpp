/*
 * Looks the description up once, at construction, in the localisation table.
 */
#include "game/island/CharacterLevelData.h"

#include "engine/text/Localization.h"

CharacterLevelData::CharacterLevelData() : Description(engine::text::Localization::Get("キャラクター レベルアプ データ")) {}
