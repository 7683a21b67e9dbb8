/*
 * Registers the window class and closes the window through its click handler.
 */
#include "game/meta/MapVipWindow.h"

LUMORA_REGISTER(MapVipWindow);

void MapVipWindow::OnClick_Close() { CloseWindow(); }
