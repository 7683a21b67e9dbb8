/*
 * Registers the mood component whose mood change does nothing.
 */
#include "game/island/EmptyMood.h"

LUMORA_REGISTER(EmptyMood);
