#pragma once
// A hole that pieces fall through.
#include "game/puzzle/board/Grid.h"

class SpaceThroughGrid : public Grid {};
