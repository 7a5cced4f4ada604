/*
 * Checks the static Device functions for language, links, toasts, network state, quitting, frame
 * rate and clipboard. Their state is shared by the whole process, so the fixture calls
 * Device::Reset before and after each of its tests. It also installs an opener that only records
 * the URL, so no test opens a real link. The fixture does not touch the environment, so the test
 * that reads locale variables adds an EnvGuard of its own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace loo::test {
namespace {

// Sets locale variables for one test and puts the old values back.
class EnvGuard {
public:
    // Leaves all three variables unset, so the settings of the machine running the test cannot
    // decide its result.
    EnvGuard() {
        for (const char* n : kNames) {
            const char* v = std::getenv(n);
            // Copies the text, because the pointer from getenv may no longer be valid once the
            // environment changes. An empty optional stands for a variable that was not set, which
            // differs from one set to an empty value.
            m_saved.push_back(v ? std::optional<std::string>(v) : std::nullopt);
            ::unsetenv(n);
        }
    }
    ~EnvGuard() {
        // Entry i of m_saved belongs to kNames[i], since the constructor filled it in that order.
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (m_saved[i])
                ::setenv(kNames[i], m_saved[i]->c_str(), 1);
            else
                ::unsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> m_saved;
};

struct DeviceTest : ::testing::Test {
    std::vector<std::string> opened;
    void SetUp() override {
        Device::Reset();
        // The opener captures this fixture, so it must not be called after the test has ended.
        // Returning true makes OpenURL report success.
        Device::SetUrlOpener([this](const std::string& u) {
            opened.push_back(u);
            return true;
        });
    }
    void TearDown() override { Device::Reset(); }
};

TEST(DeviceLanguage, LocaleNamesMapToLanguages) {
    // Letter case does not matter, "_" and "-" both separate the parts, and what follows "." or
    // "@" is ignored. For Chinese the script counts before the region: zh_CN is Simplified, but
    // zh-Hant-CN is Traditional.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh-SG", SystemLanguage::ChineseSimplified},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},  // the script decides
        {"zh", SystemLanguage::Chinese},
        {"en_US.UTF-8", SystemLanguage::English},
        {"EN-gb", SystemLanguage::English},
        {"fr", SystemLanguage::French},
        {"de_DE@euro", SystemLanguage::German},
        {"nb_NO", SystemLanguage::Norwegian},
        {"pt-BR", SystemLanguage::Portuguese},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"C.UTF-8", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (auto& [loc, want] : cases) EXPECT_EQ(Device::LanguageFromLocale(loc), want) << '"' << loc << '"';
}

TEST_F(DeviceTest, LanguageComesFromLcAllThenLcMessagesThenLangAndTheOverrideWins) {
    EnvGuard env;
    EXPECT_EQ(Device::Language(), SystemLanguage::Unknown);
    EXPECT_EQ(Device::LanguageTag(), "");
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(Device::Language(), SystemLanguage::French);
    // The tag is the locale name without its encoding and with "-" in place of "_".
    EXPECT_EQ(Device::LanguageTag(), "fr-FR");
    ::setenv("LC_MESSAGES", "de_DE.UTF-8", 1);
    // LANG still says French here, so LC_MESSAGES is shown to come before it.
    EXPECT_EQ(Device::Language(), SystemLanguage::German);
    ::setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(Device::Language(), SystemLanguage::ChineseTraditional);
    Device::SetLanguageOverride("zh-CN");
    EXPECT_EQ(Device::Language(), SystemLanguage::ChineseSimplified);
    EXPECT_EQ(Device::LanguageTag(), "zh-CN");
    Device::SetLanguageOverride("");
    // The environment was not changed by the override, so LC_ALL with zh_TW decides again.
    EXPECT_EQ(Device::Language(), SystemLanguage::ChineseTraditional);
}

TEST_F(DeviceTest, OnlyHttpHttpsAndMailtoAreHandedToTheDesktop) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.com/", true},
        {"https://example.com/game?id=12&x=%20y", true},
        {"HTTPS://Example.com", true},
        {"mailto:team@example.com", true},
        {"mailto:", false},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"http:example.com", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"ftp://example.com/", false},
        {"market://details?id=x", false},
        {"--help", false},
        {"-https://example.com", false},
        {" https://example.com", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"https://example.com\\@evil", false},
        {"example.com", false},
        {"", false},
    };
    for (auto& [url, ok] : cases) {
        SCOPED_TRACE(url);
        opened.clear();
        // Made anew for each row, so a refusal logged for an earlier URL cannot satisfy the check
        // for this one.
        LogCapture log;
        EXPECT_EQ(Device::OpenURL(url), ok);
        if (ok) {
            EXPECT_EQ(opened, std::vector<std::string>{url});
            EXPECT_EQ(Device::LastOpenedUrl(), url);
        } else {
            EXPECT_TRUE(opened.empty());
            EXPECT_TRUE(log.Contains("refused to open"));
        }
    }
}

TEST_F(DeviceTest, OpenerFailureIsReportedAsFailure) {
    Device::SetUrlOpener([](const std::string&) { return false; });
    // The URL passes the checks, so the false comes from the opener itself.
    EXPECT_FALSE(Device::OpenURL("https://example.com/"));
}

TEST_F(DeviceTest, ToastsReachTheHandlerAndStayReadableUntilCleared) {
    EXPECT_FALSE(Device::LastToast());
    Device::ShowToast("before any handler");
    EXPECT_EQ(Device::LastToast(), "before any handler");
    std::vector<std::string> shown;
    Device::SetToastHandler([&](const std::string& t) { shown.push_back(t); });
    Device::ShowToast("广告还没准备好(G)");
    Device::ShowToast("感谢支持");
    // The toast shown before a handler was set is missing here: it was kept as the last toast but
    // is not delivered later.
    EXPECT_EQ(shown, (std::vector<std::string>{"广告还没准备好(G)", "感谢支持"}));
    EXPECT_EQ(Device::LastToast(), "感谢支持");
    Device::ClearLastToast();
    EXPECT_FALSE(Device::LastToast());
}

TEST_F(DeviceTest, OfflineMeansNotReachable) {
    // Only NotReachable is ruled out, so the test does not depend on which other state is
    // reported.
    EXPECT_NE(Device::Reachability(), NetworkReachability::NotReachable);
    Device::SetOffline(true);
    EXPECT_EQ(Device::Reachability(), NetworkReachability::NotReachable);
}

TEST_F(DeviceTest, QuitRequestRunsTheHandlerAndSticks) {
    int calls = 0;
    Device::SetQuitHandler([&] { ++calls; });
    EXPECT_FALSE(Device::QuitRequested());
    Device::RequestQuit();
    EXPECT_TRUE(Device::QuitRequested());
    // The handler has already run when RequestQuit returns; no frame or event loop is needed.
    EXPECT_EQ(calls, 1);
}

TEST_F(DeviceTest, FrameRateAndSleepSettings) {
    EXPECT_EQ(Device::TargetFrameRate(), -1);
    Device::SetTargetFrameRate(30);
    EXPECT_EQ(Device::TargetFrameRate(), 30);
    Device::SetTargetFrameRate(0);
    // Setting 0 reads back as -1, the same value as before any rate was set.
    EXPECT_EQ(Device::TargetFrameRate(), -1);
    Device::SetKeepScreenOn(true);  // no video system here: remembered for later
    EXPECT_TRUE(Device::KeepScreenOn());
}

TEST_F(DeviceTest, ClipboardWorksWithoutAVideoSystem) {
    Device::SetClipboardText("分享 Loo Logic");
    // The text is not plain ASCII, so this also shows that such characters come back unchanged.
    EXPECT_EQ(Device::ClipboardText(), "分享 Loo Logic");
}

}  // namespace
}  // namespace loo::test
