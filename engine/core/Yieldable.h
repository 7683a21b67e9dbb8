#pragma once
// Something a routine can wait for: a scene load, an unload, a web request.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Yieldable {
public:
    virtual ~Yieldable() = default;
    // True while a waiting routine must keep waiting.
    virtual bool keepWaiting() const = 0;
    // For inspection ("what does this routine wait on").
    virtual const char* waitKind() const { return "Yieldable"; }
};

// Result of an asynchronous engine operation (scene load, asset unload).
class AsyncOperation : public Yieldable {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : progress_; }
    bool failed() const { return failed_; }
    bool keepWaiting() const override { return !done_; }
    const char* waitKind() const override { return "AsyncOperation"; }
    // Runs when the operation completes (at once when it already has).
    void OnCompleted(std::function<void(AsyncOperation&)> fn);

    // Engine side.
    void SetProgress(float p) { progress_ = p; }
    void Complete(bool failed = false);

private:
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0;
    std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
