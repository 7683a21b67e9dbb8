/*
 * Filters each message by switch and level, prints it as one formatted line to the console and an
 * optional log file, and passes the raw text on to registered sinks. The settings, the file handle
 * and the sinks share one state behind a single mutex, which the Log calls here take, apart from
 * StripRichText. Writing happens under that lock, and the sinks run after it is released.
 * LogCapture is itself such a sink, collecting texts in a buffer with its own mutex.
 */
#include "engine/core/Log.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool enabled = true;
    // Only the presence of the variable counts, not its value: setting it to 0 silences the
    // console too.
    bool console = std::getenv("LUMORA_LOG_QUIET") == nullptr;
    LogLevel minimum = LogLevel::Debug;
    std::FILE* file = nullptr;
    int nextSink = 1;
    std::map<int, Log::Sink> sinks;
};

// Built on the first call, so static initialisers in other source files can already log.
LogState& State() {
    static LogState s;
    return s;
}

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "D";
        case LogLevel::Info: return "I";
        case LogLevel::Warning: return "W";
        case LogLevel::Error: return "E";
    }
    return "?";
}

// Takes the text between '<' and '>' and ignores case. An opening tag with a value needs at least
// one character after the '=': "color=red" passes, "color=" does not.
bool IsRichTextTag(std::string_view body) {
    std::string lower;
    for (char c : body) {
        // With "<x<b>" the body is "x<b". Refusing it keeps only the first '<' as text, and the
        // scan still finds the <b> behind it.
        if (static_cast<unsigned char>(c) >= 0x80 || c == '<') return false;
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    if (!lower.empty() && lower.front() == '/') {
        std::string_view end = std::string_view(lower).substr(1);
        return end == "color" || end == "b" || end == "i" || end == "size";
    }
    if (lower == "b" || lower == "i") return true;
    return (lower.rfind("color=", 0) == 0 && lower.size() > 6) || (lower.rfind("size=", 0) == 0 && lower.size() > 5);
}

}  // namespace

// "1 <b>2</b> < 3" becomes "1 2 < 3": the last '<' has no '>' after it and is copied like any
// other character.
std::string Log::StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos && IsRichTextTag(text.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// Frame number shown in log lines; set by the main loop.
int g_logFrame = 0;

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    // Copies of the sinks are called outside the lock. The mutex is not recursive, so a sink that
    // logs or adds a sink would otherwise deadlock.
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (!s.enabled || level < s.minimum) return;
        std::string line;
        // Frame 42 with a warning gives "[    42] W text". The formatting is skipped when only
        // sinks listen.
        if (s.console || s.file) line = fmt::format("[{:>6}] {} {}\n", g_logFrame, LevelName(level), StripRichText(text));
        if (s.console) {
            std::fwrite(line.data(), 1, line.size(), level >= LogLevel::Warning ? stderr : stdout);
        }
        if (s.file) {
            std::fwrite(line.data(), 1, line.size(), s.file);
            // Flushed after each line so that the last messages before a crash are not left in the
            // stdio buffer.
            std::fflush(s.file);
        }
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    for (auto& sink : sinks) sink(level, text);
}

void Log::SetEnabled(bool on) {
    std::lock_guard lock(State().mutex);
    State().enabled = on;
}

bool Log::IsEnabled() {
    std::lock_guard lock(State().mutex);
    return State().enabled;
}

// The old file is closed before the new one is opened, so a failed open returns false and leaves
// file output off.
bool Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::SetConsole(bool on) {
    std::lock_guard lock(State().mutex);
    State().console = on;
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

struct LogCapture::Impl {
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

LogCapture::LogCapture() : impl_(new Impl) {
    // The view is copied into a string because it need not outlive the call. Rich-text tags are
    // kept, so searches must allow for them.
    id_ = Log::AddSink([impl = impl_](LogLevel, std::string_view text) {
        std::lock_guard lock(impl->mutex);
        impl->lines.emplace_back(text);
    });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(id_);
    delete impl_;
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

// Counts matching lines, not occurrences: a line that holds the fragment twice adds one.
int LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(impl_->mutex);
    int n = 0;
    for (auto& l : impl_->lines)
        if (l.find(fragment) != std::string::npos) ++n;
    return n;
}

std::string LogCapture::Text() const {
    std::lock_guard lock(impl_->mutex);
    std::string all;
    for (auto& l : impl_->lines) {
        all += l;
        all += '\n';
    }
    return all;
}

void LogCapture::Clear() {
    std::lock_guard lock(impl_->mutex);
    impl_->lines.clear();
}

}  // namespace engine
