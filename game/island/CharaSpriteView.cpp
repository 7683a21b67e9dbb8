/*
 * Shows a character as flat sprite frames that follow its animator. Load sorts the atlas sprites
 * by name into frames_, under state and side. Each LateUpdate then reads the animator's state and
 * the body's turn, has Pick choose a frame list and FrameIndex a frame in it, and hands the result
 * to the sprite renderer. Only three sides are stored; west is the east list mirrored.
 */
#include "game/island/CharaSpriteView.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <charconv>
#include <cmath>

LUMORA_REGISTER(CharaSpriteView);

namespace {

int SideSlot(CharaSpriteView::Dir d) {
    switch (d) {
        case CharaSpriteView::Dir::S: return 0;
        case CharaSpriteView::Dir::N: return 2;
        default: return 1;  // E, and W mirrored
    }
}

}  // namespace

CharaSpriteView::Dir CharaSpriteView::FacingDir(float angle) {
    // fmod keeps the sign, so -90 needs the added turn to become 270, which is east. Each quarter
    // includes its lower bound: 45 is west, 315 is south again.
    float a = std::fmod(angle, 360.0f);
    if (a < 0) a += 360.0f;
    if (a < 45 || a >= 315) return Dir::S;
    if (a < 135) return Dir::W;
    if (a < 225) return Dir::N;
    return Dir::E;
}

int CharaSpriteView::FrameIndex(float t, int count, bool loop) {
    if (count <= 1 || !std::isfinite(t)) return 0;
    if (loop) {
        // Drops the finished rounds: 2.75 in a four-frame loop leaves 0.75 and shows frame 3. A
        // tiny negative time can round to exactly 1 here, which the min below catches.
        t -= std::floor(t);
        return std::min(count - 1, static_cast<int>(t * static_cast<float>(count)));
    }
    return std::clamp(static_cast<int>(t * static_cast<float>(count)), 0, count - 1);
}

bool CharaSpriteView::ParseFrameName(std::string_view name, std::string& state, Dir& dir, int& index) {
    // Read from the right, so the state may contain underscores itself: Cat_Wakeup_E_3 splits into
    // Cat_Wakeup, E and 3.
    const size_t last = name.rfind('_');
    if (last == std::string_view::npos || last < 2 || name[last - 2] != '_') return false;
    const std::string_view num = name.substr(last + 1);
    int i = 0;
    auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), i);
    // The upper limit also bounds Load, which grows a list to the index plus one, so to 65 entries
    // at most.
    if (ec != std::errc() || end != num.data() + num.size() || num.empty() || i < 0 || i > 64) return false;
    switch (name[last - 1]) {
        case 'S': dir = Dir::S; break;
        case 'E': dir = Dir::E; break;
        case 'N': dir = Dir::N; break;
        default: return false;
    }
    state = std::string(name.substr(0, last - 2));
    index = i;
    return !state.empty();
}

void CharaSpriteView::Load() {
    // Set before the atlas is looked for, so a missing one is logged once and LateUpdate does not
    // try again every frame.
    loaded_ = true;
    frames_.clear();
    atlas_ = atlas.empty() ? nullptr : engine::Resources::Load<engine::SpriteAtlas>(atlas);
    if (!atlas_) {
        if (!atlas.empty()) engine::Log::Error("CharaSpriteView: no frames '" + atlas + "'");
        return;
    }
    for (const auto& s : atlas_->GetSprites()) {
        std::string state;
        Dir dir = Dir::S;
        int index = 0;
        if (!s || !ParseFrameName(s->name, state, dir, index)) continue;
        Frames& list = frames_[state][static_cast<size_t>(SideSlot(dir))];
        if (list.size() <= static_cast<size_t>(index)) list.resize(static_cast<size_t>(index) + 1);
        list[static_cast<size_t>(index)] = s;
    }
    // A gap in the numbering would show nothing; close it.
    for (auto& [state, sides] : frames_)
        for (Frames& f : sides) std::erase(f, nullptr);
}

const CharaSpriteView::Frames* CharaSpriteView::Pick(const std::string& state, Dir want, bool& mirror) const {
    auto it = frames_.find(state);
    if (it == frames_.end()) return nullptr;
    const auto& sides = it->second;
    mirror = false;
    auto side = [&](Dir d) -> const Frames* {
        const Frames& f = sides[static_cast<size_t>(SideSlot(d))];
        return f.empty() ? nullptr : &f;
    };
    if (const Frames* f = side(want)) {
        mirror = want == Dir::W;
        return f;
    }
    // Turned sideways (by the last side-to-side facing), else whatever side there is.
    if (const Frames* f = side(Dir::E)) {
        // Facing north or south without frames for it, the character keeps the side it last turned
        // to: after walking west it stays mirrored.
        mirror = want == Dir::W || ((want == Dir::S || want == Dir::N) && lastWest_);
        return f;
    }
    for (Dir d : {Dir::S, Dir::N})
        if (const Frames* f = side(d)) return f;
    return nullptr;
}

void CharaSpriteView::Start() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    Load();
}

void CharaSpriteView::LateUpdate() {
    // Flat toward the camera above, whatever the body's turn.
    transform()->SetRotation(engine::math::Euler(engine::Vector3(90, 0, 0)));
    if (!loaded_) Load();
    engine::Animator* an = animator.get();
    engine::SpriteRenderer* sr = spriteRenderer.get();
    if (!an || !sr) return;
    // Sprites cannot be blended, so during a transition the incoming state is shown at once.
    engine::AnimatorStateInfo info =
        an->IsInTransition(0) ? an->GetNextAnimatorStateInfo(0) : an->GetCurrentAnimatorStateInfo(0);
    float angle = 0;
    if (const engine::Transform* b = body.get()) angle = b->localEulerAngles().z;
    const Dir want = FacingDir(angle);
    if (want == Dir::E) lastWest_ = false;
    if (want == Dir::W) lastWest_ = true;
    bool mirror = false;
    const Frames* f = Pick(info.name, want, mirror);
    // A state without frames leaves the last sprite standing.
    if (!f) return;
    const int i = FrameIndex(info.normalizedTime, static_cast<int>(f->size()), info.loop);
    shownState_ = info.name;
    shownDir_ = want;
    shownFrame_ = i;
    sr->sprite = (*f)[static_cast<size_t>(i)];
    sr->flipX = mirror;
}
