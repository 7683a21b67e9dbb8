/*
 * Registers a window whose only action is to close itself.
 */
#include "game/meta/MapTaskRuleWindow.h"

LUMORA_REGISTER(MapTaskRuleWindow);

void MapTaskRuleWindow::OnClick_Close() { CloseWindow(); }
