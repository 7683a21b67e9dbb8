/*
 * Registers the corner component, whose alpha is read when a mask is built.
 */
#include "game/island/MapMaskObj.h"

LUMORA_REGISTER(MapMaskObj);
