// Spending currencies on the server and reporting store purchases: a cat for coins,
// heart refills, the shops' price lists, the receipts of store purchases and the refresh
// after them, VIP tickets, the personal sale and the exchange office.
#include "game/data/requests/Connections.h"
#include "game/data/requests/ConnectionsStore.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/SchedulerData.h"
#include "game/data/requests/VipTicketUseData.h"
#include "game/data/store/DataManager.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/CharacterList.h"
#include "game/meta/LoginBonusData.h"
#include "game/meta/PaymentExchange.h"
#include "game/meta/TaskListData.h"
#include "game/services/PaymentBannerCredit.h"
#include "game/services/PaymentCreditPersonalData.h"
#include "game/services/PaymentData.h"
#include "game/services/PaymentListCreditData.h"
#include "game/services/PaymentListHeartAllData.h"

using namespace connections;

namespace {

// The follow-up of an exchange purchase asks without a shop id: the server answers the
// catalogue of the shop just bought from.
void AddExchangeRefresh(ApiPackage& pac) {
    // Belongs after payment_item in the same package, because without a shop id it is the purchase
    // before it that tells the server which shop is meant. PaymentExchangeList is the form that
    // names the shop.
    pac.AddAPI<PaymentExchange>(ApiDefine::payment_exchange, SetOne<PaymentExchange>());
}

}  // namespace

// --- cat and hearts ---------------------------------------------------------------------

int Connections::RequestPaymentCharacter(int chara_id, CallbackReceiveOneData<bool> callback) {
    // The refresh commands travel with the purchase and are sent whether or not it is accepted, so
    // callback alone tells the outcome. StoreCats gets false here, without the map clock update
    // that RequestVipTicketUsePhase2 asks for with true.
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::payment_character, std::move(callback), ApiPackage::Params("chara_id", chara_id));
    pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCats(false));
    pac->AddAPI<TaskListData>(ApiDefine::task_list, UpdateList<TaskListData>(ApiDefine::task_list));
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    pac->AddAPI<StageList>(ApiDefine::stage_list, StoreStages(false));
    return CallAPI(pac);
}

// The user record is stored after callback has run. Inside callback DataManager still has the
// record from before the refill, so hearts and coins should be read later.
int Connections::RequestPaymentHeartAll(CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::payment_heart_all, std::move(callback));
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    return CallAPI(pac);
}

// rest_heart_num is sent as given: with 2 hearts left the command carries rest_heart_num 2.
// Otherwise it works like the form above, with the same order of callback and user record.
int Connections::RequestPaymentHeartAll(int rest_heart_num, CallbackReceiveOneData<bool> callback) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::payment_heart_all, std::move(callback),
                      ApiPackage::Params("rest_heart_num", rest_heart_num));
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    return CallAPI(pac);
}

// The rows go only to callback; nothing is kept in DataManager here.
int Connections::GetPaymentListHeartAll(CallbackReceiveList<PaymentListHeartAllData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<PaymentListHeartAllData>(ApiDefine::payment_list_heart_all, std::move(callback));
    return CallAPI(pac);
}

// --- store purchases --------------------------------------------------------------------

int Connections::GetPaymentListCredit(CallbackReceiveList<PaymentListCreditData> callback) {
    // The rows come first and the banner second, so the banner in DataManager may still be the
    // previous one while callback runs.
    auto pac = NewPackage();
    pac->AddAPI<PaymentListCreditData>(ApiDefine::payment_list_credit, std::move(callback));
    pac->AddAPI<PaymentBannerCredit>(ApiDefine::payment_banner_credit, SetOne<PaymentBannerCredit>());
    return CallAPI(pac);
}

// Uses the same row type as the coin shop, so the type does not tell the two lists apart; the
// caller has to remember which one it asked for.
int Connections::GetPaymentListFiat(CallbackReceiveList<PaymentListCreditData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<PaymentListCreditData>(ApiDefine::payment_list_item_fiat, std::move(callback));
    return CallAPI(pac);
}

// The number of strings picks the platform: receipt and signature go to payment_google, a receipt
// alone to payment_apple. Google Play signs the exact purchase text, so receipt must be passed on
// unchanged; JSON that was parsed and written again might no longer match its signature. No
// refresh is included, RequestPaymentUpdate does that in its own package.
int Connections::RequestPayment(const std::string& receipt, const std::string& signature,
                                CallbackReceiveOneData<PaymentData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<PaymentData>(ApiDefine::payment_google, std::move(callback),
                             ApiPackage::Params("receipt", receipt, "signature", signature));
    return CallAPI(pac);
}

// An App Store receipt carries its signature inside, which is why there is no second string here.
int Connections::RequestPayment(const std::string& receipt, CallbackReceiveOneData<PaymentData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<PaymentData>(ApiDefine::payment_apple, std::move(callback), ApiPackage::Params("receipt", receipt));
    return CallAPI(pac);
}

// Same parameters as the coin form, so only the command tells the server that a ticket was bought.
// Calling RequestPayment with a ticket's receipt would compile just as well and report it as
// coins.
int Connections::RequestPaymentItem(const std::string& receipt, const std::string& signature,
                                    CallbackReceiveOneData<PaymentData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<PaymentData>(ApiDefine::payment_google_item, std::move(callback),
                             ApiPackage::Params("receipt", receipt, "signature", signature));
    return CallAPI(pac);
}

// The one-string form again stands for Apple, here with the ticket command.
int Connections::RequestPaymentItem(const std::string& receipt, CallbackReceiveOneData<PaymentData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<PaymentData>(ApiDefine::payment_apple_item, std::move(callback),
                             ApiPackage::Params("receipt", receipt));
    return CallAPI(pac);
}

// A coin purchase sends four commands, any other kind just the scheduler and the user record.
// user_info stays last so that callback finds the refreshed lists and the scheduler already
// stored.
int Connections::RequestPaymentUpdate(ObjKind kind, CallbackReceiveOneData<UserInfo> callback) {
    auto pac = NewPackage();
    if (kind == ObjKind::KIND_CREDIT) {
        // Unlike GetPaymentListCredit, this stores the coin rows itself, since the caller's
        // callback receives only the user record.
        pac->AddAPI<PaymentListCreditData>(ApiDefine::payment_list_credit, SetList<PaymentListCreditData>());
        pac->AddAPI<PaymentBannerCredit>(ApiDefine::payment_banner_credit, SetOne<PaymentBannerCredit>());
    }
    pac->AddAPI<SchedulerData>(ApiDefine::scheduler, SetOne<SchedulerData>());
    // The purchase manager stores the user record itself.
    pac->AddAPI<UserInfo>(ApiDefine::user_info, std::move(callback));
    return CallAPI(pac);
}

// The sale goes to callback unstored, whereas login phase 4 stores it. The scheduler is stored
// after callback has run, so callback still sees the earlier one.
int Connections::GetPaymentCreditPersonal(CallbackReceiveOneData<PaymentCreditPersonalData> callback) {
    auto pac = NewPackage();
    pac->AddAPI<PaymentCreditPersonalData>(ApiDefine::payment_credit_personal, std::move(callback));
    pac->AddAPI<SchedulerData>(ApiDefine::scheduler, SetOne<SchedulerData>());
    return CallAPI(pac);
}

// --- VIP tickets ------------------------------------------------------------------------

int Connections::RequestVipTicketUse(int vip_ticket_id, NoParameterDel callback) {
    // Runs in two packages: the first uses the ticket and brings its rewards and the login
    // bonuses, the second fetches what those rewards changed. callback is handed on to the second
    // and runs at its end.
    auto pac = NewPackage();
    pac->AddAPI<VipTicketUseData>(
        ApiDefine::vip_ticket_use,
        [callback](ReceiveList<VipTicketUseData> list, bool isError) {
            // Ends the sequence: no second package is sent and callback is not called, so the
            // caller gets no word of the failure through it.
            if (isError) return;
            auto rows = Rows<VipTicketUseData>(list);
            DM()->SetDataList<VipTicketUseData>(rows);
            // The second package leaves after this one's handlers, so it finds the
            // login bonuses stored too.
            const bool withCat = !rows.empty() && rows.front() && rows.front()->is_character;
            // Only the first reward row decides about the cat. If its is_character is set, the cat
            // lists are refreshed; an empty answer or a null first row counts as no cat.
            Connections().RequestVipTicketUsePhase2(callback, withCat);
        },
        ApiPackage::Params("vip_ticket_id", vip_ticket_id));
    pac->AddAPI<LoginBonusData>(ApiDefine::login_bonus, UpdateList<LoginBonusData>(ApiDefine::login_bonus));
    return CallAPI(pac);
}

// With isUpdateChara four commands go out, without it user_info alone. callback hangs on the user
// record, the last command, so the handlers for cats, tasks and stages have run before it.
int Connections::RequestVipTicketUsePhase2(NoParameterDel callback, bool isUpdateChara) {
    auto pac = NewPackage();
    if (isUpdateChara) {
        // The new cat has adventure times: the map clock is recomputed.
        pac->AddAPI<CharacterList>(ApiDefine::character_list, StoreCats(true));
        // A new cat changes more than the cat list; RequestPaymentCharacter refreshes the tasks
        // and stages after a purchase in the same way.
        pac->AddAPI<TaskListData>(ApiDefine::task_list, UpdateList<TaskListData>(ApiDefine::task_list));
        pac->AddAPI<StageList>(ApiDefine::stage_list, StoreStages(false));
    }
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser(callback));
    return CallAPI(pac);
}

// --- exchange office --------------------------------------------------------------------

int Connections::PaymentExchangeList(int shop_id, CallbackReceiveOneData<PaymentExchange> CallBack) {
    // Names the shop explicitly, which the first look at a catalogue needs since no purchase
    // precedes it.
    auto pac = NewPackage();
    pac->AddAPI<PaymentExchange>(ApiDefine::payment_exchange, std::move(CallBack),
                                 ApiPackage::Params("shop_id", shop_id));
    return CallAPI(pac);
}

// item_id goes out as shop_item_id, with no amount. CallBack gets the result before the new
// catalogue, equipment and user record are stored, so a window should not redraw from DataManager
// inside it.
int Connections::PaymentDressUpBuy(int item_id, CallbackReceiveOneData<bool> CallBack) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::payment_item, std::move(CallBack), ApiPackage::Params("shop_item_id", item_id));
    AddExchangeRefresh(*pac);
    pac->AddAPI<CharacterEquipListData>(ApiDefine::character_equip_list, SetList<CharacterEquipListData>());
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    return CallAPI(pac);
}

// Shares payment_item with PaymentDressUpBuy but adds the amount: item_id 15 and num 3 go out as
// shop_item_id 15, num 3. What it refreshes is the item list, not the equipment.
int Connections::PaymentExchangeItemBuy(int item_id, int num, CallbackReceiveOneData<bool> CallBack) {
    auto pac = NewPackage();
    pac->AddAPI<bool>(ApiDefine::payment_item, std::move(CallBack),
                      ApiPackage::Params("shop_item_id", item_id, "num", num));
    // Placed after payment_item so that the list is asked for once the purchase has been made;
    // ahead of it, the answer could still show the old amounts.
    pac->AddAPI<PlayerItem>(ApiDefine::item_list, SetList<PlayerItem>());
    AddExchangeRefresh(*pac);
    pac->AddAPI<UserInfo>(ApiDefine::user_info, StoreUser());
    return CallAPI(pac);
}
