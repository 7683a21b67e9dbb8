#pragma once
// On a UI image of a template: its bundle sprite while bundles are in use.
#include "engine/ui/Image.h"
#include "game/data/assets/LoadABSpriteTo.h"

class LoadABSpriteToImage : public LoadABSpriteTo<engine::Image> {};
