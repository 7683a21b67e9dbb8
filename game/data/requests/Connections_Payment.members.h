// Connections members: payments, VIP tickets and the exchange office. Included inside the class body of Connections.
#pragma once
// None of these returns to the title on failure; typed callbacks get null or false with
// the error flag.

// Buys a cat for coins; callback gets the answered bool before the cat, task, user and
// stage lists of the same answer are stored.
int RequestPaymentCharacter(int chara_id, CallbackReceiveOneData<bool> callback);
// Refills the hearts for coins; the form with rest_heart_num prices it for that many
// hearts left.
int RequestPaymentHeartAll(CallbackReceiveOneData<bool> callback);
int RequestPaymentHeartAll(int rest_heart_num, CallbackReceiveOneData<bool> callback);
int GetPaymentListHeartAll(CallbackReceiveList<PaymentListHeartAllData> callback);

// The coin shop's rows (the caller stores them) and its banner (stored here).
int GetPaymentListCredit(CallbackReceiveList<PaymentListCreditData> callback);
// The VIP-ticket shop's rows; the caller stores them.
int GetPaymentListFiat(CallbackReceiveList<PaymentListCreditData> callback);
// Reports a store purchase of coins: the store's receipt and its signature as handed
// over; the second form is the other platform's receipt.
int RequestPayment(const std::string& receipt, const std::string& signature,
                   CallbackReceiveOneData<PaymentData> callback);
int RequestPayment(const std::string& receipt, CallbackReceiveOneData<PaymentData> callback);
// The same for a VIP ticket; the answer names the ticket (obj_kind 210, obj_id).
int RequestPaymentItem(const std::string& receipt, const std::string& signature,
                       CallbackReceiveOneData<PaymentData> callback);
int RequestPaymentItem(const std::string& receipt, CallbackReceiveOneData<PaymentData> callback);
// The refresh after an accepted purchase of kind (120 coins adds the coin list and the
// banner); callback gets the user record, which the caller stores.
int RequestPaymentUpdate(ObjKind kind, CallbackReceiveOneData<UserInfo> callback);
int GetPaymentCreditPersonal(CallbackReceiveOneData<PaymentCreditPersonalData> callback);

// Uses a bought VIP ticket; a second package refreshes what its rewards changed, then
// callback (on success only).
int RequestVipTicketUse(int vip_ticket_id, NoParameterDel callback);

// The exchange office: a catalogue by shop id (the caller stores it), and the two
// purchases, which refresh the catalogue of the shop bought from.
int PaymentExchangeList(int shop_id, CallbackReceiveOneData<PaymentExchange> CallBack);
int PaymentDressUpBuy(int item_id, CallbackReceiveOneData<bool> CallBack);
int PaymentExchangeItemBuy(int item_id, int num, CallbackReceiveOneData<bool> CallBack);

private:
int RequestVipTicketUsePhase2(NoParameterDel callback, bool isUpdateChara);

public:
