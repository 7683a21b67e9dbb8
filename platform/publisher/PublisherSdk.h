#pragma once
// Stand-in for the publisher's Android SDK and for the start-up check of the analytics /
// messaging / remote-configuration SDK that is started once the publisher SDK is ready.
// Nothing here talks to a network: the "downloaded" logo is a built-in picture and the
// games page is only recorded and logged.
//
// Answers come a few frames later from Pump (main thread); the analytics check may finish
// on a thread of its own, as the real SDK's continuation does. Tests script every answer;
// a run without scripting takes the settings "publisherSdk.*" (startFrames, logoFrames,
// analyticsFrames, analyticsOffThread, start / logo / analytics = "succeed", "fail" or
// "never"), else the defaults below.
#include "engine/render/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class PublisherSdk {
public:
    enum class Behavior { Succeed, Fail, Never };

    // The picture handed out as the downloaded publisher logo.
    static constexpr const char* LOGO_RESOURCE = "UI/Title/PublisherLogo";

    // Starts the SDK; onReady(success) later. A second start answers as the first did.
    static void Start(std::function<void(bool success)> onReady);
    static bool isStarted();
    // The publisher's logo; null when the download fails.
    static void DownloadLogo(std::function<void(std::shared_ptr<engine::Sprite>)> done);
    // The analytics SDK's dependency check; available tells whether it passed.
    static void CheckAnalyticsDependencies(std::function<void(bool available)> continuation);
    // Asks the SDK to open the publisher's games page.
    static void OpenGamesPage();

    // --- scripting and inspection ------------------------------------------------------
    static void ScriptStart(Behavior behavior, int delayFrames = 1);
    static void ScriptLogo(Behavior behavior, int delayFrames = 1);
    static void ScriptAnalytics(Behavior behavior, int delayFrames = 1, bool offThread = false);
    static int startCount();
    static int gamesPageOpens();
    // Called once per frame by the engine loop (hooked on first use).
    static void Pump();
    static void Reset();
};

}  // namespace platform
