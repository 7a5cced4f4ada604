// The game killed with SIGKILL at random moments of a scripted session: the save it leaves
// must open, untouched by damage, and hold every change up to the last completed frame.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/reliability/GameProcess.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Save = std::map<std::string, json>;
using Clock = std::chrono::steady_clock;

fs::path SessionScript() {
    return SourceDir() / "tests" / "reliability" / "scripts" / "session.jsonl";
}

std::string Verb(const json& cmd) {
    return cmd.value("do", "");
}

// The session as an uninterrupted run tells it: for each answer line, the store it reported.
struct Reference {
    std::vector<json> commands;
    std::map<size_t, Save> snapshots;  // answer index of a `store` -> its value
    double seconds = 0;
};

Save AsSave(const json& value) {
    Save s;
    for (auto& [k, v] : value.items()) s[k] = v;
    return s;
}

std::string Show(const Save& s) {
    json j = json::object();
    for (auto& [k, v] : s) j[k] = v;
    return j.dump();
}

// What the save may hold when the last complete answer line was `last` (-1: none yet).
// A `wait` answered right before a `store` means that frame and its commit are done, so the
// save holds that `store`'s values; otherwise it holds the last reported `store` at least.
// Frames after it may have committed too, up to the next `store`.
struct Bounds {
    const Save* floor = nullptr;  // null: nothing reported yet (fresh install)
    const Save* next = nullptr;
    size_t floorIndex = 0;
};

Bounds BoundsAfter(const Reference& ref, long last) {
    Bounds b;
    auto isStore = [&](long i) {
        return i >= 0 && size_t(i) < ref.commands.size() && Verb(ref.commands[i]) == "store";
    };
    long floorAt = -1;
    if (last >= 0 && Verb(ref.commands[last]) == "wait" && isStore(last + 1))
        floorAt = last + 1;
    else
        for (long i = last; i >= 0; --i)
            if (isStore(i)) {
                floorAt = i;
                break;
            }
    if (floorAt >= 0) {
        b.floor = &ref.snapshots.at(size_t(floorAt));
        b.floorIndex = size_t(floorAt);
    }
    for (auto& [i, s] : ref.snapshots)
        if (long(i) > floorAt) {
            b.next = &s;
            break;
        }
    if (!b.next) b.next = b.floor;
    return b;
}

// Empty when `disk` fits the bounds, else the keys that do not.
std::string Mismatch(const Save& disk, const Bounds& b) {
    static const Save kEmpty;
    const Save& lo = b.floor ? *b.floor : kEmpty;
    const Save& hi = b.next ? *b.next : kEmpty;
    std::set<std::string> keys;
    for (auto* s : {&disk, &lo, &hi})
        for (auto& [k, v] : *s) keys.insert(k);
    auto at = [](const Save& s, const std::string& k) { return s.count(k) ? s.at(k) : json(); };
    std::string out;
    for (auto& k : keys) {
        json d = at(disk, k), l = at(lo, k), h = at(hi, k);
        if (d != l && d != h) out += k + "=" + d.dump() + " (expected " + l.dump() + " or " + h.dump() + ") ";
    }
    return out;
}

class SuddenDeath : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(fs::exists(GameBinary())) << GameBinary() << " is not built";
        ref = new Reference;
        ref->commands = ScriptCommands(SessionScript());
        TempDir dir;
        GameLaunch l = HeadlessGame(dir / "save.db", dir / "data");
        l.args.insert(l.args.end(), {"--script", SessionScript().string()});
        l.stderrFile = dir / "err";
        auto start = Clock::now();
        GameProcess game(l);
        GameExit e = game.Wait(120);
        ref->seconds = std::chrono::duration<double>(Clock::now() - start).count();
        ASSERT_TRUE(e.exited && e.code == 0) << e.Describe() << "\n" << Tail(ReadText(dir / "err"), 20);
        ASSERT_EQ(game.Lines().size(), ref->commands.size());
        for (size_t i = 0; i < game.Lines().size(); ++i) {
            json answer = json::parse(game.Lines()[i]);
            ASSERT_TRUE(answer["ok"].get<bool>()) << i << ": " << game.Lines()[i];
            if (Verb(ref->commands[i]) == "store") ref->snapshots[i] = AsSave(answer["value"]);
        }
        // The end of an undisturbed run is the last report.
        auto final = ReadSave(dir / "save.db");
        ASSERT_TRUE(final.has_value());
        ASSERT_FALSE(ref->snapshots.empty());
        EXPECT_EQ(Show(*final), Show(ref->snapshots.rbegin()->second));
    }
    static void TearDownTestSuite() {
        delete ref;
        ref = nullptr;
    }
    static Reference* ref;
};

Reference* SuddenDeath::ref = nullptr;

TEST_F(SuddenDeath, TheSessionChangesWhatTheTrialsCheck) {
    ASSERT_NE(ref, nullptr);
    // Wins, keys, hats and settings all reach the last report, so a lost write shows.
    const Save& last = ref->snapshots.rbegin()->second;
    for (const char* key : {"CurGameLevel", "GAME_KEY_COUNT", "CurHatID", "Have_Hats", "SoundPelo",
                            "MusicKey", "systemLanguage", "SessionMark"})
        EXPECT_TRUE(last.count(key)) << key << " missing from " << Show(last);
    EXPECT_EQ(last.at("CurGameLevel"), 4);
    EXPECT_EQ(last.at("GAME_KEY_COUNT"), 6);
    EXPECT_EQ(last.at("Have_Hats"), "4,7,");
}

TEST_F(SuddenDeath, KilledAtRandomMomentsTheSaveHoldsEveryCompletedFrame) {
    ASSERT_NE(ref, nullptr);
    // Under the sanitizers each run is several times slower: fewer trials, same checks.
    const int trials = UnderSanitizer() ? 40 : 200;
    std::mt19937 rng(20261223);
    // Half the trials die at a random time of the session; the other half right after a
    // frame that committed a change, where a lost write would show at once.
    std::vector<size_t> commitFrames;
    for (auto& [i, s] : ref->snapshots)
        if (i > 0 && Verb(ref->commands[i - 1]) == "wait") commitFrames.push_back(i - 1);
    std::uniform_real_distribution<double> when(0.0, ref->seconds * 0.9);
    std::uniform_int_distribution<size_t> which(0, commitFrames.size() - 1);
    std::uniform_int_distribution<int> lateUs(0, 2000);

    int passed = 0, killed = 0;
    for (int t = 0; t < trials; ++t) {
        TempDir dir;
        const std::string save = dir / "save.db";
        GameLaunch l = HeadlessGame(save, dir / "data");
        l.args.insert(l.args.end(), {"--script", SessionScript().string()});
        GameProcess game(l);
        std::string how;
        if (t % 2 == 0) {
            double at = when(rng);
            how = "at " + std::to_string(at) + " s";
            game.ReadLines(at);
        } else {
            size_t line = commitFrames[which(rng)];
            int late = lateUs(rng);
            how = "after answer " + std::to_string(line) + " + " + std::to_string(late) + " us";
            game.ReadLines(60, line + 1);
            std::this_thread::sleep_for(std::chrono::microseconds(late));
        }
        game.Kill();
        GameExit e = game.Wait(30);
        if (!e.exited) ++killed;
        SCOPED_TRACE("trial " + std::to_string(t) + ", killed " + how + ", " + e.Describe());
        if (e.exited) {
            EXPECT_EQ(e.code, 0);
        }

        auto disk = ReadSave(save);
        ASSERT_TRUE(disk.has_value()) << "the save does not open";
        EXPECT_TRUE(BrokenSaves(save).empty()) << "the save was set aside as damaged";
        const long last = long(game.Lines().size()) - 1;
        Bounds b = BoundsAfter(*ref, last);
        std::string miss = Mismatch(*disk, b);
        EXPECT_EQ(miss, "") << "last answer " << last << "; on disk " << Show(*disk);
        if (miss.empty() && BrokenSaves(save).empty() && (!e.exited || e.code == 0)) ++passed;
    }
    RecordProperty("trials", trials);
    RecordProperty("passed", passed);
    RecordProperty("killed", killed);
    std::printf("[ sudden death ] %d of %d trials passed, %d killed mid-run, session %.2f s\n", passed,
                trials, killed, ref->seconds);
    EXPECT_EQ(passed, trials);
    // Most kills must land inside the session, not after it ended (runs vary with the load).
    EXPECT_GT(killed, trials / 2);
}

}  // namespace
}  // namespace loo::test
