/*
 * Registers the cell class, whose behaviour comes entirely from Grid.
 */
#include "game/puzzle/board/CanPutNoThroughGrid.h"

LUMORA_REGISTER(CanPutNoThroughGrid);
