#include "game/framework/boot/CoroutineProcessor.h"

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"

#include <cstring>

LUMORA_REGISTER(CoroutineProcessor);

namespace {

const engine::Yieldable* WaitObject(const engine::RoutineWait& wait) {
    if (wait.kind != engine::WaitKind::Yieldable) return nullptr;
    return wait.yieldable ? wait.yieldable.get() : wait.yieldableRaw;
}

bool IsPendingWebRequest(const engine::RoutineWait& wait) {
    const engine::Yieldable* y = WaitObject(wait);
    return y && std::strcmp(y->waitKind(), "WebRequest") == 0 && y->keepWaiting();
}

bool IsWaitingForRunningRoutine(const engine::RoutineWait& wait) {
    return wait.kind == engine::WaitKind::Routine && wait.child && wait.child->IsRunning();
}

}  // namespace

engine::RoutineHandle CoroutineProcessor::Start(engine::Routine routine) {
    CoroutineProcessor* self = Instance();
    if (!self) return nullptr;
    return self->StartCoroutine(std::move(routine));
}

engine::RoutineHandle CoroutineProcessor::StartImmediate(engine::Routine routine) {
    CoroutineProcessor* self = Instance();
    if (!self) return nullptr;
    engine::RoutineHandle handle = self->StartCoroutine(std::move(routine));
    if (handle) self->_coroutinePairs.push_back(handle);
    return handle;
}

void CoroutineProcessor::Stop(const engine::RoutineHandle& routine) {
    if (!routine) return;
    CoroutineProcessor* self = Instance();
    if (!self) return;
    self->StopCoroutine(routine);
}

engine::Routine CoroutineProcessor::WaitFor(engine::RoutineHandle routine) {
    _isFinished = false;
    co_await routine;
    _isFinished = true;
}

bool CoroutineProcessor::IsFinished(const engine::RoutineHandle& routine) {
    if (!routine) return true;
    CoroutineProcessor* self = Instance();
    if (!self) return true;
    // The probe only gets past its wait when the routine is over; it is stopped at
    // once, so it must not take the place of a routine that really waits on this one.
    engine::RoutineHandle waitingBefore = routine->waitingParent;
    engine::RoutineHandle probe = self->StartCoroutine(self->WaitFor(routine));
    self->StopCoroutine(probe);
    if (probe && routine->waitingParent == probe) routine->waitingParent = waitingBefore;
    return self->_isFinished;
}

void CoroutineProcessor::LateUpdate() {
    // By index: a step may start further routines with StartImmediate, and those get
    // their step in this same pass.
    for (size_t i = 0; i < _coroutinePairs.size(); ++i) {
        engine::RoutineHandle routine = _coroutinePairs[i];
        // A stopped routine is not brought back by the extra step.
        if (!routine || routine->IsFinished()) continue;
        const engine::RoutineWait& wait = routine->wait;
        if (IsPendingWebRequest(wait)) continue;
        if (wait.kind == engine::WaitKind::Seconds)
            engine::Log::Info("WaitForSeconds:" + engine::text::FloatText(wait.seconds));
        if (!IsWaitingForRunningRoutine(wait)) engine::Routines::StepOnce(routine);
    }
    _coroutinePairs.clear();
}
