/*
 * Registers the marker component so that the engine knows its type.
 */
#include "game/island/dress/Live2DChara.h"

LUMORA_REGISTER(Live2DChara);
