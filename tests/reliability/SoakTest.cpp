// Every level replay back to back, several rounds, in one game process: after each level the
// live objects at home come back to the same count round after round, and peak memory after
// the first round stays within 5%.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "tests/reliability/GameProcess.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Every replay, in name order; relative to the source tree, where the game runs.
std::vector<std::string> ReplayFiles() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(SourceDir() / "tests" / "replays"))
        if (e.is_regular_file() && e.path().extension() == ".jsonl")
            out.push_back("tests/replays/" + e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

int Rounds() {
    if (const char* r = std::getenv("LOO_SOAK_ROUNDS"); r && *r) return std::max(2, std::atoi(r));
    // Every run is several times slower under the sanitizers.
    return UnderSanitizer() ? 2 : 10;
}

const char* const kHome[] = {
    // Back to the home screen as the result panel's home button goes, once that panel is up
    // (its delayed show would otherwise land on the home screen).
    R"({"do": "until", "path": "#ResultPanel", "field": "isShow", "equals": true, "timeout": 5})",
    R"({"do": "call", "path": "#GameCtrl", "method": "ReleaseCurLevel"})",
    R"({"do": "call", "path": "#GameCtrl", "method": "ShowStartPanel"})",
    // A replay may end with keys held; a new process would start with none.
    R"({"do": "key", "key": "Left", "down": false})",
    R"({"do": "key", "key": "Right", "down": false})",
    R"({"do": "key", "key": "Space", "down": false})",
    R"({"do": "key", "key": "Up", "down": false})",
    R"({"do": "mouse", "button": "left", "down": false})",
    // Long enough for panel tweens and key effects to end.
    R"({"do": "wait", "seconds": 2})",
    R"({"do": "stats"})",
};

struct Sample {
    int round = 0;
    std::string replay;
    long long objects = 0, rssKb = 0, peakKb = 0;
};

TEST(Soak, EveryReplayRoundAfterRoundKeepsObjectsAndMemoryFlat) {
    ASSERT_TRUE(fs::exists(GameBinary())) << GameBinary() << " is not built";
    const auto replays = ReplayFiles();
    ASSERT_FALSE(replays.empty());
    const int rounds = Rounds();

    TempDir dir;
    std::string script;
    auto line = [&](const std::string& l) { script += l + "\n"; };
    line(R"({"do": "until", "state": {"gameState": "Menu"}, "timeout": 30})");
    line(R"({"do": "wait", "seconds": 2})");
    line(R"({"do": "stats"})");
    std::vector<std::pair<int, std::string>> statsAt{{0, "the first home screen"}};  // per `stats` answer
    for (int r = 1; r <= rounds; ++r)
        for (auto& replay : replays) {
            line(json{{"do", "play"}, {"file", replay}, {"fresh", true}}.dump());
            for (const char* h : kHome) line(h);
            statsAt.push_back({r, replay});
        }
    line(R"({"do": "quit"})");
    WriteText(dir / "soak.jsonl", script);

    GameLaunch l = HeadlessGame(dir / "save.db", dir / "data");
    l.args.insert(l.args.end(), {"--script", dir / "soak.jsonl"});
    l.stderrFile = dir / "err";
    const auto start = std::chrono::steady_clock::now();
    GameProcess game(l);
    GameExit e = game.Wait(UnderSanitizer() ? 3000 : 1500);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string log = ReadText(dir / "err");
    ASSERT_TRUE(e.exited && e.code == 0)
        << e.Describe() << "\nlast answer: " << (game.Lines().empty() ? "" : game.Lines().back())
        << "\nlog tail:\n"
        << Tail(log, 20);
    EXPECT_FALSE(HasSanitizerReport(log));

    std::vector<Sample> samples;
    for (auto& text : game.Lines()) {
        json a = json::parse(text);
        const json& v = a["value"];
        if (!v.is_object() || !v.contains("objects") || !v.contains("peakKb")) continue;
        Sample s;
        s.objects = v["objects"].get<long long>();
        s.rssKb = v["rssKb"].is_number() ? v["rssKb"].get<long long>() : 0;
        s.peakKb = v["peakKb"].is_number() ? v["peakKb"].get<long long>() : 0;
        samples.push_back(s);
    }
    ASSERT_EQ(samples.size(), statsAt.size());
    for (size_t i = 0; i < samples.size(); ++i) std::tie(samples[i].round, samples[i].replay) = statsAt[i];

    // After every level the objects at home are back to what the first home screen had:
    // whatever a level made, or lifted out of itself, goes with it.
    const long long baseline = samples.front().objects;
    for (auto& s : samples)
        EXPECT_EQ(s.objects, baseline) << "after " << s.replay << " in round " << s.round;

    // Peak memory at the end of the first round against the end of the last.
    long long firstPeak = 0;
    const long long lastPeak = samples.back().peakKb;
    for (auto& s : samples)
        if (s.round == 1) firstPeak = s.peakKb;
    const double growth = firstPeak ? 100.0 * double(lastPeak - firstPeak) / double(firstPeak) : 0.0;
    std::printf(
        "[ soak ] %d rounds of %zu replays in %.1f s; %lld objects at home; peak %lld kB after round 1, "
        "%lld kB after round %d (%+.2f%%); resident %lld kB at the end\n",
        rounds, replays.size(), seconds, baseline, firstPeak, lastPeak, rounds, growth, samples.back().rssKb);
    RecordProperty("peak_kb_round1", std::to_string(firstPeak));
    RecordProperty("peak_kb_last", std::to_string(lastPeak));
    ASSERT_GT(firstPeak, 0) << "no peak memory figure from the game";
    // Freed memory the sanitizers hold in quarantine is not the game's growth.
    if (!UnderSanitizer()) {
        EXPECT_LT(growth, 5.0);
    }
}

}  // namespace
}  // namespace loo::test

namespace loo::test {
namespace {

// The soak's driver verb: paths stay inside the working folder, and a played file cannot play.
TEST(Soak, PlayRefusesPathsOutsideTheTreeAndNesting) {
    ASSERT_TRUE(fs::exists(GameBinary())) << GameBinary() << " is not built";
    TempDir dir;
    const std::string nested = "tests/reliability/scripts/plays_itself.jsonl";
    WriteText(dir / "drive.jsonl", std::string(R"({"do": "play", "file": "../etc/passwd"})") + "\n" +
                                       R"({"do": "play", "file": "/etc/passwd"})" + "\n" +
                                       R"({"do": "play", "file": "tests/./replays"})" + "\n" +
                                       R"({"do": "play", "file": "tests/no_such_script.jsonl"})" + "\n" +
                                       json{{"do", "play"}, {"file", nested}}.dump() + "\n" +
                                       R"({"do": "stats"})" + "\n");
    GameLaunch l = HeadlessGame(dir / "save.db", dir / "data");
    l.stdinFile = dir / "drive.jsonl";
    GameProcess game(l);
    GameExit e = game.Wait(120);
    ASSERT_TRUE(e.exited && e.code == 0) << e.Describe();
    ASSERT_EQ(game.Lines().size(), 6u);
    const char* why[] = {"relative path", "relative path", "relative path", "cannot be read",
                         "cannot play another"};
    for (size_t i = 0; i < 5; ++i) {
        json a = json::parse(game.Lines()[i]);
        EXPECT_FALSE(a["ok"].get<bool>()) << game.Lines()[i];
        EXPECT_NE(a.value("error", "").find(why[i]), std::string::npos) << game.Lines()[i];
    }
    json stats = json::parse(game.Lines()[5]);
    EXPECT_GT(stats["value"]["objects"].get<long long>(), 0);
    EXPECT_GT(stats["value"]["peakKb"].get<long long>(), 0);
}

}  // namespace
}  // namespace loo::test
