/*
 * Applies LUMORA_REGISTER to KeyHoleGrid, which inherits all its behaviour from NormalGrid.
 */
#include "game/puzzle/board/KeyHoleGrid.h"

LUMORA_REGISTER(KeyHoleGrid);
