/*
 * Registers the sprite-renderer form of the bundle-sprite swap; LoadABSpriteTo does the work.
 */
#include "game/data/assets/LoadABSpriteToSprite.h"

LUMORA_REGISTER(LoadABSpriteToSprite);
