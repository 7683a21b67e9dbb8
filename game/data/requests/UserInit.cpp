/*
 * Registers UserInit, the new account answer, with the record binding.
 */
#include "game/data/requests/UserInit.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(UserInit);
