/*
 * Registers the class; its rules are all in the header.
 */
#include "game/puzzle/pieces/SpaceNoThrough.h"


LUMORA_REGISTER(SpaceNoThrough);
