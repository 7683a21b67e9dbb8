/*
 * Applies LUMORA_REGISTER to NormalGrid, which inherits all its behaviour from Grid.
 */
#include "game/puzzle/board/NormalGrid.h"

LUMORA_REGISTER(NormalGrid);
