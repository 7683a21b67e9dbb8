/*
 * Turns each sign-in request into a queued answer that a later pump delivers, with all state in
 * one shared record. Initialisation has to come before activation, and activation before the
 * request, because success is decided when the request is made. The signed-in flag is updated just
 * before the caller's callback runs.
 */
#include "platform/gameservices/GameServices.h"

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "platform/standin/StandInState.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

struct Pending {
    std::function<void()> answer;
    int framesLeft = 0;
};

struct State {
    std::optional<GameServices::Behavior> behavior;  // unset: from the settings
    int delayFrames = 1;
    bool initialized = false;
    bool active = false;
    bool authenticated = false;
    int authentications = 0;
    std::vector<Pending> pending;
};

State& S() { return StandInState<State>(&GameServices::Pump, &GameServices::Reset); }

}  // namespace

void GameServices::InitializeInstance(const ClientConfiguration&) { S().initialized = true; }
bool GameServices::isInitialized() { return S().initialized; }

void GameServices::Activate() {
    // Before initialisation this does nothing, and initialising afterwards does not make up for
    // it.
    if (S().initialized) S().active = true;
}
bool GameServices::isActive() { return S().active; }

void GameServices::Authenticate(std::function<void(bool)> done) {
    State& s = S();
    ++s.authentications;
    Behavior behavior = Behavior::Succeed;
    int frames = s.delayFrames;
    // A script brings its own delay; without one, both outcome and delay are read from the
    // settings at every call.
    if (s.behavior) {
        behavior = *s.behavior;
    } else {
        const std::string v = engine::Settings::GetString("gameServices.signIn", "succeed");
        behavior = v == "fail" ? Behavior::Fail : v == "never" ? Behavior::Never : Behavior::Succeed;
        frames = engine::Settings::GetInt("gameServices.signInFrames", 1);
    }
    if (behavior == Behavior::Never) return;
    // Activation is read now, so activating between the request and its answer still gives a
    // failure.
    const bool ok = behavior == Behavior::Succeed && s.active;
    s.pending.push_back({[ok, done = std::move(done)] {
                             S().authenticated = ok;
                             if (done) done(ok);
                         },
                         frames});
}

bool GameServices::isAuthenticated() { return S().authenticated; }

void GameServices::ScriptSignIn(Behavior behavior, int delayFrames) {
    S().behavior = behavior;
    S().delayFrames = delayFrames;
}

int GameServices::authenticateCount() { return S().authentications; }

void GameServices::Pump() {
    State& s = S();
    std::vector<std::function<void()>> due;
    for (auto it = s.pending.begin(); it != s.pending.end();) {
        // Counted down before the test: a delay of 3 is answered by the third pump, and 1, 0 or
        // less by the next one.
        if (--it->framesLeft <= 0) {
            due.push_back(std::move(it->answer));
            it = s.pending.erase(it);
        } else {
            ++it;
        }
    }
    // Run after the walk, since an answer may request another sign-in and grow the list being
    // walked.
    for (auto& fn : due) fn();
}

void GameServices::Reset() { S() = State{}; }

}  // namespace platform
