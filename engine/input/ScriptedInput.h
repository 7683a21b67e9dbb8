#pragma once
// Replays a file of timed input events, for headless runs, tests and demos:
//
//   # comments and blank lines are skipped; '#' also ends a line early
//   frame 120 tap 375 900                  press at frame 120, release at 121
//   frame 130 drag 300 700 300 780 0.2     press, slide for 0.2 s, release there
//   frame 140 key Escape                   pressed at 140, released at 141
//   frame 150 down 100 200                 press only
//   frame 151 up 100 200                   release only
//   frame 160 pause                        the application goes to the background
//   frame 170 resume
//
// Points are in the 750x1334 reference frame with the origin at the top-left, as read off a
// screenshot, and are stretched to the Screen size (origin bottom-left) when they are played.
// A drag moves one step per frame by the frame time passed to Apply and releases on the
// frame it arrives, so it lasts its seconds from press to release. Events whose frame has
// passed without an Apply are played at the next Apply, in file order.
#include "engine/input/Input.h"
#include "engine/math/Math.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ScriptedInput {
public:
    static constexpr float kReferenceWidth = 750.0f;
    static constexpr float kReferenceHeight = 1334.0f;

    // Replace the script. A bad line gives "line N: reason" in `error` (logged when `error`
    // is null) and leaves the player as it was.
    bool Load(const std::string& path, std::string* error);
    bool LoadText(std::string_view text, std::string* error);

    // Called by the main loop right after Input::BeginFrame; injects what is due.
    void Apply(int frame, float frameTime);
    // Nothing left to play, releases included.
    bool finished() const;
    // Drops the script; keys or buttons it holds down stay down.
    void Clear();
    // Receives true on "pause" and false on "resume".
    void SetPauseHandler(std::function<void(bool paused)> handler);

    // A reference-frame point (top-left origin) in screen pixels (bottom-left origin).
    static Vector2 ToScreen(Vector2 reference);

private:
    enum class Kind { Tap, Drag, Key, Down, Up, Pause, Resume };
    struct Event {
        int frame = 0;
        int line = 0;
        Kind kind = Kind::Tap;
        Vector2 from{0, 0};
        Vector2 to{0, 0};
        float seconds = 0;
        KeyCode key = KeyCode::None;
    };

    // Something started on an earlier frame that still has to finish.
    struct Running {
        Event event;
        int startFrame = 0;
        float elapsed = 0;
    };

    static bool Parse(std::string_view text, std::vector<Event>* out, std::string* error);
    void Start(Event e, int frame);
    bool Continue(Running& r, int frame, float frameTime);  // true when done

    std::vector<Event> events_;  // by frame, file order within a frame
    size_t next_ = 0;
    std::vector<Running> running_;
    std::function<void(bool)> pauseHandler_;
};

}  // namespace engine
