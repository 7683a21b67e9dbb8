#pragma once
// On a sprite renderer of a template: its bundle sprite while bundles are in use.
#include "engine/render/SpriteRenderer.h"
#include "game/data/assets/LoadABSpriteTo.h"

class LoadABSpriteToSprite : public LoadABSpriteTo<engine::SpriteRenderer> {};
