/*
 * Counts seconds down from Update and writes them as minutes and seconds. The count starts paused;
 * a pause event with false starts the clock, and each later Update takes off at most one second
 * once a full one has passed. The step that reaches 0 sends the time-over event.
 */
#include "game/puzzle/turn/LimitTime.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/framework/boot/EventManager.h"
#include "game/puzzle/turn/OnGamePauseEventArgs.h"
#include "game/puzzle/turn/OnTimeOverEventArgs.h"

#include <algorithm>
#include <cstdio>

// The event bus keys handlers by object; the limit is no engine object, so a small holder
// stands in for it.
struct LimitTime::Listener {
    LimitTime* owner;
    void OnPause(const OnGamePauseEventArgs& e) { owner->OnGamePauseEvent(e); }
};

LimitTime::LimitTime(int second, engine::Text* t) : LimitMoveCount(second, nullptr), text(t) {
    maxCount = 999;
    isPause = true;
    // The base constructor got no text and cannot reach this class's SetToUI, so the first display
    // is written here.
    SetToUI(nowCount, false);
    listener_ = std::make_unique<Listener>(Listener{this});
    EventManager::Instance()->AddListener(listener_.get(), &Listener::OnPause);
}

// Removal needs the same holder pointer that was registered; listener_ is still alive while this
// body runs.
LimitTime::~LimitTime() { EventManager::Instance()->RemoveListener(listener_.get(), &Listener::OnPause); }

std::string LimitTime::TimeText(int seconds) {
    if (seconds < 0) seconds = 0;
    char buf[32];
    // 125 seconds gives "2:05".
    std::snprintf(buf, sizeof buf, "%d:%02d", seconds / 60, seconds % 60);
    return buf;
}

void LimitTime::SetToUI(int, bool) {
    if (isStopUIUpdate) return;
    if (engine::Text* t = text.get()) t->text = TimeText(nowCount);
}

void LimitTime::Sub(bool isNormalSub, int count) {
    if (isNormalSub) return;
    LimitMoveCount::Sub(isNormalSub, count);
}

float LimitTime::GetNowTime() {
    const bool mobile = engine::Application::platform() == engine::RuntimePlatform::Android ||
                        engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer;
    return mobile ? static_cast<float>(engine::Time::realtimeSinceStartup()) : static_cast<float>(engine::Time::timeSinceLevelLoad());
}

void LimitTime::OnGamePauseEvent(const OnGamePauseEventArgs& e) {
    isPause = e.IsPause;
    // Restarting the current second here keeps the paused time from being counted.
    if (!isPause) lastTime = GetNowTime();
}

void LimitTime::Update() {
    if (isPause) return;
    // Returning at 0 keeps the time-over event from being sent again on later calls.
    if (nowCount <= 0) {
        nowCount = 0;
        return;
    }
    const float now = GetNowTime();
    if (now - lastTime < 1.0f) return;
    --nowCount;
    SetToUI(nowCount, true);
    lastTime = now;
    if (nowCount == 0) {
        OnTimeOverEventArgs e;
        EventManager::Instance()->Sent(&e);
    }
}
