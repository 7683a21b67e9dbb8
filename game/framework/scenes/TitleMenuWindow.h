#pragma once
// The title's menu: the account transfer (only while the remote switch allows it), the
// cache clear and the terms page. A button that leads to another window closes the menu
// first and opens the next one when the close animation has ended.
#include "game/framework/boot/Delegates.h"
#include "game/framework/ui/WindowBase.h"

#include <string>

class TitleMenuWindow : public WindowBase {
public:
    TitleMenuWindow();

    NoParameterDel m_NewOnCloseAniEnd;
    std::string TITLE_IN_COMMON;
    std::string TEXT_IN_COMMON_CHECK;
    std::string TEXT_IN_CONMMON_DONE;
    // The terms page's title; "" until a menu window has been made.
    static inline std::string TITLE_TERMS;
    engine::Ref<engine::GameObject> myBtn_DataTransfer;

    void OnClick_Close();
    void OnClick_Transfer();
    void OnClick_Cache();
    void OnClick_Terms();
    void OnClick_AniOff();

    // Empties the caches and the downloads so that the next loading scene fetches
    // everything again; the done dialog shows title and text.
    static void CacheClear(const std::string& title, const std::string& text);

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;
    void OnCloseAniEnd() override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("myBtn_DataTransfer", myBtn_DataTransfer);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Close", &TitleMenuWindow::OnClick_Close);
        m("OnClick_Transfer", &TitleMenuWindow::OnClick_Transfer);
        m("OnClick_Cache", &TitleMenuWindow::OnClick_Cache);
        m("OnClick_Terms", &TitleMenuWindow::OnClick_Terms);
        m("OnClick_AniOff", &TitleMenuWindow::OnClick_AniOff);
    }
};
