/*
 * Registers SpaceNoThroughGrid, a Grid with no members of its own.
 */
#include "game/puzzle/board/SpaceNoThroughGrid.h"

LUMORA_REGISTER(SpaceNoThroughGrid);
