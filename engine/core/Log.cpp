/*
 * Writes log lines to standard error and to registered sinks, all from one shared state. The
 * formatting helpers ask Passes first, so a filtered line is never formatted; Write then applies
 * the minimum level to stderr only and gives the text to every sink. LogCapture is such a sink,
 * registered for as long as it lives.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace loo {

namespace {
struct LogState {
    bool enabled = true;
    bool toStderr = true;
    LogLevel min = LogLevel::Info;
    int nextId = 1;
    // Ordered by id, and ids only grow, so sinks run in the order they were added.
    std::map<int, Log::Sink> sinks;
};
LogState& State() {
    // Built on first use, so logging from static initialisers in other files works.
    static LogState s;
    return s;
}
}  // namespace

const char* LogLevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::SetEnabled(bool on) { State().enabled = on; }
bool Log::Enabled() { return State().enabled; }
void Log::SetMinLevel(LogLevel level) { State().min = level; }
void Log::SetStderr(bool on) { State().toStderr = on; }

int Log::AddSink(Sink sink) {
    auto& s = State();
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) { State().sinks.erase(id); }

bool Log::Passes(LogLevel l) {
    auto& s = State();
    if (!s.enabled) return false;
    // Sinks see everything from Info up even when stderr is quieter.
    return l >= s.min || (!s.sinks.empty() && l >= LogLevel::Info);
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    if (!s.enabled) return;
    if (s.toStderr && level >= s.min) {
        // A string_view need not end in a null byte, hence the explicit length.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), int(text.size()), text.data());
    }
    // Copy: a sink may add or remove sinks.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, text);
}

LogCapture::LogCapture() {
    // The sink holds this, so the destructor has to remove it and copying is deleted.
    m_sink = Log::AddSink([this](LogLevel, std::string_view t) { m_lines.emplace_back(t); });
}
LogCapture::~LogCapture() { Log::RemoveSink(m_sink); }

std::vector<std::string> LogCapture::Take() {
    std::vector<std::string> out;
    out.swap(m_lines);
    return out;
}

bool LogCapture::Contains(std::string_view needle) const {
    for (auto& l : m_lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace loo
