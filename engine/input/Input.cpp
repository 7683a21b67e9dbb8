/*
 * Turns injected key, mouse and touch events into the per-frame state that the getters read. All
 * of it sits in the single g. A frame starts with BeginFrame, which clears the last frame's edges,
 * applies releases put off from it and replays queued events; more Inject calls may follow until
 * EndInputPhase. Outside that window HoldBack stores each call as a closure instead. Keys and
 * mouse buttons share the same flag arrays, so Press serves both. There is no locking, so callers
 * have to stay on one thread.
 */
#include "engine/input/Input.h"

#include <fmt/format.h>

#include <functional>
#include <vector>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace engine {
namespace {

// Mouse2 has to stay the last KeyCode: the flag arrays are sized from it, and Index rejects higher
// values.
constexpr int kKeyCount = static_cast<int>(KeyCode::Mouse2) + 1;
constexpr int kMouseButtons = 3;

struct Finger {
    Touch touch;
    Vector2 frameStart{0, 0};  // position when this frame began, for deltaPosition
    // An end that came in the frame the touch began, shown on the next frame.
    std::optional<TouchPhase> pendingEnd;
    Vector2 pendingPosition{0, 0};
};

struct State {
    // A key that is down is also held for the rest of that frame, because Press parks a same-frame
    // release in pendingUp.
    std::array<bool, kKeyCount> held{}, down{}, up{};
    // Releases that came in the same frame as their press, applied at the next BeginFrame.
    std::array<bool, kKeyCount> pendingUp{};
    Vector2 mouse{0, 0};
    Vector2 mouseFrameStart{0, 0};
    float scroll = 0;
    std::vector<Finger> fingers;  // injected touches, in the order they began
};

State g;
// Between EndInputPhase and the next BeginFrame, injections are held back.
bool g_live = false;
std::vector<std::function<void()>> g_queued;

// Returns true when the event was stored, and the Inject call must then return at once. On replay
// g_live is true, so the same call goes through.
template <class F>
bool HoldBack(F&& f) {
    if (g_live) return false;
    g_queued.emplace_back(std::forward<F>(f));
    return true;
}

// None and out-of-range keys give -1, which Flag reads as false and Press ignores, so callers need
// no check of their own.
int Index(KeyCode key) {
    int i = static_cast<int>(key);
    return i > 0 && i < kKeyCount ? i : -1;
}

int MouseIndex(int button) {
    return button >= 0 && button < kMouseButtons ? static_cast<int>(KeyCode::Mouse0) + button : -1;
}

bool Flag(const std::array<bool, kKeyCount>& flags, int i) { return i >= 0 && flags[static_cast<size_t>(i)]; }

// Example: a key pressed and released in frame 10 sets held and down, and the release waits in
// pendingUp. BeginFrame of frame 11 then clears held and sets up, so GetKey is true in 10 and
// GetKeyUp in 11.
void Press(int i, bool down) {
    if (i < 0) return;
    auto k = static_cast<size_t>(i);
    if (down) {
        if (g.pendingUp[k]) {
            // Released and pressed again within a frame: to the game it was never let go.
            g.pendingUp[k] = false;
            return;
        }
        if (g.held[k]) return;  // key repeat
        g.held[k] = true;
        g.down[k] = true;
    } else {
        // A release without a press, or a second one in the same frame, must not raise an up edge.
        if (!g.held[k] || g.pendingUp[k]) return;
        if (g.down[k]) {
            g.pendingUp[k] = true;
            return;
        }
        g.held[k] = false;
        g.up[k] = true;
    }
}

// The pointer goes into the g.fingers vector, so it holds only until a finger is added or erased.
Finger* FindFinger(int fingerId) {
    for (auto& f : g.fingers)
        if (f.touch.fingerId == fingerId) return &f;
    return nullptr;
}

bool Ended(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// Mouse button 0 seen as a finger.
Touch MouseTouch() {
    const int i = static_cast<int>(KeyCode::Mouse0);
    Touch t;
    t.fingerId = 0;
    t.position = g.mouse;
    // The press frame reports Began with no movement, even if the mouse also moved in it.
    if (Flag(g.down, i)) {
        t.phase = TouchPhase::Began;
        return t;
    }
    t.deltaPosition = g.mouse - g.mouseFrameStart;
    if (Flag(g.up, i)) t.phase = TouchPhase::Ended;
    else t.phase = t.deltaPosition == Vector2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
    return t;
}

bool MouseTouchActive() {
    const int i = static_cast<int>(KeyCode::Mouse0);
    // The up flag counts too: held is already false in the release frame, and the Ended touch
    // would otherwise never be seen.
    return Flag(g.held, i) || Flag(g.up, i);
}

// NameOf indexes this by key value, so the order must match the first KeyCode entries.
constexpr std::string_view kFixedNames[] = {
    "None", "Escape", "Return", "Space", "Backspace", "Tab", "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
};

std::string NameOf(int i) {
    auto k = static_cast<KeyCode>(i);
    if (i < static_cast<int>(std::size(kFixedNames))) return std::string(kFixedNames[i]);
    if (k >= KeyCode::A && k <= KeyCode::Z) return std::string(1, static_cast<char>('A' + (i - static_cast<int>(KeyCode::A))));
    if (k >= KeyCode::Alpha0 && k <= KeyCode::Alpha9) return fmt::format("Alpha{}", i - static_cast<int>(KeyCode::Alpha0));
    if (k >= KeyCode::F1 && k <= KeyCode::F12) return fmt::format("F{}", 1 + i - static_cast<int>(KeyCode::F1));
    switch (k) {
        case KeyCode::LeftShift: return "LeftShift";
        case KeyCode::LeftControl: return "LeftControl";
        case KeyCode::Mouse0: return "Mouse0";
        case KeyCode::Mouse1: return "Mouse1";
        case KeyCode::Mouse2: return "Mouse2";
        default: return "None";
    }
}

const std::array<std::string, kKeyCount>& Names() {
    // Built on the first call and never changed, which keeps the views handed out by KeyName
    // valid.
    static const auto names = [] {
        std::array<std::string, kKeyCount> n;
        for (int i = 0; i < kKeyCount; ++i) n[static_cast<size_t>(i)] = NameOf(i);
        return n;
    }();
    return names;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // Sizes are compared first so that std::equal cannot run past the end of b. Only ASCII letters
    // are folded.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

}  // namespace

bool Input::GetKey(KeyCode key) { return Flag(g.held, Index(key)); }
bool Input::GetKeyDown(KeyCode key) { return Flag(g.down, Index(key)); }
bool Input::GetKeyUp(KeyCode key) { return Flag(g.up, Index(key)); }
bool Input::GetMouseButton(int button) { return Flag(g.held, MouseIndex(button)); }
bool Input::GetMouseButtonDown(int button) { return Flag(g.down, MouseIndex(button)); }
bool Input::GetMouseButtonUp(int button) { return Flag(g.up, MouseIndex(button)); }
Vector3 Input::mousePosition() { return Vector3(g.mouse.x, g.mouse.y, 0.0f); }
Vector2 Input::mouseScrollDelta() { return Vector2(0.0f, g.scroll); }

bool Input::anyKeyDown() { return std::any_of(g.down.begin(), g.down.end(), [](bool d) { return d; }); }

int Input::touchCount() {
    // Any injected finger hides the mouse touch, so the two are never counted together.
    if (!g.fingers.empty()) return static_cast<int>(g.fingers.size());
    return MouseTouchActive() ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    if (!g.fingers.empty()) {
        if (index >= 0 && index < static_cast<int>(g.fingers.size())) return g.fingers[static_cast<size_t>(index)].touch;
        return {};
    }
    if (index == 0 && MouseTouchActive()) return MouseTouch();
    return {};
}

void Input::BeginFrame() {
    g.down.fill(false);
    g.up.fill(false);
    // Must come after the fills above, or the up edges set here would be wiped before the game saw
    // them.
    for (size_t k = 0; k < g.pendingUp.size(); ++k) {
        if (!g.pendingUp[k]) continue;
        g.pendingUp[k] = false;
        g.held[k] = false;
        g.up[k] = true;
    }
    // Taken before the queue is replayed, so a queued mouse move counts as movement of this frame.
    g.mouseFrameStart = g.mouse;
    g.scroll = 0;

    // A finger whose end was shown last frame goes now. One with a parked end still has phase
    // Began and stays for one more frame.
    std::erase_if(g.fingers, [](const Finger& f) { return Ended(f.touch.phase) && !f.pendingEnd; });
    for (auto& f : g.fingers) {
        f.frameStart = f.touch.position;
        f.touch.deltaPosition = Vector2(0, 0);
        // Example: a finger that began at (100, 100) and lifted at (104, 100) in one frame shows
        // Ended here, with a delta of (4, 0).
        if (f.pendingEnd) {
            f.touch.phase = *f.pendingEnd;
            f.touch.position = f.pendingPosition;
            f.touch.deltaPosition = f.touch.position - f.frameStart;
            f.pendingEnd.reset();
        } else {
            f.touch.phase = TouchPhase::Stationary;
        }
    }
    // Has to be set before the replay below, or each closure would queue itself again instead of
    // acting.
    g_live = true;
    auto queued = std::move(g_queued);
    g_queued.clear();
    for (auto& f : queued) f();
}

void Input::InjectKey(KeyCode key, bool down) {
    if (HoldBack([=] { InjectKey(key, down); })) return;
    Press(Index(key), down);
}

void Input::InjectMouseButton(int button, bool down) {
    if (HoldBack([=] { InjectMouseButton(button, down); })) return;
    Press(MouseIndex(button), down);
}

void Input::InjectMousePosition(Vector2 position) {
    if (HoldBack([=] { InjectMousePosition(position); })) return;
    g.mouse = position;
}

// The caller's phase is only a hint for fingers already down: Moved or Stationary is worked out
// from the position, and a repeated Began counts as a move.
void Input::InjectTouch(int fingerId, Vector2 position, TouchPhase phase) {
    if (HoldBack([=] { InjectTouch(fingerId, position, phase); })) return;
    Finger* f = FindFinger(fingerId);
    if (Ended(phase)) {
        // Ends for unknown or already lifted fingers are dropped, so a touch ends once.
        if (!f || Ended(f->touch.phase) || f->pendingEnd) return;
        if (f->touch.phase == TouchPhase::Began) {
            f->pendingEnd = phase;
            f->pendingPosition = position;
            return;
        }
        f->touch.phase = phase;
        f->touch.position = position;
        f->touch.deltaPosition = position - f->frameStart;
        return;
    }
    if (!f || (phase == TouchPhase::Began && Ended(f->touch.phase))) {
        // A new finger, or one that lifted and came down again this frame. A move from a
        // finger never seen beginning (lost event) starts it here.
        if (!f) f = &g.fingers.emplace_back();
        // A returning finger reuses its entry, which keeps one entry per fingerId and leaves the
        // indices of the others alone.
        f->touch = Touch{fingerId, position, Vector2(0, 0), TouchPhase::Began};
        f->frameStart = position;
        f->pendingEnd.reset();
        return;
    }
    // With a parked end, even a new Began is ignored until the next BeginFrame.
    if (f->pendingEnd || Ended(f->touch.phase)) return;  // already lifted this frame
    f->touch.position = position;
    if (f->touch.phase == TouchPhase::Began) {
        f->frameStart = position;  // a Began touch reports no movement
        return;
    }
    // Measured from the start of the frame, not from the last event: moves from 10 to 14 and back
    // to 10 give zero and Stationary.
    f->touch.deltaPosition = position - f->frameStart;
    f->touch.phase = f->touch.deltaPosition == Vector2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
}

void Input::InjectScroll(float steps) {
    if (HoldBack([=] { InjectScroll(steps); })) return;
    // Several wheel events in a frame add up; BeginFrame sets the sum back to zero.
    g.scroll += steps;
}

void Input::Reset() {
    g = State{};
    // Injections after a reset wait for the next BeginFrame.
    g_live = false;
    g_queued.clear();
}

void Input::EndInputPhase() { g_live = false; }

std::optional<KeyCode> Input::KeyFromName(std::string_view name) {
    if (SameIgnoringCase(name, "Back")) return KeyCode::Escape;
    if (SameIgnoringCase(name, "Enter")) return KeyCode::Return;
    const auto& names = Names();
    // Starts at 1 so that "None" is not accepted as a key name.
    for (int i = 1; i < kKeyCount; ++i)
        if (SameIgnoringCase(name, names[static_cast<size_t>(i)])) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view Input::KeyName(KeyCode key) {
    // Invalid keys fall back to entry 0, "None".
    int i = Index(key);
    return Names()[static_cast<size_t>(i < 0 ? 0 : i)];
}

}  // namespace engine
