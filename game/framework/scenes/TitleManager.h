#pragma once
// The title scene's driver: signs in to the game services when the player had, explains
// why the game came back to the title (the verdict of the last server answer), opens the
// main window, starts the title music and lets the main window take taps after
// titleAniTime seconds.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/data/net/RESPONSE_STATE.h"
#include "game/framework/boot/Delegates.h"

#include <string>

class TitleMainWindow;

class TitleManager : public engine::Behaviour {
public:
    // Seconds before the title accepts a tap.
    float titleAniTime = 1.5f;
    engine::Ref<TitleMainWindow> mainWindow;

    // The stored sign-in flag and the value it has while the player is signed in.
    static constexpr const char* LOGIN_KEY = "LOGIN";
    static constexpr const char* LOGIN_VALUE = "LOGIN";
    // The built-in title music, played when the music gave no clip in time ("Sound\bgm_local_Title").
    static constexpr const char* LOCAL_TITLE_BGM = "Sound/bgm_local_Title";
    static constexpr float LOCAL_BGM_WAIT = 0.5f;

    // Both animation-off flags on, then onEnd (when given).
    static void CheckAniOffMode(NoParameterDel onEnd);

    // The title's message for the last server answer; an empty title means none.
    struct Message {
        std::string title;
        std::string text;
    };
    static Message MessageFor(RESPONSE_STATE state, const std::string& maintenanceText);

    // OK of the message window.
    void OnClick_Ok();

    void Awake() override;
    void Start() override;
    void Update() override;

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("titleAniTime", titleAniTime);
    }
    static void Methods(auto& m) { m("OnClick_Ok", &TitleManager::OnClick_Ok); }

private:
    void SignInGameServices();
    void ShowLastResponseMessage();
    void PlayTitleBGM();
    engine::Routine StartPublisherSDK();
    bool InTitleScene() const;
    bool driving_ = false;
    bool canInGiven_ = false;
};
