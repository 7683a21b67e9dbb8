#pragma once
// An ordinary playing cell.
#include "game/puzzle/board/Grid.h"

class NormalGrid : public Grid {};
