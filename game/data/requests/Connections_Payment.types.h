#pragma once
// Records and forward declarations the payments, VIP tickets and the exchange office operations name.
#include "game/data/requests/ObjKind.h"

class PaymentCreditPersonalData;
class PaymentData;
class PaymentExchange;
class PaymentListCreditData;
class PaymentListHeartAllData;
