#pragma once
// A normal cell that is a key's goal.
#include "game/puzzle/board/NormalGrid.h"

class KeyHoleGrid : public NormalGrid {};
