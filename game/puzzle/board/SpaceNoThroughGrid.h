#pragma once
// A hole that holds nothing and lets nothing through.
#include "game/puzzle/board/Grid.h"

class SpaceNoThroughGrid : public Grid {};
