/*
 * Checks the event bus: call order, removal of handlers, changes made while an event is being
 * pushed, and how the single instance is found or created. The fixture's handlers append their
 * method name and the event type to one list, and the tests compare that list after each push.
 */
#include <gtest/gtest.h>

#include "game/core/EventManager.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

using PeloEvent::EventHandler;
using PeloEvent::EventManager;

struct Bus : ::testing::Test {
    World world;
    // Declared after world, because Instance needs a world in which to find or create the bus.
    EventManager* bus = EventManager::Instance();
    std::vector<std::string> calls;
    // Each call builds a new function, yet handlers with the same target and method count as
    // equal. That is how a fresh H(a, "A") can unregister an earlier one.
    EventHandler H(const Object* target, const char* method) {
        return {target, method, [this, method](const Object*, const PeloEvent::Event& e) {
                    calls.push_back(std::string(method) + ":" + e.type);
                }};
    }
};

TEST_F(Bus, OrderDuplicatesAndRemovalOfTheLastEqual) {
    GameObject* a = world.CreateObject("a");
    bus->Register("E", H(a, "A"));
    bus->Register("E", H(a, "B"));
    bus->Register("E", H(a, "A"));
    bus->PushEvent("E", nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:E", "B:E", "A:E"}));
    calls.clear();
    // The last A goes, leaving A, B; removing the first would leave B, A.
    bus->UnRegister("E", H(a, "A"));
    bus->UnRegister("E", H(nullptr, "B"));  // another target: not equal
    bus->UnRegister("Nobody", H(a, "A"));
    bus->PushEvent("E", nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"A:E", "B:E"}));
    bus->PushEvent("Unheard", nullptr, nullptr);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(Bus, AHandlerThatUnregistersItselfLetsTheOthersRun) {
    GameObject* a = world.CreateObject("a");
    EventHandler self{a, "Self", nullptr};
    // The function is set after self exists because it refers to self when it unregisters.
    self.fn = [&](const Object*, const PeloEvent::Event&) {
        calls.push_back("self");
        bus->UnRegister("E", self);
        bus->Register("E", H(a, "Late"));  // only later pushes see it
    };
    bus->Register("E", self);
    bus->Register("E", H(a, "Other"));
    bus->PushEvent("E", nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "Other:E"}));
    calls.clear();
    bus->PushEvent("E", nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"Other:E", "Late:E"}));
}

TEST_F(Bus, SingletonIsFoundOrMadeOnce) {
    EXPECT_EQ(EventManager::Instance(), bus);
    EXPECT_EQ(world.FindByPath("Singleton of loo::EventManager"), bus->gameObject());
    size_t objects = world.ObjectCount();
    EventManager::Instance();
    EXPECT_EQ(world.ObjectCount(), objects);
}

TEST(SingletonScene, AnExistingComponentIsUsedAndADeadOneReplaced) {
    World world;
    auto* placed = world.CreateObject("Bus")->AddComponent<EventManager>();
    // Forgetting the cached instance forces a search of the world, and the object count of 1 shows
    // that nothing new was created.
    PeloEvent::EventManager::SetInstance(nullptr);
    EXPECT_EQ(EventManager::Instance(), placed);
    EXPECT_EQ(world.ObjectCount(), 1u);
    world.Destroy(placed->gameObject());
    world.Frame(1 / 30.f);
    EventManager* again = EventManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->gameObject()->name(), "Bus");
}

}  // namespace
}  // namespace loo::test
