// The timing probe: which frames it counts as part of a level load and what it writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/app/PerfProbe.h"
#include "engine/core/World.h"

namespace loo {
namespace {

using nlohmann::json;

class PerfProbeTest : public ::testing::Test {
protected:
    // The probe closes the file; a duplicate of its descriptor keeps it readable.
    std::vector<json> Lines() {
        probe.reset();
        std::fseek(reader, 0, SEEK_SET);
        std::vector<json> out;
        char buf[512];
        while (std::fgets(buf, sizeof buf, reader)) out.push_back(json::parse(buf));
        return out;
    }
    void SetUp() override {
        file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        reader = fdopen(dup(fileno(file)), "r");
        probe = std::make_unique<PerfProbe>(
            file, [this] { return root; }, 1.0f / 30.0f);
    }
    void TearDown() override {
        probe.reset();
        std::fclose(reader);
    }
    void Frame(GameObject* during = nullptr, bool change = false) {
        probe->FrameBegin();
        if (change) root = during;
        probe->FrameEnd();
    }

    World world;
    GameObject* root = nullptr;
    std::FILE* file = nullptr;
    std::FILE* reader = nullptr;
    std::unique_ptr<PerfProbe> probe;
};

TEST_F(PerfProbeTest, LoadBetweenFramesEndsWithTheNextFrame) {
    GameObject* a = world.CreateObject("L_A");
    Frame();   // a menu
    root = a;  // a driver command loaded a level
    Frame();
    Frame();
    auto l = Lines();
    ASSERT_EQ(l.size(), 5u);  // 3 frames, 1 load, exit
    EXPECT_EQ(l[0]["ev"], "frame");
    EXPECT_EQ(l[0]["level"], "");
    EXPECT_EQ(l[0]["load"], false);
    EXPECT_EQ(l[1]["ev"], "load");
    EXPECT_EQ(l[1]["level"], "L_A");
    EXPECT_GE(l[1]["cpuMs"].get<double>(), 0.0);
    EXPECT_EQ(l[2]["ev"], "frame");
    EXPECT_EQ(l[2]["load"], true);  // the first frame belongs to the load
    EXPECT_EQ(l[3]["load"], false);
    EXPECT_EQ(l[3]["level"], "L_A");
    EXPECT_EQ(l[4]["ev"], "exit");
    EXPECT_EQ(l[4]["frames"], 3);
    EXPECT_NEAR(l[4]["gameS"].get<double>(), 0.1, 1e-3);
    EXPECT_GT(l[4]["peakKb"].get<long>(), 0);
}

TEST_F(PerfProbeTest, LoadInsideAFrameSpansItAndTheNext) {
    GameObject* a = world.CreateObject("L_A");
    GameObject* b = world.CreateObject("L_B");
    root = a;
    Frame();
    Frame();
    Frame(b, true);  // a restart or the next level, from game code
    Frame();
    Frame(nullptr, true);  // back to the menu: no load
    Frame();
    std::vector<std::string> seen;
    for (auto& e : Lines()) {
        if (e["ev"] == "frame")
            seen.push_back(e["level"].get<std::string>() + (e["load"].get<bool>() ? "*" : ""));
        else
            seen.push_back(e["ev"].get<std::string>() + ":" + e.value("level", ""));
    }
    std::vector<std::string> want = {"load:L_A", "L_A*", "L_A", "L_B*", "load:L_B", "L_B*", "", "", "exit:"};
    EXPECT_EQ(seen, want);
}

}  // namespace
}  // namespace loo
