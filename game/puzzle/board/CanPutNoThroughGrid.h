#pragma once
// A cell that keeps the piece placed there at the start: nothing falls into or out of it.
#include "game/puzzle/board/Grid.h"

class CanPutNoThroughGrid : public Grid {};
