/*
 * Plays one named state at a time and reports its end through a callback. Play picks the means in
 * order: an animator with a controller, then a clip, then the moves computed in Apply. Update
 * counts the time for all three, and Finish ends the state, from Update, from a clip's end event
 * or from Play itself. Init has to run first to find the target and the players.
 */
#include "game/puzzle_view/effects/PieceAniControl.h"

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/puzzle/turn/PuzzleDataManager.h"

#include <cmath>

LUMORA_REGISTER(PieceAniControl);

namespace {
constexpr float kPi = 3.14159265f;
}

// Times the built-in moves and also the animator's states. A clip found by name brings its own
// length instead.
float PieceAniControl::Duration(PieceAni ani) {
    switch (ani) {
        case PieceAni::Default: return 0;
        case PieceAni::TouchDown: return 0.18f;
        case PieceAni::MoveHorizontal:
        case PieceAni::MoveVertical:
        case PieceAni::MoveHorizontal_Return:
        case PieceAni::MoveVertical_Return: return 0.26f;
        case PieceAni::CannotMove_Up:
        case PieceAni::CannotMove_Down:
        case PieceAni::CannotMove_Left:
        case PieceAni::CannotMove_Right: return 0.3f;
        case PieceAni::Fall: return 0.12f;
    }
    return 0;
}

void PieceAniControl::Init() {
    // References the template has already filled are kept; only empty ones are looked up.
    if (!target) {
        engine::Transform* t = gameObject()->transform()->Find("AnimatorTransform");
        target = t ? t : gameObject()->transform();
    }
    if (!animator) animator = gameObject()->GetComponentInChildren<engine::Animator>(true);
    if (!clips) clips = gameObject()->GetComponentInChildren<engine::Animation>(true);
    // A state still playing is dropped here without its end callback.
    playing_ = false;
    current_ = PieceAni::Default;
    Apply(1);
}

bool PieceAniControl::IsCanPlayAgain(PieceAni ani) {
    return ani == PieceAni::CannotMove_Up || ani == PieceAni::CannotMove_Down || ani == PieceAni::CannotMove_Left ||
           ani == PieceAni::CannotMove_Right;
}

// A request that is ignored as a repeat also drops its onAniEnd uncalled. Since Init sets the
// current state to Default, this holds for a Default asked for right after it.
void PieceAniControl::Play(PieceAni ani, NoParameterDel onAniEnd) {
    // Asking again for the state last played changes nothing; a refused swap's nudge may
    // start over while it plays.
    if (ani == current_ && !IsCanPlayAgain(ani)) return;
    // A state started over an unfinished one ends the first one's wait.
    if (playing_ && onEnd_) {
        // Taken out of the member before the call, so it cannot run a second time.
        auto pending = std::move(onEnd_);
        onEnd_ = nullptr;
        pending();
    }
    current_ = ani;
    onEnd_ = std::move(onAniEnd);
    time_ = 0;
    usingClip_ = false;
    std::string name = "Default";
    if (auto* pdm = PuzzleDataManager::Instance.get())
        if (auto it = pdm->PieceAniNames.find(ani); it != pdm->PieceAniNames.end()) name = it->second;
    length_ = Duration(ani);
    if (engine::Animator* a = animator.get(); a && a->controller) {
        // The wait keeps the length from Duration, whatever the controller's state lasts: Fall
        // reports its end after 0.12 s.
        a->CrossFade(name, 0.05f);
    } else if (engine::Animation* c = clips.get(); c && c->Play(name)) {
        // Must be set before Apply below, which would otherwise write over the clip's pose. A clip
        // of 0.2 s gets a wait of 0.25 s.
        usingClip_ = true;
        if (engine::AnimationState* st = c->GetState(name)) length_ = st->length();
        // The clip's own end event finishes it; the length is the fallback.
        length_ += 0.05f;
    }
    playing_ = true;
    // Default has length 0 unless a clip plays it, so its end callback runs before Play returns.
    if (length_ <= 0) {
        Apply(1);
        Finish();
    } else {
        Apply(0);
    }
}

void PieceAniControl::Finish() {
    // Cleared before the callback, which may call Play for the next state; that call then finds
    // nothing unfinished.
    playing_ = false;
    if (onEnd_) {
        auto end = std::move(onEnd_);
        onEnd_ = nullptr;
        end();
    }
}

void PieceAniControl::Update() {
    if (!playing_) return;
    time_ += engine::Time::deltaTime();
    // With frames of 0.05 s, TouchDown gives about 0.28, 0.56 and 0.83, and the fourth frame is
    // capped at 1 and finishes.
    const float t = length_ > 0 ? std::min(1.0f, time_ / length_) : 1.0f;
    Apply(t);
    if (t >= 1) Finish();
}

void PieceAniControl::Apply(float t) {
    engine::Transform* tr = target.get();
    // An animator or the clips own the transform's curves.
    if (!tr || (animator && animator->controller) || usingClip_) return;
    engine::Vector3 offset(0), scale(1);
    // Rises from 0 to 1 at half time and falls back to about 0, so each move begins and ends in
    // the neutral pose. TouchDown at its middle is 1.14 wide, 0.84 high and 0.04 lower.
    const float bump = std::sin(t * kPi);
    switch (current_) {
        case PieceAni::TouchDown: scale = engine::Vector3(1 + 0.14f * bump, 1 - 0.16f * bump, 1); offset.y = -0.04f * bump; break;
        case PieceAni::Fall: scale = engine::Vector3(1 - 0.06f * bump, 1 + 0.08f * bump, 1); break;
        case PieceAni::MoveHorizontal:
        case PieceAni::MoveHorizontal_Return: scale = engine::Vector3(1 + 0.08f * bump, 1 - 0.06f * bump, 1); break;
        case PieceAni::MoveVertical:
        case PieceAni::MoveVertical_Return: scale = engine::Vector3(1 - 0.06f * bump, 1 + 0.08f * bump, 1); break;
        case PieceAni::CannotMove_Up:
        case PieceAni::CannotMove_Down:
        case PieceAni::CannotMove_Left:
        // Three half waves under a falling factor: about 0.058 toward the side at a sixth of the
        // time, 0.035 the other way at half, and 0.012 toward it again at five sixths.
        case PieceAni::CannotMove_Right: {
            // A nudge toward the refused side that dies out.
            const float s = std::sin(t * kPi * 3) * (1 - t) * 0.07f;
            if (current_ == PieceAni::CannotMove_Up) offset.y = s;
            else if (current_ == PieceAni::CannotMove_Down) offset.y = -s;
            else if (current_ == PieceAni::CannotMove_Left) offset.x = -s;
            else offset.x = s;
            break;
        }
        case PieceAni::Default: break;
    }
    // Position and scale are written whole, not added to the last frame's, so Default restores the
    // neutral pose.
    tr->SetLocalPosition(offset);
    tr->SetLocalScale(scale);
}
