#pragma once
// The treat window of one cat: a treat takes it into the next puzzle, a lock into every
// puzzle until it is unlocked; either costs Config PUZZLE_LOCK_CHARACTER_COST coins per
// puzzle. The server keeps the choice; this window only sends character_puzzle.
//
// Also the one pair of currency functions (IsHavePay / GetPay) through which every
// price is tested against, or shown beside, what the player holds.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/requests/CatSnackStatus.h"
#include "game/framework/ui/WindowBase.h"
#include "game/meta/PaymentExchangeDressUpData.h"

#include <memory>
#include <string>

class MapTakeCatWindow : public WindowBase {
public:
    // "おやつをあげる", looked up on first use; also the title of the stage window's and
    // the list rows' take-along notices.
    static const std::string& TITLE();

    // What the stored user holds; false (or 0) when no user record is stored.
    static bool IsHaveCoin(int amount);
    static bool IsHaveFreeCoin(int amount);
    static bool IsHavePaidCoin(int amount);
    static bool IsHavePt(int amount);
    static bool IsHavePay(PaymentType type, int amount);
    static int GetPay(PaymentType type);
    // Config PUZZLE_LOCK_CHARACTER_COST, 0 before the settings exist.
    static int LockCost();

    engine::Ref<engine::Text> uiTitle;
    engine::Ref<engine::Text> uiCoin;
    engine::Ref<engine::Button> buttonCoin;
    engine::Ref<engine::Button> buttonLock;
    engine::Ref<engine::Button> buttonAdvice;
    engine::Ref<engine::Image> uiCatIcon;
    std::shared_ptr<MasterCharacter> chara;

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnClickBuy();
    void OpenLockBuyConfirm();
    void OnLockBuy();
    void OnClickAdvice();
    void OnClick_Close();

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("uiTitle", uiTitle);
        v("uiCoin", uiCoin);
        v("buttonCoin", buttonCoin);
        v("buttonLock", buttonLock);
        v("buttonAdvice", buttonAdvice);
        v("uiCatIcon", uiCatIcon);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClickBuy", &MapTakeCatWindow::OnClickBuy);
        m("OpenLockBuyConfirm", &MapTakeCatWindow::OpenLockBuyConfirm);
        m("OnClickAdvice", &MapTakeCatWindow::OnClickAdvice);
        m("OnClick_Close", &MapTakeCatWindow::OnClick_Close);
    }

private:
    // Sends the treat or the lock (one request at a time, never offline); once the server
    // accepts it, shows what `onAccepted` opens and closes the window.
    void SendTakeCat(LumoraProject::CatSnackStatus status, void (*onAccepted)(MapTakeCatWindow&));

    bool requesting_ = false;
};
