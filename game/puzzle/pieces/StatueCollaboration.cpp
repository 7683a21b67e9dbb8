#include "game/puzzle/pieces/StatueCollaboration.h"

#include "engine/anim/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

// Its record kind and object name follow its codes (501 to 524); the pictures come from
// its own template.
LUMORA_REGISTER(StatueCollaboration);
