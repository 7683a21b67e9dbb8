#pragma once
// A plain window about how tasks work; its one button closes it. The task window's rule
// button shows a guide page instead, so nothing opens it.
#include "game/framework/ui/WindowBase.h"

class MapTaskRuleWindow : public WindowBase {
public:
    void OnClick_Close();

    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Close", &MapTaskRuleWindow::OnClick_Close);
    }
};
