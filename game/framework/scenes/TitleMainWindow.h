#pragma once
// The title's own window: the whole-screen tap that starts the game, the menu button and
// the version label. Open from the scene's start until the scene changes.
#include "engine/ui/Text.h"
#include "game/framework/ui/WindowBase.h"

class TitleMainWindow : public WindowBase {
public:
    // Taps count (set by the scene's driver once titleAniTime has run out).
    bool IsCanIn = false;
    engine::Ref<engine::Text> ver;  // may be absent

    // "ver X" and, off the production server, " # as <bundle version> (<company> , <server type>)".
    static std::string VersionText();

    void OnClick_Start();
    void OnClick_Menu();

    void OnOpenBeforeAni(std::shared_ptr<WindowParameter> p) override;

    template <class V>
    void Fields(V& v) {
        WindowBase::Fields(v);
        v("ver", ver);
    }
    static void Methods(auto& m) {
        WindowBase::Methods(m);
        m("OnClick_Start", &TitleMainWindow::OnClick_Start);
        m("OnClick_Menu", &TitleMainWindow::OnClick_Menu);
    }

private:
    // After the tap's title_init: the local run, a stored user, or the sign-up.
    static void OnStart();
    static void GetUserData();
    static void LoginSuccess();
};
