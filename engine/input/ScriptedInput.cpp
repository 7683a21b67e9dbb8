/*
 * Parses timed input lines into events sorted by frame and plays them as Inject calls on Input.
 * Load reads a file and passes it to LoadText, which swaps in the new script only once Parse has
 * accepted the whole text. On each Apply, Continue first moves or releases what earlier frames
 * left in running_, then Start plays the events now due and adds taps, keys and drags to running_.
 * Frame numbers should rise from call to call, since a release waits for a frame later than its
 * press.
 */
#include "engine/input/ScriptedInput.h"

#include "engine/core/Log.h"
#include "engine/storage/Files.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// The words are views into the line, so the text must outlive them. Carriage returns count as
// blanks, which lets files with Windows line endings parse.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The whole word must be a number: "12x" and "+5" fail, and so does a value too large for int.
bool ParseInt(std::string_view w, int* out) {
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), *out);
    return ec == std::errc() && end == w.data() + w.size();
}

bool ParseFloat(std::string_view w, float* out) {
    auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), *out);
    // from_chars accepts "inf" and "nan", which would spoil the positions, hence the finite check.
    return ec == std::errc() && end == w.data() + w.size() && std::isfinite(*out);
}

void Report(std::string* error, const std::string& message) {
    if (error) *error = message;
    else Log::Errorf("ScriptedInput: {}", message);
}

}  // namespace

// Example: on a 1500x2668 screen, (375, 900) becomes x = 375 * 1500 / 750 = 750 and y = (1334 -
// 900) * 2668 / 1334 = 868.
Vector2 ScriptedInput::ToScreen(Vector2 p) {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    return Vector2(p.x * w / kReferenceWidth, (kReferenceHeight - p.y) * h / kReferenceHeight);
}

// `error` is written without a null check, and `out` may hold the lines before a bad one, so
// callers pass local variables for both.
bool ScriptedInput::Parse(std::string_view text, std::vector<Event>* out, std::string* error) {
    int lineNo = 0;
    size_t pos = 0;
    // The <= lets empty text make one harmless pass; after the last line pos is size + 1, which
    // ends the loop.
    while (pos <= text.size()) {
        size_t eol = text.find('\n', pos);
        if (eol == std::string_view::npos) eol = text.size();
        std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto w = Words(line);
        if (w.empty()) continue;

        auto fail = [&](const std::string& why) {
            *error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (w.size() < 3 || w[0] != "frame") return fail("expected \"frame <number> <command> ...\"");
        Event e;
        e.line = lineNo;
        if (!ParseInt(w[1], &e.frame) || e.frame < 0) return fail("bad frame number \"" + std::string(w[1]) + "\"");

        const std::string_view command = w[2];
        const size_t argc = w.size() - 3;
        auto expectArgs = [&](size_t n, const char* what) {
            if (argc == n) return true;
            fail(std::string(command) + " takes " + what + ", got " + std::to_string(argc) + " values");
            return false;
        };
        float v[5] = {};
        // Reads w[3 + i] unchecked, so expectArgs has to succeed first; the || in the callers
        // keeps that order.
        auto numbers = [&](size_t n) {
            for (size_t i = 0; i < n; ++i)
                if (!ParseFloat(w[3 + i], &v[i])) return fail("bad number \"" + std::string(w[3 + i]) + "\"");
            return true;
        };

        if (command == "tap" || command == "down" || command == "up") {
            if (!expectArgs(2, "x y") || !numbers(2)) return false;
            e.kind = command == "tap" ? Kind::Tap : command == "down" ? Kind::Down : Kind::Up;
            e.from = Vector2(v[0], v[1]);
        } else if (command == "drag") {
            if (!expectArgs(5, "x1 y1 x2 y2 seconds") || !numbers(5)) return false;
            // Zero is allowed: such a drag arrives on the first frame after its press.
            if (v[4] < 0) return fail("drag time must not be negative");
            e.kind = Kind::Drag;
            e.from = Vector2(v[0], v[1]);
            e.to = Vector2(v[2], v[3]);
            e.seconds = v[4];
        } else if (command == "key") {
            if (!expectArgs(1, "a key name")) return false;
            auto key = Input::KeyFromName(w[3]);
            if (!key) return fail("unknown key \"" + std::string(w[3]) + "\"");
            e.kind = Kind::Key;
            e.key = *key;
        } else if (command == "pause" || command == "resume") {
            if (!expectArgs(0, "nothing")) return false;
            e.kind = command == "pause" ? Kind::Pause : Kind::Resume;
        } else {
            return fail("unknown command \"" + std::string(command) + "\"");
        }
        out->push_back(e);
    }
    // A stable sort keeps file order within a frame, so a "down" written before an "up" is still
    // played first.
    std::stable_sort(out->begin(), out->end(), [](const Event& a, const Event& b) { return a.frame < b.frame; });
    return true;
}

bool ScriptedInput::LoadText(std::string_view text, std::string* error) {
    std::vector<Event> events;
    std::string why;
    if (!Parse(text, &events, &why)) {
        Report(error, why);
        return false;
    }
    events_ = std::move(events);
    next_ = 0;
    // Releases still owed by the old script are dropped with it, so a key it pressed stays held.
    // The pause handler is kept.
    running_.clear();
    return true;
}

bool ScriptedInput::Load(const std::string& path, std::string* error) {
    auto text = ReadFile(path);
    if (!text) {
        Report(error, path + ": cannot read the file");
        return false;
    }
    // A local string rather than `error` goes to LoadText, so that the path can be put in front
    // and a failure is logged only once.
    std::string why;
    if (!LoadText(*text, &why)) {
        Report(error, path + ": " + why);
        return false;
    }
    Log::Infof("ScriptedInput: {} events from {}", events_.size(), path);
    return true;
}

void ScriptedInput::Apply(int frame, float frameTime) {
    // What earlier frames started goes first, so that a release due now precedes a new press.
    for (size_t i = 0; i < running_.size();) {
        // Erasing moves the next entry into slot i, so i advances only when nothing was erased.
        if (Continue(running_[i], frame, frameTime)) running_.erase(running_.begin() + static_cast<long>(i));
        else ++i;
    }
    while (next_ < events_.size() && events_[next_].frame <= frame) Start(events_[next_++], frame);
}

// Takes the event by value because the pause handler may empty events_. Apply has already advanced
// next_ by then, so a handler that loads another script keeps its next_ of 0.
void ScriptedInput::Start(Event e, int frame) {
    switch (e.kind) {
        case Kind::Tap:
        case Kind::Drag:
        case Kind::Down:
            Input::InjectMousePosition(ToScreen(e.from));
            Input::InjectMouseButton(0, true);
            break;
        case Kind::Up:
            Input::InjectMousePosition(ToScreen(e.from));
            Input::InjectMouseButton(0, false);
            break;
        case Kind::Key:
            Input::InjectKey(e.key, true);
            break;
        case Kind::Pause:
        case Kind::Resume:
            // The handler may clear this player, so nothing of it is touched afterwards.
            if (pauseHandler_) pauseHandler_(e.kind == Kind::Pause);
            else Log::Warningf("ScriptedInput: line {}: {} but nothing listens", e.line, e.kind == Kind::Pause ? "pause" : "resume");
            return;
    }
    // Down and Up are complete at once; the other input kinds still owe a release.
    if (e.kind == Kind::Tap || e.kind == Kind::Drag || e.kind == Kind::Key) running_.push_back({e, frame, 0.0f});
}

bool ScriptedInput::Continue(Running& r, int frame, float frameTime) {
    // Keeps press and release in different frames even if Apply is called twice with the same
    // frame number.
    if (frame <= r.startFrame) return false;
    const Event& e = r.event;
    switch (e.kind) {
        case Kind::Tap:
            Input::InjectMousePosition(ToScreen(e.from));
            Input::InjectMouseButton(0, false);
            return true;
        case Kind::Key:
            Input::InjectKey(e.key, false);
            return true;
        case Kind::Drag: {
            // A zero frame time would leave the drag stuck with its button down, so a sixtieth of
            // a second is used instead.
            const float step = frameTime > 0 ? frameTime : 1.0f / 60.0f;
            // Example: 0.2 s at 1/60 s per frame takes 12 steps, so a drag started at frame 130
            // releases at 142. After 6 steps t is 0.5, and a slide from y 700 to 780 is at 740.
            r.elapsed += step;
            // A little slack so that float sums like 12 x (1/60) still arrive at 0.2 s.
            const bool arrived = r.elapsed >= e.seconds - step * 1e-3f;
            // Testing arrival first puts the last point exactly on e.to and avoids dividing by
            // zero seconds.
            const float t = arrived ? 1.0f : r.elapsed / e.seconds;
            Input::InjectMousePosition(ToScreen(e.from + (e.to - e.from) * t));
            if (arrived) Input::InjectMouseButton(0, false);
            return arrived;
        }
        default:
            return true;
    }
}

// next_ passes an event as soon as it starts, so running_ must be empty too before the last
// release is out.
bool ScriptedInput::finished() const { return next_ >= events_.size() && running_.empty(); }

void ScriptedInput::Clear() {
    events_.clear();
    next_ = 0;
    running_.clear();
}

void ScriptedInput::SetPauseHandler(std::function<void(bool)> handler) { pauseHandler_ = std::move(handler); }

}  // namespace engine
