// Screen switches and the hand-over to the result screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/Log.h"
#include "tests/game/GameFixture.h"
#include "ui/ResultPanel.h"
#include "ui/ResultPanelBg.h"

namespace loo::test {
namespace {

// The controller reaches its panels through fields, so the fixture builds a panel for each field
// and keeps it under its name as well. A test changes screens through ctrl and compares Shown, the
// visible panels as one string, with the expected set.
class Screens : public GameFixture {
protected:
    // A plain BasePanelUI is enough where only visibility counts; the result test needs
    // ResultPanel's own behaviour.
    template <class P = BasePanelUI>
    P* Panel(const std::string& name, Ref<BasePanelUI>& field) {
        GameObject* go = world.CreateObject(name);
        auto* p = go->AddComponent<P>();
        GameObject* root = world.CreateObject("Root", go->transform());
        p->rootRect = RectTransform::Ensure(root);
        field = p;
        panels[name] = p;
        return p;
    }
    void AllPanels() {
        Panel("StartPanel", ctrl->startPanel);
        Panel("LevelPanel", ctrl->levelPanel);
        Panel("PlayPanel", ctrl->playPanel);
        result = Panel<ResultPanel>("ResultPanel", ctrl->resultPanel);
        Panel("HatPanel", ctrl->hatPanel);
        Panel("SettingPanel", ctrl->settingPanel);
        Panel("PausePanel", ctrl->pausePanel);
        Panel("TipPanel", ctrl->tipPanel);
        for (auto& [n, p] : panels) p->Show();
    }
    // The map is ordered by name, so the string is alphabetical whatever order the panels were
    // made or shown in.
    std::string Shown() const {
        std::string s;
        for (auto& [n, p] : panels)
            if (p->IsShow()) s += (s.empty() ? "" : " ") + n;
        return s;
    }
    std::map<std::string, BasePanelUI*> panels;
    ResultPanel* result = nullptr;
};

TEST_F(Screens, EachSwitchHidesItsPanelsAndSetsTheState) {
    Start();
    AllPanels();
    struct Case {
        std::function<void(GameCtrl&)> show;
        const char* shown;
        EGameState state;
    } cases[] = {
        {&GameCtrl::ShowStartPanel, "StartPanel TipPanel", EGameState::Menu},
        {&GameCtrl::ShowLevelPanel, "HatPanel LevelPanel PausePanel SettingPanel TipPanel", EGameState::Menu},
        {&GameCtrl::ShowPlayPanel, "HatPanel PausePanel PlayPanel SettingPanel TipPanel", EGameState::Game},
    };
    for (auto& c : cases) {
        // Every case starts with all panels visible and the state at GameOver, so what is hidden
        // or changed afterwards is the work of this one switch. TipPanel stays visible through all
        // three.
        for (auto& [n, p] : panels) p->Show();
        ctrl->gameState = EGameState::GameOver;
        c.show(*ctrl);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(ctrl->gameState, c.state);
    }
}

TEST_F(Screens, TheResultGoesToTheResultPanelAndItsBackdrop) {
    Start();
    AllPanels();
    GameObject* bgGo = world.CreateObject("ResultPanelBg");
    GameObject* winUnit = world.CreateObject("WinUnit", bgGo->transform());
    auto* bg = bgGo->AddComponent<ResultPanelBg>();
    bg->winUnit = winUnit;
    // Inactive at first, so that finding it active at the end shows the hand-over reached it.
    bgGo->SetActive(false);
    ctrl->resultPanelBg = bg;
    // Level 1 is the one being won, which is why the highest level must be 2 at the end.
    ASSERT_TRUE(Load(1));
    ctrl->ShowPlayPanel();
    ctrl->gameState = EGameState::GameOver;
    LogCapture log;
    ctrl->GameOver(true);
    // The result screen comes with a delay, so 1.6 s of game time runs before the checks.
    Seconds(1.6f);
    EXPECT_EQ(Shown(), "HatPanel ResultPanel SettingPanel");
    EXPECT_EQ(ctrl->gameState, EGameState::Menu);
    EXPECT_TRUE(bgGo->activeSelf());
    EXPECT_TRUE(winUnit->activeSelf());
    // The panel unlocked the next level; the controller's own fallback stayed out.
    EXPECT_EQ(ctrl->curMaxLevelId, 2);
    EXPECT_FALSE(log.Contains("recorded here"));
}

TEST_F(Screens, MissingPanelsAreReportedAndSkipped) {
    // Capturing begins before Start, and no panel is assigned, so the calls find nothing to show.
    // The state must still change to Game.
    LogCapture log;
    Start();
    ctrl->ShowStartPanel();
    ctrl->ShowPlayPanel();
    ctrl->ResetCurLevel();
    EXPECT_EQ(ctrl->gameState, EGameState::Game);
    EXPECT_TRUE(log.Contains("no playPanel"));
    auto lines = log.Take();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("no playPanel") != std::string::npos; }),
              1);  // once, not at every switch
}

TEST_F(Screens, TheMenuBackdropPlacesItsFigures) {
    Start();
    GameObject* bg = world.CreateObject("UIBG");
    GameObject* toilet = world.CreateObject("MaTong", bg->transform());
    GameObject* figure = world.CreateObject("UIUnit", bg->transform());
    ctrl->uiBG = bg;
    ctrl->maTong = toilet->transform();
    ctrl->uiUnit = figure->transform();
    // The first position goes to maTong, the second to uiUnit.
    ctrl->ShowUIBG(true, EUIAnimationState::Idle, {3, -2, 0}, {-1, 0, 0});
    EXPECT_TRUE(bg->activeSelf());
    EXPECT_EQ(toilet->transform()->position(), (Vec3{3, -2, 0}));
    EXPECT_EQ(figure->transform()->position(), (Vec3{-1, 0, 0}));
    // Hiding still moves the figures: the empty vector puts maTong back at the origin.
    ctrl->ShowUIBG(false, EUIAnimationState::Move, {}, {});
    EXPECT_FALSE(bg->activeSelf());
    EXPECT_EQ(toilet->transform()->position(), (Vec3{0, 0, 0}));
}

}  // namespace
}  // namespace loo::test
