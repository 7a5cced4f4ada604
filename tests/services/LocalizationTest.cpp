/*
 * Covers how Localization chooses its language, loads the texts and looks them up. At the start a
 * stored choice comes first, and the device language is used only when nothing is stored. Each
 * test therefore prepares the store, the device override and the asset files before it calls
 * Start. Later changes go through SetLanguage, which reads a file only when the language really
 * changes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "services/Localization.h"
#include "tests/services/ServicesFixture.h"

namespace loo::test {
namespace {

// The text of broken lacks its closing brace. It loads like the others and fails only when it is
// formatted.
constexpr const char* kChinese = "hello = 你好\nday = 第{0}天\nbroken = 第{0天\n";
constexpr const char* kEnglish = "hello = Hello\nday = Day {0}\n";

struct LocalizationFixture : ServicesTest {
    LocalizationFixture() {
        WriteAsset("TestLang/Chinese.txt", kChinese);
        WriteAsset("TestLang/English.txt", kEnglish);
    }
    // Reads whatever the store, the device and the files hold at this moment, so anything a test
    // wants to influence must be set earlier.
    Localization* Start() {
        return Make<Localization>("Localization", [](Localization& l) {
            l.languages = {{"TestLang/Chinese"}, {"TestLang/English"}};
        });
    }
};

TEST_F(LocalizationFixture, FirstStartPicksFromTheDeviceAndStoresTheChoice) {
    struct Case {
        const char* device;
        const char* stored;
        const char* hello;
    };
    // Any zh tag leads to Chinese, whatever its script or region. The other languages lead to
    // English, including French and Japanese, for which there are no texts.
    const Case cases[] = {
        {"zh-TW", "Chinese", "你好"},  {"zh-Hant-HK", "Chinese", "你好"}, {"zh-CN", "Chinese", "你好"},
        {"zh", "Chinese", "你好"},     {"en-GB", "English", "Hello"},     {"en", "English", "Hello"},
        {"fr-FR", "English", "Hello"}, {"ja", "English", "Hello"},
    };
    for (auto& c : cases) {
        // Without this the choice stored by the previous row would win over the next device
        // language. Restart then drops the old world, so Start makes a new manager.
        store().DeleteAll();
        Restart();
        Device::SetLanguageOverride(c.device);
        Localization* loc = Start();
        EXPECT_EQ(store().GetString("systemLanguage"), c.stored) << c.device;
        EXPECT_EQ(loc->GetString("hello"), c.hello) << c.device;
        EXPECT_EQ(EnumName(loc->curLanguage), c.stored) << c.device;
    }
}

TEST_F(LocalizationFixture, TheStoredChoiceWinsOverTheDevice) {
    store().SetString("systemLanguage", "English");
    Device::SetLanguageOverride("zh-CN");
    EXPECT_EQ(Start()->GetString("hello"), "Hello");
}

TEST_F(LocalizationFixture, AStoredNameWithoutTextsLoadsNothing) {
    for (const char* stored : {"ChineseSimplified", "Klingon"}) {
        Restart();
        store().SetString("systemLanguage", stored);
        LogCapture log;
        Localization* loc = Start();
        // There is no fallback to the device or to English. The language stays Unknown, and the
        // stored name is left as it was.
        EXPECT_EQ(loc->curLanguage, SystemLanguage::Unknown) << stored;
        EXPECT_EQ(loc->entryCount(), 0) << stored;
        EXPECT_EQ(loc->GetString("hello"), "") << stored;
        EXPECT_EQ(store().GetString("systemLanguage"), stored);
        EXPECT_TRUE(log.Contains(stored));
    }
}

TEST_F(LocalizationFixture, TheSameLanguageAgainNeitherReloadsNorClears) {
    store().SetString("systemLanguage", "Chinese");
    Localization* loc = Start();
    // Changing the file behind the loaded table makes a reload visible: 你好 means the old table was
    // kept, 您好 that the file was read again.
    WriteAsset("TestLang/Chinese.txt", "hello = 您好\n");
    loc->SetLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(loc->GetString("hello"), "你好");
    // GetString does no formatting, so the placeholder comes back as written.
    EXPECT_EQ(loc->GetString("day"), "第{0}天");
    loc->SetLanguage(SystemLanguage::English);
    loc->SetLanguage(SystemLanguage::Chinese);
    EXPECT_EQ(loc->GetString("hello"), "您好");  // a real change reads the file again
}

TEST_F(LocalizationFixture, ALanguageWithoutAFileKeepsThePreviousTexts) {
    store().SetString("systemLanguage", "Chinese");
    Localization* loc = Make<Localization>("Localization", [](Localization& l) {
        // Gives two different failures: French has no entry in the list, while English has one
        // whose file does not exist.
        l.languages = {{"TestLang/Chinese"}, {"TestLang/Missing/English"}};
    });
    for (SystemLanguage other : {SystemLanguage::French, SystemLanguage::English}) {
        LogCapture log;
        loc->SetLanguage(other);
        // The language moves on even though the old texts stay, so curLanguage alone does not tell
        // which texts are loaded.
        EXPECT_EQ(loc->curLanguage, other);
        EXPECT_EQ(loc->GetString("hello"), "你好");
        EXPECT_FALSE(log.Lines().empty());
    }
}

TEST_F(LocalizationFixture, ARepeatedKeyKeepsItsFirstTextIsReportedAndLoadingGoesOn) {
    // Replaces the fixture's English file, which works because nothing has been loaded yet.
    WriteAsset("TestLang/English.txt", "first = 1\nsecond = 2\nfirst = again\nthird = 3\n");
    store().SetString("systemLanguage", "English");
    LogCapture log;
    Localization* loc = Start();
    EXPECT_EQ(loc->GetString("first"), "1");
    EXPECT_EQ(loc->GetString("second"), "2");
    EXPECT_EQ(loc->GetString("third"), "3");
    EXPECT_TRUE(log.Contains("TestLang/English.txt:3"));
    EXPECT_TRUE(log.Contains("\"first\""));
}

TEST_F(LocalizationFixture, FormatStrings) {
    store().SetString("systemLanguage", "Chinese");
    Localization* loc = Start();
    EXPECT_EQ(loc->GetFormatString("day", {3}), "第3天");
    EXPECT_EQ(loc->GetFormatString("absent", {3}), "");
    EXPECT_EQ(loc->GetString("absent"), "");
    EXPECT_EQ(loc->GetFormatString("hello", {}), "你好");
    // A damaged text is shown as it stands and reported once, not on every look-up.
    LogCapture log;
    EXPECT_EQ(loc->GetFormatString("broken", {3}), "第{0天");
    EXPECT_EQ(loc->GetFormatString("broken", {3}), "第{0天");
    EXPECT_EQ(loc->GetFormatString("day", {}), "第{0}天");  // an argument short
    int lines = 0;
    // Each line that contains the quoted key adds one. Two failed look-ups must give a count of
    // one.
    for (auto& l : log.Lines()) lines += l.find("\"broken\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains("\"day\""));
}

}  // namespace
}  // namespace loo::test
