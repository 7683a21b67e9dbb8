/*
 * Registers the class; its rules are all in the header.
 */
#include "game/puzzle/pieces/SpaceThrough.h"


LUMORA_REGISTER(SpaceThrough);
