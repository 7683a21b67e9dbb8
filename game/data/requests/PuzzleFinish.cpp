/*
 * Registers PuzzleFinish so the record binding knows the finish answer.
 */
#include "game/data/requests/PuzzleFinish.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(PuzzleFinish);
