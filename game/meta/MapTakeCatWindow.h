#pragma once
// The treat window of one cat: a treat takes it into the next puzzle, a lock into every
// puzzle until it is unlocked; either costs Config PUZZLE_LOCK_CHARACTER_COST coins per
// puzzle. The server keeps the choice; this window only sends character_puzzle. Offline
// the stored records stand in for the server (the *Locally functions).
//
// Also the one pair of currency functions (IsHavePay / GetPay) through which every
// price is tested against, or shown beside, what the player holds.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/master/MasterCharacter.h"
#include "game/data/net/ApiPackage.h"
#include "game/data/requests/CatSnackStatus.h"
#include "game/framework/ui/WindowBase.h"
#include "game/meta/PaymentExchangeDressUpData.h"

#include <memory>
#include <string>

class CharacterList;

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

    // Offline there is no server to keep the choice: these do to the stored cat list and
    // user what character_puzzle and the puzzle's start and finish do on the server, and
    // store them with their update events as the answers would be stored.
    //
    // One cat comes along at a time; a treat (ONLY_ONCE) is paid now, a lock (IN_ROCK) at
    // each puzzle; NONE ends either. The callback (run before this returns) gets what the
    // request's would: false for a cat not at home or a treat the player cannot pay for;
    // an error, after the error notice, when the records cannot be written (no cat list,
    // a cat not owned, no user to pay from).
    static void TakeCatToPuzzleLocally(int chara_id, LumoraProject::CatSnackStatus status,
                                       const CallbackReceiveOneData<bool>& callback);
    // The cat coming along into the puzzle that starts now, or null. The treat is used up
    // by this play; a lock is paid again, or ends when the player can no longer pay (the
    // cat still comes along this once).
    static std::shared_ptr<CharacterList> TakeCatIntoPuzzleLocally();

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
    // Sends the treat or the lock (one request at a time; offline it is kept locally); once
    // it is accepted, shows what `onAccepted` opens and closes the window.
    void SendTakeCat(LumoraProject::CatSnackStatus status, void (*onAccepted)(MapTakeCatWindow&));

    bool requesting_ = false;
};
