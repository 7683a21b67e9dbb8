#pragma once
// The coin shop. Opened by the window manager once the purchase manager has set the shop
// up; lists the coin packs the store knows with their prices.
#include "engine/ui/Text.h"
#include "game/framework/ui/WindowBase.h"

class MapBuyCoinsWindow : public WindowBase {
public:
    engine::Ref<engine::Text> txtList;

    void OnClick_Close();
    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("txtList", txtList);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Close", &MapBuyCoinsWindow::OnClick_Close);
    }
};
