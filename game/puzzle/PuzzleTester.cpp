#include "game/puzzle/PuzzleTester.h"

#include "engine/core/Reflection.h"

LUMORA_REGISTER(PuzzleTester);
