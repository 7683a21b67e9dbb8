#pragma once
// The purchase confirmation of a dress item at the exchange office, with a preview of the
// cat wearing only that item.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/master/MasterCharacterEquipment.h"
#include "game/framework/ui/WindowBase.h"
#include "game/island/dress/DressUpConfirmParam.h"

#include <map>
#include <memory>
#include <string>

class DressUpConfirmWindow : public WindowBase {
public:
    static constexpr int TUTORIAL_BUY_WARNING_ID = 306;
    // What the OK button does, as set up when the window opens.
    enum class Action { None, Buy, OpenCatWindow, OpenHardMode, OpenCoinPurchase, TutorialWarning };

    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtCopyright;
    engine::Ref<engine::Text> txtShortage;
    engine::Ref<engine::Text> txtButton;
    engine::Ref<engine::Text> txtNoCat;
    engine::Ref<engine::Text> txtSlot;
    engine::Ref<engine::Text> txtEffect;
    engine::Ref<engine::GameObject> exchangeBuyText;  // the price display
    engine::Ref<engine::Image> imgPayIcon;
    engine::Ref<engine::Text> txtHave;
    engine::Ref<engine::Text> txtAfter;
    engine::Ref<engine::Button> buttonOK;
    NoParameterDel catBuyDel;

    static const std::map<EquipmentKind, std::string>& EquipmentNameTable();
    // The player's holding of a payment type (paid, free, all coins, medals).
    static int GetPay(PaymentType type);
    static bool IsHavePay(PaymentType type, int price) { return GetPay(type) >= price; }

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;
    void OnClickDressBuyCall();
    void OnClickTutorialWarning();
    void OnClick_Close() { CloseWindow(); }

    Action ButtonAction() const { return action_; }
    // Runs the OK button's action (what a press does).
    void PressOK();

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("txtName", txtName);
        v("txtCopyright", txtCopyright);
        v("txtShortage", txtShortage);
        v("txtButton", txtButton);
        v("txtNoCat", txtNoCat);
        v("txtSlot", txtSlot);
        v("txtEffect", txtEffect);
        v("exchangeBuyText", exchangeBuyText);
        v("imgPayIcon", imgPayIcon);
        v("txtHave", txtHave);
        v("txtAfter", txtAfter);
        v("buttonOK", buttonOK);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClickDressBuyCall", &DressUpConfirmWindow::OnClickDressBuyCall);
        m("OnClickTutorialWarning", &DressUpConfirmWindow::OnClickTutorialWarning);
        m("OnClick_Close", &DressUpConfirmWindow::OnClick_Close);
    }

private:
    void HaveCat();
    void SetupLive2DCat();
    void SetAction(Action a, const std::string& label);
    void SetPay(PaymentType type, int havePay, int price);

    std::shared_ptr<DressUpConfirmParam> param;
    Action action_ = Action::None;
};
