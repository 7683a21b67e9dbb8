#pragma once
// The title scene's window manager. Besides the windows it shows the publisher's logo
// once it has been downloaded and the tap-to-start prompt once the publisher's SDKs are
// up, and it carries the way out of the title.
#include "engine/ui/Image.h"
#include "game/framework/ui/BaseUIManager.h"

class TitleMainWindow;

class TitleUIManager : public BaseUIManager {
public:
    static TitleUIManager* Instance();

    // The publisher's logo (its button calls OnClickOrvaneLogo) and the tap prompt.
    engine::Ref<engine::Image> myImg_Logo;
    engine::Ref<engine::Image> myRender_TapToStart;

    void Init() override;
    void Update() override;

    // Jingle, fade to black, then the loading scene.
    void TitleTransition();
    TitleMainWindow* OpenMainWindow();
    // Both animation-off flags off, and the setting sent to the server.
    void DisableLive2D();
    void OnClickOrvaneLogo();

    template <class V>
    void Fields(V& v) {
        BaseUIManager::Fields(v);
        v("myImg_Logo", myImg_Logo);
        v("myRender_TapToStart", myRender_TapToStart);
    }
    static void Methods(auto& m) {
        m("OnClickOrvaneLogo", &TitleUIManager::OnClickOrvaneLogo);
        m("DisableLive2D", &TitleUIManager::DisableLive2D);
    }
};
