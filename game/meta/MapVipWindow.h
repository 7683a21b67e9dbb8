#pragma once
// The VIP-ticket shop. Opened by the window manager, with no parameter, once the purchase
// manager has set the shop up.
#include "game/framework/ui/WindowBase.h"

class MapVipWindow : public WindowBase {
public:
    void OnClick_Close();

    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Close", &MapVipWindow::OnClick_Close);
    }
};
