#pragma once
// The child "AdvEngine Starter" of the story template: names the scenario to play and
// starts the engine with it.
#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace engine::vn {

class AdvEngine;

class AdvEngineStarter : public Behaviour {
public:
    std::string scenarioName;  // the start scenario
    Ref<AdvEngine> advEngine;

    void Awake() override;
    // Plays scenarioName; onLoaded runs when the engine has read it.
    void StartEngine(std::function<void()> onLoaded);
    AdvEngine* Engine() const { return advEngine.get(); }

    template <class V>
    void Fields(V& v) {
        Behaviour::Fields(v);
        v("scenarioName", scenarioName);
        v("advEngine", advEngine);
    }
};

}  // namespace engine::vn
