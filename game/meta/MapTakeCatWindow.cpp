#include "game/meta/MapTakeCatWindow.h"

#include "game/meta/MapTakeCatWindowParam.h"

#include "engine/core/GameObject.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "game/meta/CatListItem.h"
#include "game/data/requests/Connections.h"
#include "game/data/requests/UserInfo.h"
#include "game/data/store/Config.h"
#include "game/data/store/DataManager.h"
#include "game/data/store/KindTutorial.h"
#include "game/framework/ui/BaseUIManager.h"
#include "game/framework/ui/TextAndPictWindow.h"
#include "game/framework/ui/TextWindow.h"

#include <string>

LUMORA_REGISTER(MapTakeCatWindow);

namespace {

std::string L(std::string_view japanese) { return engine::text::Localization::Get(japanese); }

std::shared_ptr<UserInfo> User() {
    DataManager* dm = DataManager::Instance();
    if (!dm || !dm->IsDataExist<UserInfo>()) return nullptr;
    return dm->GetData<UserInfo>();
}

}  // namespace

const std::string& MapTakeCatWindow::TITLE() {
    static const std::string title = L("おやつをあげる");
    return title;
}

bool MapTakeCatWindow::IsHaveCoin(int amount) {
    auto u = User();
    return u && u->coin >= amount;
}

bool MapTakeCatWindow::IsHaveFreeCoin(int amount) {
    auto u = User();
    return u && u->free_coin >= amount;
}

bool MapTakeCatWindow::IsHavePaidCoin(int amount) {
    auto u = User();
    return u && u->paid_coin >= amount;
}

bool MapTakeCatWindow::IsHavePt(int amount) {
    auto u = User();
    return u && u->medal >= amount;
}

bool MapTakeCatWindow::IsHavePay(PaymentType type, int amount) {
    switch (type) {
        case PaymentType::paid_coin: return IsHavePaidCoin(amount);
        case PaymentType::free_coin: return IsHaveFreeCoin(amount);
        case PaymentType::paid_free_coin: return IsHaveCoin(amount);
        case PaymentType::exchange_pt: return IsHavePt(amount);
    }
    return false;
}

int MapTakeCatWindow::GetPay(PaymentType type) {
    auto u = User();
    if (!u) return 0;
    switch (type) {
        case PaymentType::paid_coin: return u->paid_coin;
        case PaymentType::free_coin: return u->free_coin;
        case PaymentType::paid_free_coin: return u->coin;
        case PaymentType::exchange_pt: return u->medal;
    }
    return 0;
}

int MapTakeCatWindow::LockCost() {
    DataManager* dm = DataManager::Instance();
    return dm && dm->Config() ? dm->Config()->PUZZLE_LOCK_CHARACTER_COST : 0;
}

void MapTakeCatWindow::OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) {
    WindowBase::OnOpenBeforeAni(p);
    if (auto para = ParameterAs<MapTakeCatWindowParam>()) chara = para->chara;
    if (uiTitle) uiTitle->text = TITLE();
    const int cost = LockCost();
    if (uiCoin) uiCoin->text = std::to_string(cost);
    const bool canPay = IsHaveCoin(cost);
    if (buttonCoin) buttonCoin->interactable = canPay;
    if (buttonLock) buttonLock->interactable = canPay;
    if (chara) CatListItem::LoadCatIcon(uiCatIcon.get(), chara->id);
}

namespace {
// Offline nothing is sent: the take-along choice lives on the server.
bool IsLocal() {
    DataManager* dm = DataManager::Instance();
    return dm && dm->IsUseLocalData();
}
}  // namespace

void MapTakeCatWindow::SendTakeCat(LumoraProject::CatSnackStatus status, void (*onAccepted)(MapTakeCatWindow&)) {
    if (!IsHaveCoin(LockCost()) || !chara || requesting_ || IsLocal()) return;
    requesting_ = true;
    engine::Ref<MapTakeCatWindow> self(this);
    Connections().RequestTakeCatToPuzzle(
        chara->id,
        [self, onAccepted](bool accepted, bool isError) {
            MapTakeCatWindow* w = self.get();
            if (!w) return;
            w->requesting_ = false;
            if (!accepted || isError) return;
            onAccepted(*w);
            w->CloseWindow();
        },
        status);
}

void MapTakeCatWindow::OnClickBuy() {
    SendTakeCat(LumoraProject::CatSnackStatus::ONLY_ONCE, [](MapTakeCatWindow& w) {
        if (BaseUIManager* ui = w.Manager())
            ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
                TITLE(), L("おやつをあげました 次にパズルを遊ぶ時に ついてくるよ"), TextWindowType::ButtonOK, NoParameterDel()));
    });
}

void MapTakeCatWindow::OpenLockBuyConfirm() {
    BaseUIManager* ui = Manager();
    if (!ui) return;
    engine::Ref<MapTakeCatWindow> self(this);
    ui->Open<TextWindow>(std::make_shared<ToTextWindowPara>(
        L("ロック確認"),
        engine::text::Format(L("ロック すると 解除するまで同じ猫を パズルに連れていきます {0}コインを自動的に使用します"),
                             LockCost()),
        TextWindowType::ButtonOK, NoParameterDel([self] {
            if (MapTakeCatWindow* w = self.get()) w->OnLockBuy();
        })));
}

void MapTakeCatWindow::OnLockBuy() {
    SendTakeCat(LumoraProject::CatSnackStatus::IN_ROCK, [](MapTakeCatWindow& w) {
        if (BaseUIManager* ui = w.Manager())
            ui->Open<TextAndPictWindow>(std::make_shared<ToTextAndPictWindowPara>(
                L("ロック完了"), L("ロックしました"), w.uiCatIcon ? w.uiCatIcon->sprite : nullptr,
                TextWindowType::ButtonOK, NoParameterDel()));
    });
}

void MapTakeCatWindow::OnClickAdvice() {
    if (BaseUIManager* ui = Manager()) ui->ShowTutorialWindow(static_cast<int>(KindTutorial::HowPlayTake), nullptr, nullptr);
}

void MapTakeCatWindow::OnClick_Close() { CloseWindow(); }

