/*
 * Registers the image form of the bundle-sprite swap, whose behaviour comes entirely from
 * LoadABSpriteTo.
 */
#include "game/data/assets/LoadABSpriteToImage.h"

LUMORA_REGISTER(LoadABSpriteToImage);
