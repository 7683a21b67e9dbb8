/*
 * Fills one result row with a label and a score in decimal, skipping an unset text.
 */
#include "game/puzzle_view/hud/StageScoreMenuItem.h"

#include "engine/ui/Text.h"

LUMORA_REGISTER(StageScoreMenuItem);

void StageScoreMenuItem::SetUp(const std::string& fName, int score) {
    if (engine::Text* t = myLbl_FieldName.get()) t->text = fName;
    if (engine::Text* t = myLbl_Score.get()) t->text = std::to_string(score);
}
