/*
 * Marks an asynchronous operation as finished, once, and passes its outcome to the callbacks
 * registered for it.
 */
#include "engine/core/Yieldable.h"

namespace engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (done_) {
        fn(*this);
        return;
    }
    completed_.push_back(std::move(fn));
}

void AsyncOperation::Complete(bool failed) {
    if (done_) return;
    // Set before the callbacks run, so one registered from inside a callback runs at once.
    done_ = true;
    failed_ = failed;
    auto fns = std::move(completed_);
    completed_.clear();
    for (auto& f : fns) f(*this);
}

}  // namespace engine
