/*
 * Shows one dress sale with a live preview on a cat and lets the player buy it. Opening the window
 * checks cat and funds and gives the single OK button one action: buy, get the cat, earn points or
 * buy coins. PressOK runs the action held in action_ at that moment. The preview changes the
 * shared display, so closing the window rebuilds the dress data from the store. Work that must
 * follow the close is left in param->OnCloseAniEnd or catBuyDel beforehand.
 */
#include "game/island/dress/DressUpConfirmWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/text/NumberFormat.h"
#include "game/data/assets/AssetLoader.h"
#include "game/data/assets/ResourcesLoader.h"
#include "game/data/master/MasterCopyright.h"
#include "game/data/master/TutorialWindowMaster.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/DataManager.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextWindow.h"
#include "game/framework/ui/ToTextWindowPara.h"
#include "game/framework/ui/params/ToCatDetailWindowPara.h"
#include "game/framework/ui/params/ToEquipPupopWindowPara.h"
#include "game/island/CharacterEquipData.h"
#include "game/island/CharacterList.h"
#include "game/island/dress/CharaDressedManager.h"
#include "game/island/dress/Live2DCharaManager.h"
#include "game/meta/MapCatDetailWindow.h"
#include "game/meta/MapEquipPupopWindow.h"

LUMORA_REGISTER(DressUpConfirmWindow);

namespace {

std::string L(std::string_view japanese) { return engine::text::Localization::Get(japanese); }

// Title and text are translated here, so callers pass the Japanese source text and not a
// translated string. Nothing opens without a UI manager.
void OpenTextWindow(const std::string& title, const std::string& text, NoParameterDel onOK) {
    if (BaseUIManager* ui = BaseUIManager::Instance())
        ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(L(title), L(text), TextWindowType::ButtonOK, std::move(onOK)));
}

}  // namespace

// The names are untranslated keys, so users pass them through L(). The table is built on the first
// call and lives until exit, which keeps the returned reference valid; DressItem uses it too.
const std::map<EquipmentKind, std::string>& DressUpConfirmWindow::EquipmentNameTable() {
    static const std::map<EquipmentKind, std::string> table = {
        {EquipmentKind::Head, "頭"},     {EquipmentKind::Face, "顔"},         {EquipmentKind::Neck, "首"},
        {EquipmentKind::Body, "胸"},     {EquipmentKind::Back, "背面"},       {EquipmentKind::Front, "前面"},
        {EquipmentKind::Costume, "全身衣装"}, {EquipmentKind::BackGround, "壁紙"}};
    return table;
}

// Gives the balance that matches the sale's payment type: exchange points are the user's medal,
// and paid_free_coin reads coin. Without user data or for another type it is 0.
int DressUpConfirmWindow::GetPay(PaymentType type) {
    DataManager* dm = DataManager::Instance();
    const auto user = dm && dm->IsDataExist<UserInfo>() ? dm->GetData<UserInfo>() : nullptr;
    if (!user) return 0;
    switch (type) {
        case PaymentType::paid_coin: return user->paid_coin;
        case PaymentType::free_coin: return user->free_coin;
        case PaymentType::paid_free_coin: return user->coin;
        case PaymentType::exchange_pt: return user->medal;
    }
    return 0;
}

// Label and action change together so the button does what it says. Old listeners are removed
// first; otherwise a second call would make one press run PressOK twice.
void DressUpConfirmWindow::SetAction(Action a, const std::string& label) {
    action_ = a;
    if (txtButton) txtButton->text = L(label);
    if (auto* b = buttonOK.get()) {
        b->onClick.RemoveAllListeners();
        engine::Ref<DressUpConfirmWindow> self(this);
        b->onClick.AddListener([self] {
            if (self) self->PressOK();
        });
    }
}

void DressUpConfirmWindow::PressOK() {
    // Presses during the open or close animation are dropped, so a quick second tap cannot start
    // the action again while the window closes.
    if (isInAni()) return;
    const auto data = param ? param->data : nullptr;
    BaseUIManager* ui = BaseUIManager::Instance();
    switch (action_) {
        case Action::Buy: OnClickDressBuyCall(); break;
        case Action::TutorialWarning: OnClickTutorialWarning(); break;
        case Action::OpenCatWindow: {
            const int cat = data && data->equipment ? data->equipment->master_id : 0;
            // Set before CloseWindow so that the cat window follows this one's close. The id is
            // captured by value, as the lambda can run when this window's data is gone.
            param->OnCloseAniEnd = [cat] {
                if (BaseUIManager* m = BaseUIManager::Instance())
                    m->Open<MapCatDetailWindow>(
                        std::make_shared<ToCatDetailWindowPara>(cat, false, ToCatDetailWindowPara::KindTable::CatInfo));
            };
            CloseWindow();
            break;
        }
        case Action::OpenHardMode:
            // The hard-mode window is not built yet: a notice names it.
            catBuyDel = [] { OpenTextWindow("ハードモード", "ハードモードで交換ポイントを集めよう", NoParameterDel{}); };
            CloseWindow();
            break;
        case Action::OpenCoinPurchase:
            if (ui) ui->OpenPurchaseWindow(ObjKind::KIND_CREDIT);
            CloseWindow();
            break;
        case Action::None: break;
    }
}

// Shows the balance before and after the purchase. With 300 held and a price of 500, after is -200
// and is drawn in red; exactly 0 keeps the normal brown. Payment types other than exchange points
// show the coin icon.
void DressUpConfirmWindow::SetPay(PaymentType type, int havePay, int price) {
    if (auto* go = exchangeBuyText.get()) go->SetActive(true);
    if (auto* icon = imgPayIcon.get())
        icon->sprite = ResourcesLoader::Instance()->GetSprite(
            type == PaymentType::exchange_pt ? "Images/Icons_ja/UI_Icon_pint" : "Images/Icons_ja/UI_Icon01_coin");
    const int after = havePay - price;
    if (txtHave) txtHave->text = engine::text::Format("{0:#,0}", havePay);
    if (txtAfter) {
        txtAfter->text = engine::text::Format("{0:#,0}", after);
        txtAfter->color = after < 0 ? engine::Color(0.85f, 0.15f, 0.15f, 1) : engine::Color(0.35f, 0.2f, 0.08f, 1);
    }
}

// Runs when the item can be worn by an owned cat or is not tied to one. Needs param->data, which
// OnOpenBeforeAni has checked.
void DressUpConfirmWindow::HaveCat() {
    const auto& data = param->data;
    const PaymentType type = data->Type();
    const int have = GetPay(type);
    const int price = data->CurrnetPrice();
    SetPay(type, have, price);
    if (IsHavePay(type, price)) {
        SetAction(Action::Buy, "買う");
        return;
    }
    // Reached only when funds fall short. The missing currency is named, and the button then leads
    // to where it can be got: hard mode for exchange points, the coin shop for the rest.
    if (txtShortage) {
        txtShortage->text = engine::text::Format(L("{0}が足りません"), ObjData::ObjNameFromObjData(data->CreatePaymentObj()));
        txtShortage->gameObject()->SetActive(true);
    }
    if (type == PaymentType::exchange_pt)
        SetAction(Action::OpenHardMode, "ハードモードへ");
    else
        SetAction(Action::OpenCoinPurchase, "コインを購入");
}

void DressUpConfirmWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    // Optional texts start hidden because the window may show another sale next time; the branches
    // below only switch on what applies.
    for (auto* t : {txtSlot.get(), txtShortage.get(), txtNoCat.get()})
        if (t) t->gameObject()->SetActive(false);
    if (auto* go = exchangeBuyText.get()) go->SetActive(false);
    param = ParameterAs<DressUpConfirmParam>();
    if (!param || !param->data || !param->data->equipment) {
        engine::Log::Error("DressUpConfirmWindow : the parameter is no DressUpConfirmParam");
        return;
    }
    const auto& data = param->data;
    const auto& equipment = *data->equipment;
    if (txtName) txtName->text = data->Name();
    if (txtEffect) {
        // The text is written even for a bonus of 0, but only a positive bonus makes it visible.
        txtEffect->text = engine::text::Format(L("スコア{0} アップ"), CharacterList::PercentOf(equipment.score_bonus));
        txtEffect->gameObject()->SetActive(equipment.score_bonus > 0);
    }
    // Funds are looked at only if the cat limit is met. An item for a cat not owned shows no
    // balance, and its button leads to that cat instead.
    if (!equipment.IsEquipmentCatLimit() || data->IsHaveCat()) {
        HaveCat();
    } else {
        if (txtNoCat) txtNoCat->gameObject()->SetActive(true);
        SetAction(Action::OpenCatWindow, "ねこを飼う");
    }
    const auto& names = EquipmentNameTable();
    if (auto slot = names.find(equipment.Kind()); slot != names.end() && txtSlot) {
        txtSlot->text = engine::text::Format(L("装着:{0}"), L(slot->second));
        txtSlot->gameObject()->SetActive(true);
    }
    // Seeing the item here is enough to mark it as seen; it need not be bought. Saving only on the
    // first view avoids a write on later ones.
    if (param->log && param->log->IsFirst(data->ID())) {
        param->log->Add(data->ID());
        param->log->Save();
    }
    SetupLive2DCat();
}

void DressUpConfirmWindow::SetupLive2DCat() {
    const auto& equipment = *param->data->equipment;
    // An item for every cat has master_id 0 and is previewed on cat 1.
    const int cat = equipment.master_id != 0 ? equipment.master_id : 1;
    Live2DCharaManager* display = Live2DCharaManager::Instance();
    if (display) {
        display->ResetCharaID();
        display->PlayAni(Live2DCharaManager::Ani_Cat_Idle, std::to_string(cat));
    }
    if (txtCopyright) txtCopyright->text = MasterCopyright::GetCopyright(equipment.copyright_id);
    // Only the previewed item's slot is filled; the other slots keep the defaults of
    // CharacterEquipData. No request is sent, so the preview does not change what the cat wears on
    // the server.
    CharacterEquipData wear;
    wear.master_id = cat;
    switch (equipment.Kind()) {
        case EquipmentKind::Head: wear.head_id = equipment.id; break;
        case EquipmentKind::Face: wear.face_id = equipment.id; break;
        case EquipmentKind::Neck: wear.neck_id = equipment.id; break;
        case EquipmentKind::Body: wear.body_id = equipment.id; break;
        case EquipmentKind::Back: wear.back_id = equipment.id; break;
        case EquipmentKind::Front: wear.front_id = equipment.id; break;
        case EquipmentKind::Costume: wear.costume_id = equipment.id; break;
        default:
            engine::Log::Error("MasterCharacterEquipment -> Equipment Kind not found" +
                               std::to_string(static_cast<int>(equipment.Kind())));
            break;
    }
    // Comes after PlayAni, which has named the cat that this set belongs to.
    if (display) display->ChangeDress(wear);
}

void DressUpConfirmWindow::OnClickDressBuyCall() {
    if (!param || !param->data) return;
    engine::Ref<DressUpConfirmWindow> self(this);
    // The sale and the callback are captured on their own because the reply may come after the
    // window is gone; only closing the window needs self.
    const auto data = param->data;
    NoParameterDel buyCallBack = param->buyCallBack;
    Connections().PaymentDressUpBuy(data->ID(), [self, data, buyCallBack](bool ok, bool isError) {
        if (isError) return;  // the request layer has shown its dialogs
        if (!ok) {
            // The window stays open behind the notice and closes when the player confirms it.
            OpenTextWindow("通信エラー", "購入に失敗しました", [self] {
                if (self) self->CloseWindow();
            });
            return;
        }
        const int cat = data->equipment ? data->equipment->master_id : 0;
        auto para = std::make_shared<ToEquipPupopWindowPara>(L("交換完了"), L("交換しました"), L("着せ替える"), data->ObjId(),
                                                             [cat] {
                                                                 if (BaseUIManager* m = BaseUIManager::Instance())
                                                                     m->Open<MapCatDetailWindow>(std::make_shared<ToCatDetailWindowPara>(
                                                                         cat, true, ToCatDetailWindowPara::KindTable::CatDressed));
                                                             },
                                                             "");
        // The purchase callback is tied to the popup's close, not this window's, so it waits until
        // the player has dismissed the result.
        para->OnCloseAniEnd = buyCallBack;
        if (BaseUIManager* ui = BaseUIManager::Instance()) ui->Open<MapEquipPupopWindow>(para);
        if (self) self->CloseWindow();
    });
}

void DressUpConfirmWindow::OnClickTutorialWarning() {
    DataManager* dm = DataManager::Instance();
    const auto row = dm && dm->IsListExist<TutorialWindowMaster>()
                         ? dm->GetDataFromList<TutorialWindowMaster>(
                               [](const TutorialWindowMaster& r) { return r.id == TUTORIAL_BUY_WARNING_ID; })
                         : nullptr;
    if (!row) {
        engine::Log::Error("交換所購入警告データがありません");
        return;
    }
    if (!row->isUseMask) {
        engine::Log::Error("交換所購入警告popupでは、textにのみ対応しています");
        return;
    }
    engine::Ref<DressUpConfirmWindow> self(this);
    // Only the first page is shown; a row without pages gives an empty text.
    const std::string text = row->page_content.empty() ? std::string() : row->page_content.front();
    // Confirming the notice does not buy: it turns the button into "買う", and the purchase needs
    // another press.
    OpenTextWindow(row->title, text, [self] {
        if (self) self->SetAction(Action::Buy, "買う");
    });
}

void DressUpConfirmWindow::OnCloseAniEnd() {
    // Read before the base call at the end, which may change the open and animation state.
    const bool closing = IsOpen() && IsInCloseAni();
    if (closing) {
        // Discards the preview by rebuilding the worn sets from the store and makes the display
        // reload its model.
        if (CharaDressedManager* dressed = CharaDressedManager::Instance()) dressed->ResetDressedData();
        if (AssetLoader* loader = AssetLoader::Instance()) loader->ClearResources(AssetLoader::Type::Live2DResources);
        if (catBuyDel) {
            // Runs a copy, so the callable stays alive even if the call replaces catBuyDel.
            NoParameterDel run = catBuyDel;
            run();
        }
    }
    WindowBase::OnCloseAniEnd();
}
