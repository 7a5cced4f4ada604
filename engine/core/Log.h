#pragma once
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace loo {

enum class LogLevel { Debug, Info, Warn, Error };

// The engine's log. One switch turns all output on or off; sinks receive every line
// that passes, so tests and the driver can read them back.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void SetEnabled(bool on);
    static bool Enabled();
    static void SetMinLevel(LogLevel level);
    // Lines also go to standard error unless turned off (the driver keeps stdout clean anyway).
    static void SetStderr(bool on);
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static void Write(LogLevel level, std::string_view text);

    template <class... A>
    static void Debug(fmt::format_string<A...> f, A&&... a) { Emit(LogLevel::Debug, f, std::forward<A>(a)...); }
    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) { Emit(LogLevel::Info, f, std::forward<A>(a)...); }
    template <class... A>
    static void Warn(fmt::format_string<A...> f, A&&... a) { Emit(LogLevel::Warn, f, std::forward<A>(a)...); }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) { Emit(LogLevel::Error, f, std::forward<A>(a)...); }

private:
    template <class... A>
    static void Emit(LogLevel l, fmt::format_string<A...> f, A&&... a) {
        if (!Passes(l)) return;
        Write(l, fmt::format(f, std::forward<A>(a)...));
    }
    static bool Passes(LogLevel l);
};

// Collects log lines while alive (tests, the driver's `log` command).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return m_lines; }
    std::vector<std::string> Take();
    bool Contains(std::string_view needle) const;

private:
    int m_sink;
    std::vector<std::string> m_lines;
};

const char* LogLevelName(LogLevel l);

}  // namespace loo
