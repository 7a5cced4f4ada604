#pragma once
// A small world for the driver tests:
//   Root       DriverGizmo a (made first of the gizmos) (items [b, c], target Leaf, peer b)
//     Child    DriverGizmo b (peer: Twin's second gizmo)
//       Leaf
//     Child    DriverGizmo c (peer a, target Only)   <- same name: the first Child wins
//   Root
//     Only
//   Hidden     DriverMarker, switched off (made before Shown)
//   Shown      DriverMarker
//   Parked     DemoSpinner, switched off
//   Level      (the level root provider's answer)
//     Toilet
//   Twin       DriverGizmo t1, DriverGizmo t2
#include <gtest/gtest.h>

#include <string>

#include "engine/app/DemoSpinner.h"
#include "engine/app/Driver.h"
#include "tests/engine/app/DriverGizmo.h"
#include "tests/support/TestWorld.h"

namespace loo::test {

class DriverFixture : public ::testing::Test {
public:
    void SetUp() override {
        root = w.CreateObject("Root");
        child = w.CreateObject("Child", root->transform());
        leaf = w.CreateObject("Leaf", child->transform());
        child2 = w.CreateObject("Child", root->transform());
        root2 = w.CreateObject("Root");
        only = w.CreateObject("Only", root2->transform());
        hidden = w.CreateObject("Hidden");
        hidden->AddComponent<DriverMarker>();
        hidden->SetActive(false);
        shown = w.CreateObject("Shown");
        shown->AddComponent<DriverMarker>();
        parked = w.CreateObject("Parked");
        parked->AddComponent<DemoSpinner>();
        parked->SetActive(false);
        level = w.CreateObject("Level");
        toilet = w.CreateObject("Toilet", level->transform());

        a = root->AddComponent<DriverGizmo>();
        b = child->AddComponent<DriverGizmo>();
        c = child2->AddComponent<DriverGizmo>();
        twin = w.CreateObject("Twin");
        t1 = twin->AddComponent<DriverGizmo>();
        t2 = twin->AddComponent<DriverGizmo>();
        a->label = "a", b->label = "b", c->label = "c", t1->label = "t1", t2->label = "t2";
        a->items = {b, c};
        a->target = leaf;
        a->peer = b;
        b->peer = t2;
        c->peer = a;
        c->target = only;

        Driver::SetLevelRootProvider([this] { return level; });
    }
    void TearDown() override {
        Driver::SetLevelRootProvider({});
        Driver::SetStateProvider({});
    }

    // The answer to one line, parsed back.
    nlohmann::json Answer(const std::string& line) { return nlohmann::json::parse(driver.HandleLine(line)); }
    nlohmann::json Value(const std::string& line) {
        auto ans = Answer(line);
        EXPECT_TRUE(ans["ok"].get<bool>()) << line << " -> " << ans.dump();
        return ans.value("value", nlohmann::json());
    }
    std::string Error(const std::string& line) {
        auto ans = Answer(line);
        EXPECT_FALSE(ans["ok"].get<bool>()) << line << " -> " << ans.dump();
        return ans.value("error", std::string());
    }

    World w;
    Driver driver{w};
    GameObject *root, *child, *leaf, *child2, *root2, *only, *hidden, *shown, *twin, *parked, *level, *toilet;
    DriverGizmo *a, *b, *c, *t1, *t2;
};

}  // namespace loo::test
