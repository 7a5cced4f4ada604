/*
 * Turns reports into JSON lines and appends them to a file. The public calls only shape an object;
 * Report stamps it, then either holds it or passes it to Write, depending on whether Start has
 * run. Start writes the held lines first, so the file keeps the order of the calls.
 */
#include "engine/native/Analytics.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace loo {

// An empty directory leaves m_path empty, which Write takes as a sign to drop each line.
Analytics::Analytics(std::string dataDir)
    : m_path(dataDir.empty() ? std::string() : (std::filesystem::path(dataDir) / "analytics.jsonl").string()),
      m_clock([] {
          using namespace std::chrono;
          return int64_t(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
      }) {}

void Analytics::Start() {
    // A repeated Start does nothing, not even log.
    if (m_started) return;
    m_started = true;
    if (m_path.empty())
        Log::Warn("analytics: no data directory, reports are not kept");
    else
        Log::Info("analytics: started, reports go to {}", m_path);
    auto held = std::move(m_held);
    // A moved-from vector has unspecified contents; clearing it makes held() reliably 0.
    m_held.clear();
    for (auto& line : held) Write(line);
}

void Analytics::LevelStart(const std::string& level) {
    Report({{"event", "level_start"}, {"level", level}});
}
void Analytics::LevelFinish(const std::string& level) {
    Report({{"event", "level_finish"}, {"level", level}});
}
void Analytics::LevelFail(const std::string& level) {
    Report({{"event", "level_fail"}, {"level", level}});
}
// Here "level" is a number, while the level_start, level_finish and level_fail lines carry it as a
// string.
void Analytics::SetPlayerLevel(int level) {
    Report({{"event", "player_level"}, {"level", level}});
}
void Analytics::PageBegin(const std::string& page) {
    Report({{"event", "page_begin"}, {"page", page}});
}
void Analytics::PageEnd(const std::string& page) {
    Report({{"event", "page_end"}, {"page", page}});
}
void Analytics::Event(const std::string& id) {
    Report({{"event", "custom"}, {"id", id}});
}
void Analytics::Event(const std::string& id, const std::string& label) {
    Report({{"event", "custom"}, {"id", id}, {"label", label}});
}
// The attributes become a nested object, so their keys cannot overwrite "event", "id" or "ts".
void Analytics::Event(const std::string& id, const std::map<std::string, std::string>& attributes) {
    Report({{"event", "custom"}, {"id", id}, {"attributes", attributes}});
}

void Analytics::Report(nlohmann::json line) {
    line["ts"] = m_clock();  // when it happened, not when it was written
    if (!m_started) {
        m_held.push_back(std::move(line));
        return;
    }
    Write(line);
}

void Analytics::Write(const nlohmann::json& line) {
    if (m_path.empty()) return;
    // Opened anew for each line. Append mode keeps earlier sessions, and binary mode keeps '\n' a
    // single byte on Windows.
    std::ofstream out(m_path, std::ios::app | std::ios::binary);
    // Invalid UTF-8 from a caller is replaced rather than thrown.
    if (out) out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // A line that fails is not retried. m_failed limits the log to the first error in a run of
    // failures; a success clears it, so a later failure is logged again.
    if (!out) {
        if (!m_failed) Log::Error("analytics: cannot write {}", m_path);
        m_failed = true;
        return;
    }
    m_failed = false;
}

}  // namespace loo
