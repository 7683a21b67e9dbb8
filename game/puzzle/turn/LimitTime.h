#pragma once
// The seconds left of a time-limit stage, counted in real time while play is not paused;
// reaching 0 is announced once on the event bus.
#include "game/puzzle/turn/LimitMoveCount.h"

class OnGamePauseEventArgs;

class LimitTime : public LimitMoveCount {
public:
    LimitTime(int second, engine::Text* text);
    ~LimitTime() override;

    engine::Ref<engine::Text> text;
    float lastTime = 0;
    bool isPause = true;

    // A swap costs no time; other uses take seconds off.
    void Sub(bool isNormalSub, int count) override;
    void Update() override;
    void SetToUI(int count, bool isAni) override;
    // "m:ss".
    static std::string TimeText(int seconds);
    static float GetNowTime();
    void OnGamePauseEvent(const OnGamePauseEventArgs& e);

private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
};
