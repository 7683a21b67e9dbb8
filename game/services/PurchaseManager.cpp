/*
 * Prepares the platform store for a shop and holds the product list that results. Start opens
 * billing once; OpenSetting then runs a coroutine that fetches the price rows from the server,
 * starts billing again and asks the store for the products those rows name. Local data skips the
 * server request, and the development purchase mode stops before the store. The plugin answers
 * through callbacks that clear m_IsBusy, which the coroutines poll. The caller's callback receives
 * true when the shop can open and false when a step failed.
 */
#include "game/services/PurchaseManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/data/requests/Connections.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/services/PaymentListCreditData.h"

LUMORA_REGISTER(PurchaseManager);

namespace {

engine::Ref<PurchaseManager> g_instance;

std::string L(std::string_view japanese) { return engine::text::Localization::Get(japanese); }

std::string PublicKey() {
    BaseUIManager* ui = BaseUIManager::Instance();
    return ui ? ui->Setting.AndroidBase64RSA : std::string();
}

void Loading(bool show) {
    if (BaseUIManager* ui = BaseUIManager::Instance()) ui->ShowLoadingIcon(show, "");
}

// The shop's price rows replace the stored list; done(false) on an error answer.
void RequestPriceList(ObjKind kind, std::function<void(bool ok)> done) {
    auto store = [done](ReceiveList<PaymentListCreditData> rows, bool isError) {
        if (isError) {
            done(false);
            return;
        }
        // An answer without an error but also without rows leaves the stored list as it was and
        // still counts as success.
        if (rows) DataManager::Instance()->SetDataList<PaymentListCreditData>(*rows);
        done(true);
    };
    if (kind == ObjKind::KIND_ITEM) {
        engine::Log::Info("Buy Vip Ticket");
        Connections().GetPaymentListFiat(store);
    } else {
        engine::Log::Info("Buy Coin");
        Connections().GetPaymentListCredit(store);
    }
}

}  // namespace

// Creates the manager on first use, on an object that survives scene loads.
PurchaseManager* PurchaseManager::instance() {
    if (!g_instance) {
        engine::GameObject* go = engine::GameObject::Create("PurchasManager");
        engine::Object::DontDestroyOnLoad(go);
        g_instance = go->AddComponent<PurchaseManager>();
    }
    return g_instance.get();
}

void PurchaseManager::Start() {
    // The plugin's first start decides whether purchases are possible at all.
    started_ = true;
    billingStart();
}

void PurchaseManager::billingStart() {
    // Raised before the plugin call, so a callback that runs inside Start still leaves the flag
    // cleared.
    m_IsBusy = true;
    engine::Ref<PurchaseManager> self(this);
    platform::StorePlugin::Start(PublicKey(), [self](const platform::StoreResult& r) {
        if (self) self->initCallBack(r);
    });
}

// Keeps the whole result for SetupRoutine, which reads it once m_IsBusy has dropped. isInit is
// only ever set here, so a later failed start does not take it back.
void PurchaseManager::initCallBack(const platform::StoreResult& r) {
    m_InitResult = r;
    if (r.success) {
        isInit = true;
        engine::Log::Info("課金init処理成功しました");
    } else if (r.code == -3) {
        engine::Log::Info("課金処理サポートチェックでエラーが起きました");
    } else if (r.code == -2) {
        engine::Log::Info("既に別のAsync処理が動作しているため実行できません");
    } else if (r.code == -1) {
        engine::Log::Info(r.message == "instance already exists" ? "既にinitは完了しています" : "課金init処理失敗しました");
    } else {
        engine::Log::Info(r.message);
    }
    m_IsBusy = false;
}

// The coroutine reads ItemBuy and ItemType from the members, also after its waits, so they must
// not change until the callback has run.
void PurchaseManager::OpenSetting(ObjKind kind, BoolParameterDel callback, PaymentItemType type) {
    ItemBuy = kind;
    ItemType = type;
    StartCoroutine(SetupRoutine(std::move(callback)));
}

void PurchaseManager::ShowError(const std::string& text, BoolParameterDel callback) {
    // Handed to the dialog, and called directly when no dialog opens; an empty callback is
    // accepted.
    auto fail = [callback] {
        if (callback) callback(false);
    };
    BaseUIManager* ui = BaseUIManager::Instance();
    TextWindow* w = ui ? ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
                             L("エラー"), text, TextWindowType::ButtonOK, NoParameterDel(), NoParameterDel(fail)))
                       : nullptr;
    // A dialog that cannot open must not leave the caller waiting.
    if (!w) fail();
}

engine::Routine PurchaseManager::SetupRoutine(BoolParameterDel callback) {
    // Also taken when the first billing start has not answered yet, since isInit is set by its
    // callback.
    if (!isInit) {
        ShowError(L("Googleアカウントに ログイン出来ていません"), callback);
        Loading(false);
        co_return;
    }
    Loading(true);
    DataManager* data = DataManager::Instance();
    // With local data the price rows already stored are used as they are.
    if (!data->IsUseLocalData()) {
        // Shared with the reply's lambda, so the flags exist for as long as either side needs
        // them.
        auto flags = std::make_shared<Flags>();
        if (ItemBuy == ObjKind::KIND_CREDIT && ItemType == PaymentItemType::PersonalItem) {
            engine::Log::Info("Buy Coin");
            // The personal sale's row comes with the login chain's records.
            engine::Log::Error("No Data!");
            if (callback) callback(false);
            co_return;
        }
        RequestPriceList(ItemBuy, [flags](bool ok) {
            // isBack marks a failed request; it is set before isFinish because the loop below
            // waits on isFinish alone.
            flags->isBack = !ok;
            flags->isFinish = true;
            if (ok) Loading(true);
        });
        while (!flags->isFinish) co_await engine::WaitForSeconds(0.1f);
        if (flags->isBack) {
            if (callback) callback(false);
            co_return;
        }
        co_await engine::EndOfFrame{};
    }
    BaseUIManager* ui = BaseUIManager::Instance();
    // The store is not asked in this mode, so m_ProductList stays as it was.
    if (ui && ui->IsDevPurchase()) {
        Loading(false);
        if (callback) callback(true);
        co_return;
    }

    billingStart();
    while (m_IsBusy) co_await engine::WaitForSeconds(0.1f);
    // Billing was already started in Start, so a repeat that reports "instance already exists" is
    // as good as a success. Code -1 with that message goes on; code -1 with another message, or -2
    // or -3, ends in the error dialog.
    if (!m_InitResult.success && m_InitResult.message != "instance already exists") {
        ShowError(L("初期化に失敗しました") + "\nCode: " + std::to_string(m_InitResult.code), callback);
        Loading(false);
        engine::Log::Error("billing start failed: " + std::to_string(m_InitResult.code));
        co_return;
    }
    engine::Log::Info(std::string("UnReflectionFlag:") + (m_InitResult.unReflectionFlag ? "True" : "False"));
    co_await RequestProductList(std::move(callback));
}

engine::Routine PurchaseManager::RequestProductList(BoolParameterDel callback) {
    engine::Log::Info("Request Product ID");
    Loading(true);
    std::vector<std::string> ids;
    DataManager* data = DataManager::Instance();
    if (data->IsListExist<PaymentListCreditData>()) {
        // Coin and VIP ticket rows use the same record type. For KIND_CREDIT this is true and rows
        // with is_credit set are taken; for another kind, the rows without it.
        const bool coins = ItemBuy == ObjKind::KIND_CREDIT;
        // Held in a variable: the store hands out a fresh list that must outlive the loop.
        const auto rows = data->GetDataList<PaymentListCreditData>();
        for (const auto& row : *rows)
            if (row && row->is_credit == coins) ids.push_back(row->product_id);
    }
    engine::Log::Info("Finish Make List");
    m_IsBusy = true;
    // Shared with the callback, which fills it in before clearing m_IsBusy, so the code after the
    // wait sees the finished result.
    auto result = std::make_shared<platform::StoreResult>();
    engine::Ref<PurchaseManager> self(this);
    platform::StorePlugin::GetProductList(
        ids, [self, result](const platform::StoreResult& r, const std::vector<platform::StoreProduct>& products) {
            *result = r;
            if (!self) return;
            // A failed request keeps the products of the last successful one.
            if (r.success) self->m_ProductList = products;
            self->m_IsBusy = false;
        });
    while (m_IsBusy) co_await engine::NextFrame{};
    engine::Log::Info(std::string("IsSuccess() : ") + (result->success ? "True" : "False"));
    if (result->success) {
        Loading(false);
        if (callback) callback(true);
        co_return;
    }
    engine::Log::Error("product list failed: " + std::to_string(result->code));
    // The caller hears false through the dialog's delegate, or at once if the dialog can't open,
    // so callback is not called here directly.
    ShowError(L("購入リストの取得に失敗しました") + "\nCode: " + std::to_string(result->code), callback);
    Loading(false);
}
