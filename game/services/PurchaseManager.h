#pragma once
// The purchase flow's manager; exists from the first scene on (the store plugin sends
// its answers to its object, "PurchasManager"). Here: the shop set-up that decides
// whether a shop window may open.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/data/requests/ObjKind.h"
#include "game/framework/boot/Delegates.h"
#include "game/services/PaymentItemType.h"
#include "platform/store/StorePlugin.h"

#include <string>
#include <vector>

class PurchaseManager : public engine::Behaviour {
public:
    static PurchaseManager* instance();

    ObjKind ItemBuy = ObjKind::KIND_CREDIT;
    PaymentItemType ItemType = PaymentItemType::publicItem;
    // The store plugin's first start succeeded.
    bool isInit = false;

    // Prepares the shop for kind (120 coins, 210 VIP tickets): callback(true) when its
    // window may open, callback(false) when it must not (an error dialog has been shown
    // and closed first where the store is at fault).
    void OpenSetting(ObjKind kind, BoolParameterDel callback, PaymentItemType type);

    // The store's answers of the current set-up (tests read them).
    const platform::StoreResult& InitResult() const { return m_InitResult; }
    const std::vector<platform::StoreProduct>& ProductList() const { return m_ProductList; }

    void Start() override;

private:
    struct Flags {
        bool isFinish = false;
        bool isBack = false;
    };
    engine::Routine SetupRoutine(BoolParameterDel callback);
    engine::Routine RequestProductList(BoolParameterDel callback);
    // The error dialog; callback(false) once it has closed (at once when it cannot open).
    void ShowError(const std::string& text, BoolParameterDel callback);
    void billingStart();
    void initCallBack(const platform::StoreResult& r);

    platform::StoreResult m_InitResult;
    std::vector<platform::StoreProduct> m_ProductList;
    bool m_IsBusy = false;
    bool started_ = false;
};
