#pragma once
// Stand-in for the analytics SDK: every report becomes one JSON line with a
// timestamp in <data dir>/analytics.jsonl. Reports made before Start (before the
// player's consent lets the SDK start) are held and written at Start, or never.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace loo {

class Analytics {
public:
    using Clock = std::function<int64_t()>;  // milliseconds since 1970-01-01 UTC

    explicit Analytics(std::string dataDir);

    void Start();
    bool started() const { return m_started; }

    void LevelStart(const std::string& level);
    void LevelFinish(const std::string& level);
    void LevelFail(const std::string& level);
    void SetPlayerLevel(int level);
    void PageBegin(const std::string& page);
    void PageEnd(const std::string& page);
    void Event(const std::string& id);
    void Event(const std::string& id, const std::string& label);
    void Event(const std::string& id, const std::map<std::string, std::string>& attributes);

    // Tests give a fixed clock; the default is the system clock (reports are not gameplay).
    void SetClock(Clock clock) { m_clock = std::move(clock); }
    const std::string& path() const { return m_path; }
    size_t held() const { return m_held.size(); }

private:
    void Report(nlohmann::json line);
    void Write(const nlohmann::json& line);

    std::string m_path;
    Clock m_clock;
    bool m_started = false;
    bool m_failed = false;
    std::vector<nlohmann::json> m_held;
};

}  // namespace loo
