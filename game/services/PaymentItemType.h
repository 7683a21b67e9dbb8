#pragma once
// Which price list a shop sells from: the normal shops, or the one row of a personal sale.
enum class PaymentItemType : int { publicItem = 0, PersonalItem = 1 };
