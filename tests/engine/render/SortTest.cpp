/*
 * Checks the order in which the Renderer draws a world and its overlays. A probe component writes
 * its object's name to a shared list instead of drawing, and overlay callbacks write to the same
 * list, so the sequence of a frame can be compared as plain strings. Each test points the probe at
 * its own list and must clear that pointer before the list goes out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TestWorld.h"

namespace loo::test {

// Records the order it is drawn in.
class OrderProbe : public Drawable {
    LOO_COMPONENT(OrderProbe, Drawable)
public:
    // Borrowed from the running test and shared by all probes; null means that draws are not
    // recorded.
    static std::vector<std::string>* log;
    void Draw(const DrawView&) override {
        if (log) log->push_back(gameObject()->name());
    }
};
std::vector<std::string>* OrderProbe::log = nullptr;
LOO_REGISTER(OrderProbe)

namespace {

struct Item {
    const char* name;
    int order;
    float z;
};

TEST(DrawOrder, SortingOrderThenFartherFirstThenCreation) {
    HeadlessScene s(64, 36);
    std::vector<std::string> drawn;
    OrderProbe::log = &drawn;
    // Sorting order comes first, so back (-3) leads and front (5) ends. Within order 0 the larger
    // z is farther from the camera and is drawn earlier: 4, 1.5, the three at 1 as created, then
    // -2.
    const Item items[] = {
        {"front", 5, 0}, {"back", -3, 0}, {"farZ", 0, 4}, {"nearZ", 0, -2},
        {"tieA", 0, 1},  {"tieB", 0, 1},  {"tieC", 0, 1}, {"midZ", 0, 1.5f},
    };
    for (auto& it : items) s.Add<OrderProbe>(it.name, {0, 0, it.z})->sortingOrder = it.order;
    RunFrames(s.world, 1);
    EXPECT_EQ(drawn,
              (std::vector<std::string>{"back", "farZ", "midZ", "tieA", "tieB", "tieC", "nearZ", "front"}));
    OrderProbe::log = nullptr;
}

TEST(DrawOrder, SkipsInactiveAndDisabledAndFollowsChanges) {
    HeadlessScene s(64, 36);
    std::vector<std::string> drawn;
    OrderProbe::log = &drawn;
    auto* a = s.Add<OrderProbe>("a");
    auto* b = s.Add<OrderProbe>("b");
    auto* c = s.Add<OrderProbe>("c");
    // Two ways to be hidden: b through its component, c through its whole object.
    b->SetEnabled(false);
    c->gameObject()->SetActive(false);
    RunFrames(s.world, 1);
    EXPECT_EQ(drawn, std::vector<std::string>{"a"});

    drawn.clear();
    b->SetEnabled(true);
    a->sortingOrder = 1;  // now after b
    RunFrames(s.world, 1);
    EXPECT_EQ(drawn, (std::vector<std::string>{"b", "a"}));

    s.world.Destroy(b->gameObject());
    // This frame lets the destruction take effect. Its log is thrown away, so the check covers the
    // frame after it.
    RunFrames(s.world, 1);
    drawn.clear();
    RunFrames(s.world, 1);
    EXPECT_EQ(drawn, std::vector<std::string>{"a"});
    OrderProbe::log = nullptr;
}

TEST(DrawOrder, NoCameraDrawsNoWorldButStillTheOverlays) {
    HeadlessScene s(64, 36);
    std::vector<std::string> drawn;
    OrderProbe::log = &drawn;
    s.Add<OrderProbe>("a");
    // Removed at once, so the first frame already has no camera. s.camera must not be used after
    // this.
    s.world.DestroyImmediate(s.camera->gameObject());
    int overlays = 0;
    s.renderer->AddOverlay(0, [&](RenderContext&) { ++overlays; });
    RunFrames(s.world, 1);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(overlays, 1);
    OrderProbe::log = nullptr;
}

TEST(Overlays, DrawAfterTheWorldByOrderAndMayChangeTheListWhileDrawing) {
    HeadlessScene s(64, 36);
    std::vector<std::string> drawn;
    OrderProbe::log = &drawn;
    s.Add<OrderProbe>("world");
    Renderer& r = *s.renderer;
    // Captured by reference, because the id is known only once AddOverlay returns; the callback
    // reads it later, during a frame.
    int selfId = 0;
    r.AddOverlay(10, [&](RenderContext&) { drawn.push_back("gui-10a"); });
    r.AddOverlay(-1, [&](RenderContext&) { drawn.push_back("gui-minus1"); });
    selfId = r.AddOverlay(10, [&](RenderContext&) {
        drawn.push_back("gui-10b");
        r.RemoveOverlay(selfId);  // once only
        // Added while frame 1 is drawing, so it first appears in frame 2, where order 0 puts it
        // between -1 and 10.
        r.AddOverlay(0, [&](RenderContext&) { drawn.push_back("late-0"); });
    });
    RunFrames(s.world, 2);
    // In frame 1 the two overlays of order 10 run in the order they were added. In frame 2 gui-10b
    // has removed itself.
    EXPECT_EQ(drawn, (std::vector<std::string>{"world", "gui-minus1", "gui-10a", "gui-10b",  // frame 1
                                               "world", "gui-minus1", "late-0", "gui-10a"}));
    OrderProbe::log = nullptr;
}

TEST(Renderer, IsFoundByItsWorldAndUnhooksWhenGone) {
    // A second world with no renderer shows that the lookup goes by world.
    World w;
    EXPECT_EQ(Renderer::For(w), nullptr);
    {
        HeadlessScene s(32, 18);
        EXPECT_EQ(Renderer::For(s.world), s.renderer.get());
        s.renderer.reset();
        EXPECT_EQ(Renderer::For(s.world), nullptr);
        // Running a frame after the renderer is gone would call into a destroyed object if its
        // hook were still registered.
        RunFrames(s.world, 1);  // no hook left behind
    }
}

}  // namespace
}  // namespace loo::test
