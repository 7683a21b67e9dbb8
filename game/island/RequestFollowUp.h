#pragma once
// The island's flows wait for request answers. A request whose package fails (a declined
// retry, an error that allows none) hands its caller nothing: the request layer has
// already told the player. So as not to leave the island waiting with its loading icon,
// these waits also end once the request layer has nothing left in flight.
#include "engine/core/Routine.h"
#include "game/framework/boot/Delegates.h"

#include <memory>

class RequestFollowUp {
public:
    static constexpr float POLL_SECONDS = 0.06f;

    // The request layer has no packet in flight and no answer left to hand out.
    static bool IsRequestLayerIdle();
    // Waits until *answered (set by the request's callback) or the layer is idle, then
    // runs next with whether the answer came.
    static engine::Routine Then(std::shared_ptr<bool> answered, BoolParameterDel next, float poll = POLL_SECONDS);
};
