#pragma once
// The window that sells a board shuffle for coins. The play stands still while it is
// shown; after a purchase the board shuffles.
#include "game/puzzle_view/windows/PaymentExchangeBuyText.h"
#include "game/framework/ui/WindowBase.h"

#include <memory>

class DataUpdateEventArgs;
class PaymentExchangeBuyText;
class ShuffleWindowParameter;

class PuzzleShuffleWindow : public WindowBase {
public:
    engine::Ref<PaymentExchangeBuyText> paymentText;
    std::shared_ptr<ShuffleWindowParameter> para;
    bool isBuy = false;
    bool isHavePay = false;

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;
    void OnDestroy() override;
    void OnBuyShuffle();
    void OnClick_Close() { CloseWindow(); }
    // The coin price of the offer (0 without one).
    int Price() const;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("paymentText", paymentText);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnBuyShuffle", &PuzzleShuffleWindow::OnBuyShuffle);
        m("OnClick_Close", &PuzzleShuffleWindow::OnClick_Close);
    }

private:
    void UpdatePrice();
    void OnDataUpdate(const DataUpdateEventArgs& e);
    void OnBought();
    void Listen(bool on);
    bool requesting_ = false;
    NoParameterDel afterClose_;
};
