/*
 * Tests the components that put localized texts on screen: the two label components and the panel
 * that switches language from a button. Labels prepares a Localization with two small files and
 * Chinese as the stored choice, and LanguageButton adds a button, a name label and a counter of
 * change events. Labels pick up a new language when they are shown again, whereas the panel
 * updates its own name label on the press.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/render/TextMesh.h"
#include "services/ChangeLanguagePanel.h"
#include "services/Localization.h"
#include "services/LocalizationMeshText.h"
#include "services/LocalizationText.h"
#include "tests/services/ServicesFixture.h"

namespace loo::test {
namespace {

struct Labels : ServicesTest {
    Localization* loc = nullptr;
    Labels() {
        WriteAsset("TestLang/Chinese.txt", "title = 设置\n");
        WriteAsset("TestLang/English.txt", "title = Settings\n");
        // The choice must be stored before the manager is made, because the manager reads it as it
        // starts.
        store().SetString("systemLanguage", "Chinese");
        loc = Make<Localization>("Localization", [](Localization& l) {
            l.languages = {{"TestLang/Chinese"}, {"TestLang/English"}};
        });
    }
};

TEST_F(Labels, ALabelFollowsALanguageChangeWhenShownAgain) {
    GameObject* go = world().CreateObject("Title");
    Text* label = go->AddComponent<Text>();
    go->AddComponent<LocalizationText>()->key = "title";
    RunFrames(world(), 1);
    EXPECT_EQ(label->text(), "设置");

    loc->SetLanguage(SystemLanguage::English);
    RunFrames(world(), 1);
    EXPECT_EQ(label->text(), "设置");  // still on screen: unchanged
    // Switching the object off and on is enough to refresh the label. No frame is run before the
    // check.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(label->text(), "Settings");
}

TEST_F(Labels, ALabelComponentWithoutALabelIsHarmless) {
    GameObject* go = world().CreateObject("Bare");
    go->AddComponent<LocalizationText>()->key = "title";
    LogCapture log;
    RunFrames(world(), 1);
    go->SetActive(false);
    go->SetActive(true);
    // The log has to name the object, so that whoever built the scene can find it.
    EXPECT_TRUE(log.Contains("Bare"));
}

TEST_F(Labels, WorldTextIsDrawnFinerAtTheSameSize) {
    struct Case {
        int fontSize;
        int wantFont;
    };
    // The font grows tenfold while the character size shrinks to a tenth, which keeps the drawn
    // size: 20 becomes 200 and 2 becomes 0.2. A font size of 0 is treated as 13, hence 130.
    for (Case c : {Case{0, 130}, Case{20, 200}}) {
        GameObject* go = world().CreateObject("Sign");
        TextMesh* mesh = go->AddComponent<TextMesh>();
        mesh->fontSize = c.fontSize;
        mesh->characterSize = 2;
        go->AddComponent<LocalizationMeshText>()->key = "title";
        RunFrames(world(), 1);
        EXPECT_EQ(mesh->fontSize, c.wantFont);
        EXPECT_FLOAT_EQ(mesh->characterSize, 0.2f);
        EXPECT_EQ(mesh->text, "设置");
    }
}

struct LanguageButton : Labels {
    Button* button = nullptr;
    Text* name = nullptr;
    ChangeLanguagePanel* panel = nullptr;
    int changes = 0;
    // Called by each test rather than by a constructor, because the list and the mode differ. The
    // frame at the end runs only after the fields are filled in, so the panel starts with them.
    void Build(bool changeNow, std::vector<SystemLanguage> list) {
        GameObject* go = world().CreateObject("LanguageButton");
        button = go->AddComponent<Button>();
        name = world().CreateObject("Name", go->transform())->AddComponent<Text>();
        panel = go->AddComponent<ChangeLanguagePanel>();
        panel->languageNameText = name;
        panel->languageList = std::move(list);
        panel->changeNow = changeNow;
        panel->languageChangeEvent.AddListener(nullptr, "count", [this] { ++changes; });
        RunFrames(world(), 1);
    }
};

TEST_F(LanguageButton, TwoPressesGoToEnglishAndBackStoringEachChoice) {
    Build(true, {SystemLanguage::Chinese, SystemLanguage::English});
    // The fixture stored Chinese, so the panel starts at that entry and not simply at the first
    // one.
    EXPECT_EQ(panel->curLanguageIndex, 0);
    EXPECT_EQ(name->text(), "简体中文");

    button->Click();
    // One press has to reach four places: the store, the loaded texts, the name label and the
    // listeners.
    EXPECT_EQ(store().GetString("systemLanguage"), "English");
    EXPECT_EQ(loc->GetString("title"), "Settings");
    EXPECT_EQ(name->text(), "English");
    EXPECT_EQ(changes, 1);

    button->Click();
    EXPECT_EQ(store().GetString("systemLanguage"), "Chinese");
    EXPECT_EQ(loc->GetString("title"), "设置");
    EXPECT_EQ(name->text(), "简体中文");
    EXPECT_EQ(changes, 2);
}

TEST_F(LanguageButton, WithoutChangeNowAPressOnlyStepsTheList) {
    Build(false, {SystemLanguage::English, SystemLanguage::Chinese, SystemLanguage::Chinese});
    EXPECT_EQ(panel->curLanguageIndex, 2);  // the last match of the current language
    button->Click();
    EXPECT_EQ(panel->curLanguageIndex, 0);  // wrapped
    EXPECT_EQ(loc->curLanguage, SystemLanguage::Chinese);
    EXPECT_EQ(store().GetString("systemLanguage"), "Chinese");
    EXPECT_EQ(changes, 0);
    // Index 0 is English, so the name follows the position in the list even though the game's
    // language is still Chinese.
    panel->UpdateLanguageName();
    EXPECT_EQ(name->text(), "English");
}

TEST_F(LanguageButton, AnEmptyListIsReportedNotACrash) {
    Build(true, {});
    // Capturing starts after Build, so the message must come from the press itself.
    LogCapture log;
    button->Click();
    EXPECT_EQ(loc->curLanguage, SystemLanguage::Chinese);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(log.Contains("no languages"));
}

TEST_F(LanguageButton, ADestroyedPanelNoLongerListens) {
    Build(true, {SystemLanguage::Chinese, SystemLanguage::English});
    world().Destroy(panel);
    RunFrames(world(), 1);
    button->Click();
    EXPECT_EQ(loc->curLanguage, SystemLanguage::Chinese);
    // A count of zero proves that the listener is gone, not merely that the press had no effect.
    EXPECT_EQ(button->onClick.listenerCount(), 0u);
}

}  // namespace
}  // namespace loo::test
