/*
 * Makes the clip event receiver available to templates as a component.
 */
#include "game/puzzle_view/effects/AniEvent.h"

LUMORA_REGISTER(AniEvent);
