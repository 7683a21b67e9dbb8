#pragma once
// Keys, mouse and touches as the game reads them each frame.
//
// The window backend (or the scripted-input player) feeds events in with the Inject calls;
// the main loop calls BeginFrame once at the start of every frame, before feeding. Edges
// (GetKeyDown/GetKeyUp, touch Began/Ended) last for the frame they happened in. A press and
// release within one frame is spread over two, so that GetKey and the touch phases still
// see the press. Positions are screen pixels with the origin at the bottom-left.
//
// Mouse button 0 doubles as touch 0 unless touches are injected; the back key is Escape.
#include "engine/input/Screen.h"
#include "engine/math/Math.h"

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None = 0,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift,
    LeftControl,
    Mouse0,
    Mouse1,
    Mouse2,
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};  // since the previous frame
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    // Reading.
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();  // wheel steps this frame, in y
    static bool anyKeyDown();           // any key or mouse button went down this frame
    static int touchCount();
    // A touch of this frame, 0 <= index < touchCount(); out of range gives fingerId -1.
    static Touch GetTouch(int index);

    // Feeding. Events injected between frames (by tests or tools) wait for the next
    // frame's input step; the backend injects inside it, after BeginFrame.
    static void BeginFrame();
    static void EndInputPhase();
    static void InjectKey(KeyCode key, bool down);
    static void InjectMouseButton(int button, bool down);
    static void InjectMousePosition(Vector2 screenPixelsBottomLeft);
    // A touch screen's finger: Began, then Moved/Stationary, then Ended or Canceled.
    static void InjectTouch(int fingerId, Vector2 position, TouchPhase phase);
    static void InjectScroll(float steps);
    // Forgets everything: no key held, no touch, mouse at the origin.
    static void Reset();

    // Key names as written in input scripts and settings ("Escape", "A", "Alpha1", "F5").
    // Case does not matter; "Back" and "Enter" are accepted for Escape and Return.
    static std::optional<KeyCode> KeyFromName(std::string_view name);
    static std::string_view KeyName(KeyCode key);
};

}  // namespace engine
