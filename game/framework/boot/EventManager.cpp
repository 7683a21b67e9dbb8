#include "game/framework/boot/EventManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

EventManager* EventManager::Instance() {
    static EventManager* bus = [] {
        static EventManager instance;
        // Handlers point at scene objects; none of them outlives the engine run.
        engine::Engine::AddResetHook([] { instance.ClearAll(); });
        return &instance;
    }();
    return bus;
}

void EventManager::LogNullEvent() {
    engine::Log::Error("EventManager.Sent: ArgumentNullException: Value cannot be null. Parameter name: e");
}
