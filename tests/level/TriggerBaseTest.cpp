// The firing policy of every trigger: conditions, limit, delay, what fires and in which order.
#include <climits>

#include "level/TriggerOnMouseDown.h"
#include "tests/level/LevelFixture.h"

namespace loo::test {
namespace {

class TriggerBaseTest : public LevelTest {
protected:
    // The frame lets the rig start up before a test changes the trigger's conditions, limit or
    // delay.
    void SetUp() override {
        Load("LevelTest/TriggerRig");
        trig = Find<TriggerOnMouseDown>("Rig/Trigger");
        rec = Find<Recorder>("Rig");
        a = Find<FixedCondition>("Rig/CondA");
        b = Find<FixedCondition>("Rig/CondB");
        Frames(1);
    }
    BaseCondition* Cond(const char* name) { return Find<BaseCondition>(std::string("Rig/") + name); }
    // One firing records three calls, so counting just the "void" ones gives one per firing.
    int Fired() const {
        int n = 0;
        for (auto& c : rec->calls) n += c == "void";
        return n;
    }
    TriggerOnMouseDown* trig = nullptr;
    Recorder* rec = nullptr;
    FixedCondition* a = nullptr;
    FixedCondition* b = nullptr;
};

// An empty list is satisfied under every combination, even 7, which is not one of the three
// defined. Four requests therefore give four firings.
TEST_F(TriggerBaseTest, NoConditionsFireWhateverTheCombination) {
    for (int type : {0, 1, 2, 7}) {
        trig->conditionType = EContitionType(type);
        trig->OnTrigger();
    }
    EXPECT_EQ(Fired(), 4);
    EXPECT_EQ(trig->triggerCount, 4);
    EXPECT_TRUE(trig->trigger);
}

// NOT turns the condition round: "Active" lets the trigger fire when X is off, and "InActive" when
// X is on.
TEST_F(TriggerBaseTest, NotFollowsTheTargetsOwnSwitch) {
    struct Case {
        const char* condition;
        bool xOn;
        bool parentOn;
        bool fires;
    };
    // The target's own switch counts, not its parent's.
    const Case cases[] = {
        {"Active", false, true, true},  {"Active", true, true, false},    {"Active", true, false, false},
        {"InActive", true, true, true}, {"InActive", false, true, false}, {"InActive", true, false, true},
    };
    GameObject* x = Obj("Rig/X");
    GameObject* parent = world().CreateObject("Parent");
    // X gets a parent of its own here, so that the two switches can be set independently in each
    // case.
    x->transform()->SetParent(parent->transform());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.condition) + (c.xOn ? " X on" : " X off") +
                     (c.parentOn ? "" : " parent off"));
        x->SetActive(c.xOn);
        parent->SetActive(c.parentOn);
        trig->conditionList = {Cond(c.condition)};
        trig->conditionType = EContitionType::NOT;
        // Firings add up over the cases, so each one is judged by the difference.
        int before = Fired();
        trig->OnTrigger();
        EXPECT_EQ(Fired() - before, c.fires ? 1 : 0);
    }
}

// OR could stop at A and AND could stop at B, but both conditions must still be read exactly once.
// A condition whose reading has an effect would otherwise depend on its place in the list.
TEST_F(TriggerBaseTest, EveryConditionIsReadWithoutEarlyExit) {
    struct Case {
        EContitionType type;
        bool fires;
    };
    // A is true, B is false.
    const Case cases[] = {
        {EContitionType::AND, false}, {EContitionType::OR, true}, {EContitionType::NOT, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        a->reads = b->reads = 0;
        trig->conditionList = {a, b};
        trig->conditionType = c.type;
        int before = Fired();
        int countBefore = trig->triggerCount;
        trig->OnTrigger();
        EXPECT_EQ(Fired() - before, c.fires ? 1 : 0);
        EXPECT_EQ(trig->triggerCount - countBefore, c.fires ? 1 : 0) << "a refused request is not counted";
        EXPECT_EQ(a->reads, 1);
        EXPECT_EQ(b->reads, 1);
    }
}

// B is false and would block AND. With the unknown value 5 the trigger fires anyway and never
// looks at B.
TEST_F(TriggerBaseTest, CombinationOutsideTheThreeCountsAsSatisfiedUnread) {
    trig->conditionList = {b};
    trig->conditionType = EContitionType(5);
    trig->OnTrigger();
    EXPECT_EQ(Fired(), 1);
    EXPECT_EQ(b->reads, 0);
}

// A broken entry cancels the whole request whatever the combination. Even OR, with A already true,
// must not fire, and nothing is added to the count.
TEST_F(TriggerBaseTest, BrokenConditionAbandonsTheRequest) {
    const std::vector<std::vector<Ref<BaseCondition>>> lists = {
        {a, nullptr},     // an empty slot
        {Cond("Unset")},  // a condition without its target
    };
    for (auto& list : lists) {
        trig->conditionList = list;
        for (int type : {0, 1, 2}) {
            trig->conditionType = EContitionType(type);
            trig->OnTrigger();
        }
    }
    EXPECT_EQ(Fired(), 0);
    EXPECT_EQ(trig->triggerCount, 0);
    // The log names the slot by index, so an empty entry can be found in the list.
    EXPECT_GE(CountLog("conditionList[1] is empty"), 1);
    EXPECT_GE(CountLog("Rig/Unset"), 1);
}

// Requests at the given times; firings expected at the given times (one frame of slack).
TEST_F(TriggerBaseTest, LimitAndDelay) {
    // Times are seconds from the start of the case. countAfterRequest holds triggerCount straight
    // after each request, which shows that a delayed firing uses up the limit when it is accepted.
    struct Case {
        const char* name;
        int max;
        float delay;
        std::vector<float> requests;
        std::vector<float> firings;
        std::vector<int> countAfterRequest;
    };
    // In "1/2" the request at 1 is refused although nothing has fired yet, because the one at 0
    // took the only count. In "3/1" three waits overlap and each keeps its own time, so 0.3 fires
    // at 1.3.
    const Case cases[] = {
        {"1/0", 1, 0, {0, 0.1f}, {0}, {1, 1}},
        {"1/2", 1, 2, {0, 1}, {2}, {1, 1}},
        {"3/1", 3, 1, {0, 0.3f, 0.6f}, {1, 1.3f, 1.6f}, {1, 2, 3}},
        {"negative delay fires at once", INT_MAX, -1, {0, 0.5f}, {0, 0.5f}, {1, 2}},
    };
    const float frame = 1.0f / 30.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the count left by the previous case, which would otherwise eat into this limit.
        trig->ResetTrigger();
        trig->triggerMaxCount = c.max;
        trig->delay = c.delay;
        rec->calls.clear();
        double t0 = world().time().time;
        std::vector<float> fired;
        size_t next = 0;
        size_t seen = 0;
        // Three seconds outlast the latest expected firing, at 2, so a surplus one would be
        // noticed too.
        while (world().time().time - t0 < 3.0) {
            double now = world().time().time - t0;
            // The small tolerance keeps rounding in the summed frame times from pushing a request
            // into the next frame.
            while (next < c.requests.size() && now + 1e-6 >= c.requests[next]) {
                trig->OnTrigger();
                EXPECT_EQ(trig->triggerCount, c.countAfterRequest[next]) << "counted when decided";
                ++next;
            }
            // Runs after the requests, so a firing without delay is stamped with the same time as
            // its request. Delayed ones arrive in Frames and are picked up on the next pass.
            for (; seen < rec->calls.size(); ++seen)
                if (rec->calls[seen] == "void") fired.push_back(float(now));
            Frames(1);
        }
        // Stops the test on a mismatch, since the next loop reads both lists with the same index.
        ASSERT_EQ(fired.size(), c.firings.size());
        for (size_t i = 0; i < fired.size(); ++i) EXPECT_NEAR(fired[i], c.firings[i], frame + 1e-4);
    }
    // Spent until reset, then armed again.
    trig->ResetTrigger();
    trig->triggerMaxCount = 1;
    trig->delay = 0;
    rec->calls.clear();
    trig->OnTrigger();
    trig->OnTrigger();
    EXPECT_EQ(Fired(), 1);
    trig->ResetTrigger();
    EXPECT_FALSE(trig->trigger);
    trig->OnTrigger();
    EXPECT_EQ(Fired(), 2);
}

// Two ways to lose a firing: the first wait is cut off at 0.5 when the object goes off, and the
// second is requested while it is off. Both counts stay used, so the third request meets a spent
// limit of 2.
TEST_F(TriggerBaseTest, SwitchedOffObjectDropsDelayedFiringsButUsesTheirCount) {
    trig->triggerMaxCount = 2;
    trig->delay = 1;
    trig->OnTrigger();
    Seconds(0.5f);
    trig->gameObject()->SetActive(false);
    trig->OnTrigger();  // requested while off: never starts
    EXPECT_EQ(trig->triggerCount, 2);
    Seconds(0.2f);
    trig->gameObject()->SetActive(true);
    trig->OnTrigger();  // spent
    Seconds(2);
    EXPECT_EQ(Fired(), 0);
    EXPECT_EQ(trig->triggerCount, 2);
}

// The condition is read once, when the request is accepted. X goes off during the wait and the
// firing still comes.
TEST_F(TriggerBaseTest, DecidedFiringIgnoresConditionsChangingDuringTheDelay) {
    trig->conditionList = {Cond("Active")};
    trig->delay = 1;
    trig->OnTrigger();
    Obj("Rig/X")->SetActive(false);
    Seconds(1.1f);
    EXPECT_EQ(Fired(), 1);
}

// Receivers may rely on this order. The transform event passes no transform, so nothing follows
// its colon.
TEST_F(TriggerBaseTest, FiresBoolThenVoidThenEmptyTransform) {
    trig->OnTrigger();
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"bool:true", "void", "tf:"}));
}

// Without a delay the count rises after the receivers return. The nested request therefore sees 0,
// passes the limit of 1 and fires too. Each firing then adds its own count, giving 2.
TEST_F(TriggerBaseTest, ReceiverReenteringSeesTheCountBeforeThisFiring) {
    std::vector<int> seen;
    trig->m_voidEvent.AddListener(nullptr, "reenter", [&] {
        seen.push_back(trig->triggerCount);
        // Only the first call reenters. Every nested request would also see 0, so without this
        // check the recursion would not end.
        if (seen.size() == 1) trig->OnTrigger();
    });
    trig->triggerMaxCount = 1;
    trig->OnTrigger();
    // The nested request still saw an armed trigger.
    EXPECT_EQ(seen, (std::vector<int>{0, 0}));
    EXPECT_EQ(trig->triggerCount, 2);
}

}  // namespace
}  // namespace loo::test
