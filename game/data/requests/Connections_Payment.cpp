// Spending currencies on the server and reporting store purchases: a cat for coins,
// heart refills, the shops' price lists, the receipts of store purchases and the refresh
// after them, VIP tickets, the personal sale and the exchange office.
#include "game/data/requests/Connections.h"
#include "game/data/requests/PlayerItem.h"
#include "game/data/requests/SchedulerData.h"
#include "game/data/requests/VipTicketUseData.h"
#include "game/data/store/DataManager.h"
#include "game/island/CharacterEquipListData.h"
#include "game/island/CharacterList.h"
#include "game/island/MapTimeManager.h"
#include "game/meta/LoginBonusData.h"
#include "game/meta/PaymentExchange.h"
#include "game/meta/TaskListData.h"
#include "game/services/PaymentBannerCredit.h"
#include "game/services/PaymentCreditPersonalData.h"
#include "game/services/PaymentData.h"
#include "game/services/PaymentListCreditData.h"
#include "game/services/PaymentListHeartAllData.h"

namespace {

DataManager* DM() { return DataManager::Instance(); }

template <class T>
DataManager::List<T> Rows(const ReceiveList<T>& list) {
    return list ? *list : DataManager::List<T>{};
}

void StoreUser(const std::shared_ptr<UserInfo>& user) { DM()->UpdateData<UserInfo>(ApiDefine::user_info, user); }

void AddUserInfo(ApiPackage& pac, NoParameterDel after = nullptr) {
    pac.AddAPI<UserInfo>(ApiDefine::user_info, [after](std::shared_ptr<UserInfo> user, bool isError) {
        if (isError) return;
        StoreUser(user);
        if (after) after();
    });
}

void AddCharacterList(ApiPackage& pac, NoParameterDel after = nullptr) {
    pac.AddAPI<CharacterList>(ApiDefine::character_list, [after](ReceiveList<CharacterList> list, bool isError) {
        if (isError) return;
        DM()->UpdateDataList<CharacterList>(ApiDefine::character_list, Rows<CharacterList>(list));
        if (after) after();
    });
}

void AddTaskList(ApiPackage& pac) {
    pac.AddAPI<TaskListData>(ApiDefine::task_list, [](ReceiveList<TaskListData> list, bool isError) {
        if (!isError) DM()->UpdateDataList<TaskListData>(ApiDefine::task_list, Rows<TaskListData>(list));
    });
}

// Stored, then split from no current main stage.
void AddStageList(ApiPackage& pac) {
    pac.AddAPI<StageList>(ApiDefine::stage_list, [](ReceiveList<StageList> list, bool isError) {
        if (isError) return;
        DM()->UpdateDataList<StageList>(ApiDefine::stage_list, Rows<StageList>(list));
        Connections::SplitStageList(list.get(), false);
    });
}

void AddScheduler(ApiPackage& pac) {
    pac.AddAPI<SchedulerData>(ApiDefine::scheduler, [](std::shared_ptr<SchedulerData> data, bool isError) {
        if (!isError) DM()->SetData<SchedulerData>(data);
    });
}

void AddBannerCredit(ApiPackage& pac) {
    pac.AddAPI<PaymentBannerCredit>(ApiDefine::payment_banner_credit,
                                    [](std::shared_ptr<PaymentBannerCredit> data, bool isError) {
                                        if (!isError) DM()->SetData<PaymentBannerCredit>(data);
                                    });
}

// The follow-up of an exchange purchase asks without a shop id: the server answers the
// catalogue of the shop just bought from.
void AddExchangeRefresh(ApiPackage& pac) {
    pac.AddAPI<PaymentExchange>(ApiDefine::payment_exchange, [](std::shared_ptr<PaymentExchange> data, bool isError) {
        if (!isError) DM()->SetData<PaymentExchange>(data);
    });
}

}  // namespace

// --- cat and hearts ---------------------------------------------------------------------

int Connections::RequestPaymentCharacter(int chara_id, CallbackReceiveOneData<bool> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<bool>(ApiDefine::payment_character, std::move(callback), ApiPackage::Params("chara_id", chara_id));
    AddCharacterList(*pac);
    AddTaskList(*pac);
    AddUserInfo(*pac);
    AddStageList(*pac);
    return CallAPI(pac);
}

int Connections::RequestPaymentHeartAll(CallbackReceiveOneData<bool> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<bool>(ApiDefine::payment_heart_all, std::move(callback));
    AddUserInfo(*pac);
    return CallAPI(pac);
}

int Connections::RequestPaymentHeartAll(int rest_heart_num, CallbackReceiveOneData<bool> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<bool>(ApiDefine::payment_heart_all, std::move(callback),
                      ApiPackage::Params("rest_heart_num", rest_heart_num));
    AddUserInfo(*pac);
    return CallAPI(pac);
}

int Connections::GetPaymentListHeartAll(CallbackReceiveList<PaymentListHeartAllData> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<PaymentListHeartAllData>(ApiDefine::payment_list_heart_all, std::move(callback));
    return CallAPI(pac);
}

// --- store purchases --------------------------------------------------------------------

int Connections::GetPaymentListCredit(CallbackReceiveList<PaymentListCreditData> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<PaymentListCreditData>(ApiDefine::payment_list_credit, std::move(callback));
    AddBannerCredit(*pac);
    return CallAPI(pac);
}

int Connections::GetPaymentListFiat(CallbackReceiveList<PaymentListCreditData> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<PaymentListCreditData>(ApiDefine::payment_list_item_fiat, std::move(callback));
    return CallAPI(pac);
}

int Connections::RequestPayment(const std::string& receipt, const std::string& signature,
                                CallbackReceiveOneData<PaymentData> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<PaymentData>(ApiDefine::payment_google, std::move(callback),
                             ApiPackage::Params("receipt", receipt, "signature", signature));
    return CallAPI(pac);
}

int Connections::RequestPayment(const std::string& receipt, CallbackReceiveOneData<PaymentData> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<PaymentData>(ApiDefine::payment_apple, std::move(callback), ApiPackage::Params("receipt", receipt));
    return CallAPI(pac);
}

int Connections::RequestPaymentItem(const std::string& receipt, const std::string& signature,
                                    CallbackReceiveOneData<PaymentData> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<PaymentData>(ApiDefine::payment_google_item, std::move(callback),
                             ApiPackage::Params("receipt", receipt, "signature", signature));
    return CallAPI(pac);
}

int Connections::RequestPaymentItem(const std::string& receipt, CallbackReceiveOneData<PaymentData> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<PaymentData>(ApiDefine::payment_apple_item, std::move(callback),
                             ApiPackage::Params("receipt", receipt));
    return CallAPI(pac);
}

int Connections::RequestPaymentUpdate(ObjKind kind, CallbackReceiveOneData<UserInfo> callback) {
    auto pac = std::make_shared<ApiPackage>();
    if (kind == ObjKind::KIND_CREDIT) {
        pac->AddAPI<PaymentListCreditData>(ApiDefine::payment_list_credit,
                                           [](ReceiveList<PaymentListCreditData> list, bool isError) {
                                               if (!isError)
                                                   DM()->SetDataList<PaymentListCreditData>(
                                                       Rows<PaymentListCreditData>(list));
                                           });
        AddBannerCredit(*pac);
    }
    AddScheduler(*pac);
    // The purchase manager stores the user record itself.
    pac->AddAPI<UserInfo>(ApiDefine::user_info, std::move(callback));
    return CallAPI(pac);
}

int Connections::GetPaymentCreditPersonal(CallbackReceiveOneData<PaymentCreditPersonalData> callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<PaymentCreditPersonalData>(ApiDefine::payment_credit_personal, std::move(callback));
    AddScheduler(*pac);
    return CallAPI(pac);
}

// --- VIP tickets ------------------------------------------------------------------------

int Connections::RequestVipTicketUse(int vip_ticket_id, NoParameterDel callback) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<VipTicketUseData>(
        ApiDefine::vip_ticket_use,
        [callback](ReceiveList<VipTicketUseData> list, bool isError) {
            if (isError) return;
            auto rows = Rows<VipTicketUseData>(list);
            DM()->SetDataList<VipTicketUseData>(rows);
            // The second package leaves after this one's handlers, so it finds the
            // login bonuses stored too.
            const bool withCat = !rows.empty() && rows.front() && rows.front()->is_character;
            Connections().RequestVipTicketUsePhase2(callback, withCat);
        },
        ApiPackage::Params("vip_ticket_id", vip_ticket_id));
    pac->AddAPI<LoginBonusData>(ApiDefine::login_bonus, [](ReceiveList<LoginBonusData> list, bool isError) {
        if (!isError) DM()->UpdateDataList<LoginBonusData>(ApiDefine::login_bonus, Rows<LoginBonusData>(list));
    });
    return CallAPI(pac);
}

int Connections::RequestVipTicketUsePhase2(NoParameterDel callback, bool isUpdateChara) {
    auto pac = std::make_shared<ApiPackage>();
    if (isUpdateChara) {
        AddCharacterList(*pac, [] {
            // The new cat's adventure times; outside the island there is no clock.
            if (MapTimeManager* clock = MapTimeManager::Instance.get()) clock->Update_AllTimeData();
        });
        AddTaskList(*pac);
        AddStageList(*pac);
    }
    AddUserInfo(*pac, [callback] {
        if (callback) callback();
    });
    return CallAPI(pac);
}

// --- exchange office --------------------------------------------------------------------

int Connections::PaymentExchangeList(int shop_id, CallbackReceiveOneData<PaymentExchange> CallBack) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<PaymentExchange>(ApiDefine::payment_exchange, std::move(CallBack),
                                 ApiPackage::Params("shop_id", shop_id));
    return CallAPI(pac);
}

int Connections::PaymentDressUpBuy(int item_id, CallbackReceiveOneData<bool> CallBack) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<bool>(ApiDefine::payment_item, std::move(CallBack), ApiPackage::Params("shop_item_id", item_id));
    AddExchangeRefresh(*pac);
    pac->AddAPI<CharacterEquipListData>(ApiDefine::character_equip_list,
                                        [](ReceiveList<CharacterEquipListData> list, bool isError) {
                                            if (!isError)
                                                DM()->SetDataList<CharacterEquipListData>(
                                                    Rows<CharacterEquipListData>(list));
                                        });
    AddUserInfo(*pac);
    return CallAPI(pac);
}

int Connections::PaymentExchangeItemBuy(int item_id, int num, CallbackReceiveOneData<bool> CallBack) {
    auto pac = std::make_shared<ApiPackage>();
    pac->AddAPI<bool>(ApiDefine::payment_item, std::move(CallBack),
                      ApiPackage::Params("shop_item_id", item_id, "num", num));
    pac->AddAPI<PlayerItem>(ApiDefine::item_list, [](ReceiveList<PlayerItem> list, bool isError) {
        if (!isError) DM()->SetDataList<PlayerItem>(Rows<PlayerItem>(list));
    });
    AddExchangeRefresh(*pac);
    AddUserInfo(*pac);
    return CallAPI(pac);
}
