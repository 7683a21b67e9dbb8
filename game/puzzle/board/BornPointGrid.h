#pragma once
// A spawn cell above a column: new pieces appear here and fall out of it.
#include "game/puzzle/board/Grid.h"

class BornPointGrid : public Grid {
public:
    // The cell below has just been left: spawn at once.
    void OnBelowGridPieceFall() override;
};
