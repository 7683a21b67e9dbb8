/*
 * Holds the frame clock as static values that stay fixed between calls of BeginFrame, so readers
 * within one frame agree on the time. The scaled clock follows timeScale_, the unscaled one does
 * not, and realtime is whatever the main loop passes in.
 */
#pragma once
// Frame clock. In headless runs both clocks advance by the fixed frame time.

namespace engine {

class Time {
public:
    static float deltaTime() { return deltaTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float timeScale() { return timeScale_; }
    // A negative scale becomes 0, which halts time() while unscaledTime() runs on.
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return realtime_; }
    static double timeSinceLevelLoad() { return time_ - levelLoadTime_; }
    static int frameCount() { return frameCount_; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float s) { fixedDeltaTime_ = s; }

    // Main loop side.
    static void BeginFrame(float unscaledDt, double realtimeNow);
    // Marked on the scaled clock: a mark at 10 read at 12.5 gives 2.5.
    static void MarkLevelLoad() { levelLoadTime_ = time_; }
    static void Reset();

private:
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double realtime_ = 0;
    static inline double levelLoadTime_ = 0;
    static inline int frameCount_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
};

}  // namespace engine
