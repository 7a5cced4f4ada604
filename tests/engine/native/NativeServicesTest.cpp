/*
 * Checks the remaining services of a NativePlatform: analytics written as JSON lines, the
 * anti-addiction answer, sharing and page opening, and the parsers for option strings. Analytics
 * tests write into a temporary directory under an injected clock and read the file back with
 * ReadLines. Anti-addiction answers arrive through Update, so those tests move time by hand. Host
 * tests replace the URL opener and reset Device around each test, because that state is static and
 * would leak into the next one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/native/NativePlatform.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

using nlohmann::json;

// Parses without exceptions: a bad line becomes a discarded value that keeps its place, so a test
// can name the line. A missing file gives an empty list.
std::vector<json> ReadLines(const std::string& path) {
    std::vector<json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line, nullptr, false));
    return out;
}

TEST(NativeAnalytics, EveryReportIsOneParseableLineWithItsTimestamp) {
    TempDir dir;
    Analytics a(dir.path().string());
    int64_t now = 1700000000000;
    // The clock moves on by 1 at each reading, so timestamps of base + i also show that a report
    // reads it exactly once.
    a.SetClock([&] { return now++; });
    a.Start();
    a.LevelStart("3");
    a.LevelFinish("3");
    a.LevelFail("4");
    a.SetPlayerLevel(5);
    a.PageBegin("Shop");
    a.PageEnd("Shop");
    a.Event("tap");
    // The quotes and the newline must be escaped; a raw newline would split this report over two
    // lines and break the count of 9.
    a.Event("tap", "hat \"crown\"\n");
    a.Event("buy", {{"item", "帽子"}, {"price", "3"}});
    // Read while the writer is still alive, so a report has to be in the file by the time its call
    // returns.
    auto lines = ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 9u);
    for (size_t i = 0; i < lines.size(); ++i) {
        ASSERT_FALSE(lines[i].is_discarded()) << i;
        EXPECT_EQ(lines[i]["ts"], 1700000000000 + int64_t(i));
    }
    EXPECT_EQ(lines[0], (json{{"event", "level_start"}, {"level", "3"}, {"ts", 1700000000000}}));
    EXPECT_EQ(lines[1]["event"], "level_finish");
    EXPECT_EQ(lines[2]["event"], "level_fail");
    EXPECT_EQ(lines[2]["level"], "4");
    EXPECT_EQ(lines[3]["level"], 5);
    EXPECT_EQ(lines[4]["event"], "page_begin");
    EXPECT_EQ(lines[5]["page"], "Shop");
    // A missing label leaves the key out instead of writing an empty one.
    EXPECT_FALSE(lines[6].contains("label"));
    EXPECT_EQ(lines[7]["label"], "hat \"crown\"\n");
    EXPECT_EQ(lines[8]["attributes"], (json{{"item", "帽子"}, {"price", "3"}}));
}

TEST(NativeAnalytics, ReportsBeforeStartAreHeldAndNeverWrittenWithoutStart) {
    TempDir dir;
    const std::string file = dir / "analytics.jsonl";
    {
        Analytics a(dir.path().string());
        a.SetClock([] { return int64_t(5); });
        a.LevelStart("1");
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(a.held(), 1u);
        // The clock changes between the report and Start, so a held report stamped only when
        // written would show 9 instead of 5.
        a.SetClock([] { return int64_t(9); });
        a.Start();
        a.LevelFinish("1");
        auto lines = ReadLines(file);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0]["ts"], 5);  // the time it happened
        EXPECT_EQ(lines[1]["ts"], 9);
    }
    // Removed so that the last check concerns only the second object.
    std::filesystem::remove(file);
    {
        Analytics refused(dir.path().string());
        // The object is destroyed with a report still held, and its destructor must not write it.
        refused.LevelStart("2");
    }
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(NativeAnalytics, AnUnwritableFileIsLoggedOnceAndTheGameGoesOn) {
    TempDir dir;
    Analytics a((dir.path() / "no" / "such" / "dir").string());
    a.Start();
    LogCapture log;
    a.LevelStart("1");
    a.LevelStart("2");
    int errors = 0;
    for (auto& l : log.Lines()) errors += l.find("cannot write") != std::string::npos;
    // Both reports fail but one line is expected, so a lost file does not fill the log as play
    // goes on.
    EXPECT_EQ(errors, 1);
}

TEST(NativeAntiAddiction, AnswersTheConfiguredCodeOnceAfterTheDelay) {
    NativeSettings s;
    // Code, message and delay in seconds. The updates below reach 0.25 s, before the answer, and
    // then 0.35 s, after it.
    s.antiAddiction = {1002, "youth mode on", 0.3f};
    NativePlatform native(s);
    std::vector<std::pair<int, std::string>> got;
    LogCapture log;
    native.antiAddiction().Init({"1234", "4321", "team@example.com", 1},
                                [&](int c, const std::string& m) { got.emplace_back(c, m); });
    native.Update(0.25);
    EXPECT_TRUE(got.empty());
    native.Update(0.1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (std::pair<int, std::string>{1002, "youth mode on"}));
    // Further time must not bring the answer a second time.
    native.Update(5);
    EXPECT_EQ(got.size(), 1u);
    EXPECT_TRUE(native.antiAddiction().hasDefaultPassword());
    EXPECT_FALSE(log.Contains("4321"));                    // the password is a secret
    EXPECT_FALSE(native.antiAddiction().User().verified);  // 1002 is not a pass
}

TEST(NativeAntiAddiction, ReleaseDropsAnUndeliveredAnswerAndPassingVerifiesTheUser) {
    NativePlatform native;
    int calls = 0;
    native.antiAddiction().Init({"1", "", "", 0}, [&](int, const std::string&) { ++calls; });
    // Released before any time has passed, so the answer is still waiting for its delay.
    native.antiAddiction().Release();
    native.Update(5);
    EXPECT_EQ(calls, 0);
    // Released between the answer and its delivery: dropped too.
    native.antiAddiction().Init({"1", "", "", 0}, [&](int, const std::string&) { ++calls; });
    native.queue().Post([&] { native.antiAddiction().Release(); });
    native.Update(5);  // the release runs first, then the answer finds it stale
    EXPECT_EQ(calls, 0);
    // Adds the code instead of counting calls, so a total of 100 shows one answer with the passing
    // code and nothing from the two dropped ones.
    native.antiAddiction().Init({"1", "", "", 0}, [&](int code, const std::string&) { calls += code; });
    native.Update(5);
    EXPECT_EQ(calls, 100);
    EXPECT_TRUE(native.antiAddiction().User().verified);
}

struct NativeHost : ::testing::Test {
    std::vector<std::string> opened;
    void SetUp() override {
        Device::Reset();
        // Records the address instead of opening it and reports success. The function points at
        // this fixture, which is why TearDown resets Device.
        Device::SetUrlOpener([this](const std::string& u) {
            opened.push_back(u);
            return true;
        });
    }
    void TearDown() override { Device::Reset(); }
};

TEST_F(NativeHost, ShareCopiesToTheClipboardAndToasts) {
    NativeSettings s;
    s.host.shareToast = "copied";
    NativePlatform native(s);
    native.host().Share("Play Loo Logic! https://example.com/");
    EXPECT_EQ(Device::ClipboardText(), "Play Loo Logic! https://example.com/");
    EXPECT_EQ(Device::LastToast(), "copied");
}

TEST_F(NativeHost, ChannelComesFromTheSettings) {
    NativeSettings s;
    EXPECT_EQ(NativePlatform(s).host().GetChannel(), "");
    s.host.channel = "Vantu";
    EXPECT_EQ(NativePlatform(s).host().GetChannel(), "Vantu");
}

TEST_F(NativeHost, PlatformPageOpensOnlyPlainIdsThroughTheConfiguredPattern) {
    NativeSettings s;
    NativePlatform none(s);
    // Without a pattern even a valid id is refused.
    EXPECT_FALSE(none.host().OpenOnVantu("12"));
    s.host.platformPage = "https://games.example.com/game/{id}?from=loo";
    NativePlatform native(s);
    // Accepted ids consist of ASCII letters, digits, underscore and hyphen. Others could change
    // the address: slashes and dots alter the path, ? and # begin a query or fragment, and %2F is
    // an encoded slash. The last row looks like 12 but uses full-width digits, which are not
    // ASCII.
    const std::pair<const char*, bool> ids[] = {
        {"12", true},      {"abc_X-9", true}, {"", false},     {"../admin", false}, {"1?x=2", false},
        {"1#frag", false}, {"1 2", false},    {"1%2F", false}, {"1/2", false},      {"１２", false},
    };
    for (auto& [id, ok] : ids) {
        SCOPED_TRACE(id);
        // Cleared for each id, so a refused one cannot pass or fail on an address left by the one
        // before.
        opened.clear();
        EXPECT_EQ(native.host().OpenOnVantu(id), ok);
        if (ok)
            EXPECT_EQ(opened, std::vector<std::string>{"https://games.example.com/game/" + std::string(id) +
                                                       "?from=loo"});
        else
            EXPECT_TRUE(opened.empty());
    }
    // A pattern that is not a web address is still refused by the device rule.
    s.host.platformPage = "javascript:open({id})";
    NativePlatform bad(s);
    opened.clear();
    EXPECT_FALSE(bad.host().OpenOnVantu("12"));
    EXPECT_TRUE(opened.empty());
}

TEST(NativeSettingsParse, AdAndAntiAddictionOptions) {
    AdSettings ads;
    std::string err;
    EXPECT_TRUE(ParseAdSettings("fill=0.25,latency=2", ads, err)) << err;
    EXPECT_FLOAT_EQ(ads.fill, 0.25f);
    EXPECT_FLOAT_EQ(ads.latency, 2.0f);
    // The same struct is parsed into again, so a fill of 0.25 afterwards comes from the first
    // call.
    EXPECT_TRUE(ParseAdSettings("reward=0,inter=1.5", ads, err)) << err;
    EXPECT_FLOAT_EQ(ads.rewardSeconds, 0);
    EXPECT_FLOAT_EQ(ads.fill, 0.25f);  // untouched keys keep their values
    EXPECT_TRUE(ParseAdSettings("", ads, err));
    // The last entry matters most: its fill=0.5 is valid, but latency=2s is not, so fill must stay
    // 0.25. The parser therefore cannot write options to the output as it meets them. The nan
    // entry needs a check of its own, since common number parsers accept it.
    for (const char* bad : {"fill=1.5", "fill=-0.1", "fill=", "fill=x", "latency=nan", "fill", "=1",
                            "speed=2", "fill=0.5,latency=2s"}) {
        SCOPED_TRACE(bad);
        AdSettings before = ads;
        // Emptied first, so the text found afterwards belongs to this option string.
        err.clear();
        EXPECT_FALSE(ParseAdSettings(bad, ads, err));
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(ads.fill, before.fill);  // a bad option changes nothing
        EXPECT_EQ(ads.latency, before.latency);
    }
    AntiAddictionSettings fcm;
    EXPECT_TRUE(ParseAntiAddictionSettings("code=2005,delay=0.2,msg=failed", fcm, err)) << err;
    EXPECT_EQ(fcm.code, 2005);
    EXPECT_FLOAT_EQ(fcm.delay, 0.2f);
    EXPECT_EQ(fcm.message, "failed");
    EXPECT_FALSE(ParseAntiAddictionSettings("code=abc", fcm, err));
    EXPECT_FALSE(ParseAntiAddictionSettings("password=1234", fcm, err));
}

}  // namespace
}  // namespace loo::test
