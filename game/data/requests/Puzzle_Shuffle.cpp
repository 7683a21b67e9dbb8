/*
 * Registers Puzzle_Shuffle, the shuffle answer, with the record binding.
 */
#include "game/data/requests/Puzzle_Shuffle.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(Puzzle_Shuffle);
