#pragma once
// Records and forward declarations the payments, VIP tickets and the exchange office operations name.
