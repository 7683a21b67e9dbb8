/*
 * Advances the frame clock by one step per call and resets it, keeping g_logFrame equal to
 * frameCount_.
 */
#include "engine/core/Time.h"

namespace engine {

extern int g_logFrame;

void Time::BeginFrame(float unscaledDt, double realtimeNow) {
    ++frameCount_;
    g_logFrame = frameCount_;
    unscaledDeltaTime_ = unscaledDt;
    // The scale is read once here; a later SetTimeScale shows from the next BeginFrame.
    deltaTime_ = unscaledDt * timeScale_;
    unscaledTime_ += unscaledDt;
    time_ += deltaTime_;
    realtime_ = realtimeNow;
}

void Time::Reset() {
    deltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    time_ = unscaledTime_ = realtime_ = levelLoadTime_ = 0;
    frameCount_ = 0;
    g_logFrame = 0;
    fixedDeltaTime_ = 0.02f;
}

}  // namespace engine
