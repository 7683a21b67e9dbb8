#pragma once
// The engine's log: levels, one off switch, thread-safe, optional file.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    static void Debug(std::string_view text) { Write(LogLevel::Debug, text); }
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) { Warning(fmt::format(f, std::forward<A>(a)...)); }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

    // The one switch: off means nothing is written anywhere (sinks included).
    static void SetEnabled(bool on);
    static bool IsEnabled();
    // Also write to this file (appending); empty path closes it.
    static bool SetFile(const std::string& path);
    static void SetConsole(bool on);
    static void SetMinimumLevel(LogLevel level);
    // Extra receivers (tests capture lines with this). Returns an id for RemoveSink.
    // Sinks get the text as written, rich-text tags and all (an in-game console shows
    // them as colours); the console and the log file get it through StripRichText.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // The text without the UI's rich-text tags (<color=...>, <b>, <i>, <size=...> and
    // their ends) and without trailing line breaks; any other '<' stays as it is.
    static std::string StripRichText(std::string_view text);
};

// Collects log lines while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    bool Contains(std::string_view fragment) const;
    int Count(std::string_view fragment) const;
    std::string Text() const;
    void Clear();

private:
    int id_ = 0;
    struct Impl;
    Impl* impl_;
};

}  // namespace engine
