#include "game/puzzle/NewPuzzleStageDatas.h"

void NewPuzzleStageDatas::ClearCacheFiles() {
    if (CacheFiles) CacheFiles->clear();
}
