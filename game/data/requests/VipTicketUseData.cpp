/*
 * Registers VipTicketUseData, the ticket reward row, with the record binding.
 */
#include "game/data/requests/VipTicketUseData.h"

#include "game/data/store/RecordBinding.h"

LUMORA_REGISTER_RECORD(VipTicketUseData);
