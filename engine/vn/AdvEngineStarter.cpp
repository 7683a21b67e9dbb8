/*
 * Passes the scenario name held in its settings to the nearest engine above it.
 */
#include "engine/vn/AdvEngineStarter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/vn/AdvEngine.h"

LUMORA_REGISTER_AS(engine::vn::AdvEngineStarter, "AdvEngineStarter");

namespace engine::vn {

void AdvEngineStarter::Awake() {
    if (!advEngine) advEngine = GetComponentInParent<AdvEngine>();
}

void AdvEngineStarter::StartEngine(std::function<void()> onLoaded) {
    // Looked up again for a call that comes before Awake, or an engine that was not found then.
    if (!advEngine) advEngine = GetComponentInParent<AdvEngine>();
    if (!advEngine) {
        Log::Error("AdvEngineStarter: no engine above the starter");
        return;
    }
    advEngine->StartScenario(scenarioName, std::move(onLoaded));
}

}  // namespace engine::vn
