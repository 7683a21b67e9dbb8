/*
 * Registers the record that pairs a present's kind and id with its result.
 */
#include "game/meta/PresentReceiveData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(PresentReceiveData);
