/*
 * Registers SpaceThroughGrid, a Grid with no members of its own.
 */
#include "game/puzzle/board/SpaceThroughGrid.h"

LUMORA_REGISTER(SpaceThroughGrid);
