// The eleven trigger kinds: when each one asks for a firing.
#include <climits>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "level/TriggerContacts.h"
#include "level/TriggerCounter.h"
#include "level/TriggerLight.h"
#include "level/TriggerTimers.h"
#include "tests/level/LevelFixture.h"

namespace loo::test {
namespace {

class TriggerKindsTest : public LevelTest {
protected:
    // A dynamic body shaped like the unit (pivot at its feet), floating far away.
    GameObject* Body(const std::string& name) {
        GameObject* go = world().CreateObject(name);
        // Far from the tested areas, so creating the body causes no contact. With gravity off it
        // stays where it is put.
        go->transform()->SetPosition({-20, -20, 0});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        auto* box = go->AddComponent<BoxCollider2D>();
        box->size = {0.7f, 0.9f};
        // Half the height of 0.9, which puts the lower edge of the box exactly at the pivot.
        box->offset = {0, 0.45f};
        return go;
    }
    // Moves the body in one jump, then runs two frames so that physics can notice the change and
    // report the contact.
    void Put(GameObject* go, Vec2 p) {
        go->transform()->SetPosition({p.x, p.y, 0});
        Frames(2);
    }
    void Away(GameObject* go) { Put(go, {-20, -20}); }
    int Count(const Recorder* r, const std::string& what) const {
        int n = 0;
        for (auto& c : r->calls) n += c == what;
        return n;
    }
};

// The enter kind records "void" and the exit kind "bool:true", so the two can be told apart on one
// area. Three visits must give three of each, although the template limits the trigger to 1.
TEST_F(TriggerKindsTest, DefaultNamesFireOnEveryTouchDespiteAnEditorLimit) {
    Load("LevelTest/Contacts");
    auto* rec = Find<Recorder>("Contacts");
    GameObject* body = Body("Unit");
    GameObject* box = Body("Box");
    GameObject* crate = Body("Crate");
    Frames(1);
    for (int i = 0; i < 3; ++i) {
        Put(body, {5, -0.5f});
        Away(body);
    }
    EXPECT_EQ(Count(rec, "void"), 3) << "triggerMaxCount 1 from the template is undone by initialisation";
    EXPECT_EQ(Count(rec, "bool:true"), 3) << "the exit kind on the same area";
    EXPECT_EQ(CountLog("collider2d Unit"), 3);
    EXPECT_EQ(CountLog("collider2D exit 2d Unit"), 3);

    // Box brings the enter count from 3 to 4. Crate appears in the log but must not raise it to 5.
    Put(box, {5, -0.5f});
    Put(crate, {5, -0.5f});
    EXPECT_EQ(Count(rec, "void"), 4) << "targetName2 Box matches, Crate does not";
    EXPECT_EQ(CountLog("collider2d Crate"), 1) << "logged before filtering";
}

// A solid contact and an area overlap reach different handlers. The single log line shows that
// just one of the kinds answered the wall.
TEST_F(TriggerKindsTest, SolidContactFiresTheCollisionKindButNeverTheLeftKind) {
    Load("LevelTest/Contacts");
    auto* rec = Find<Recorder>("Contacts");
    GameObject* body = Body("Unit");
    Frames(1);
    Put(body, {-5.9f, -0.5f});  // from the left, into the wall
    EXPECT_EQ(CountLog("collision2d Unit"), 1) << "the Left kind has no solid-contact handler";
    EXPECT_EQ(Count(rec, "void"), 1);
    EXPECT_EQ(Count(rec, "bool:true"), 0);
}

// The area's pivot is at x = 5. A body at 4.5 counts as left and one at 5.5 as right, while an
// equal x fires neither.
TEST_F(TriggerKindsTest, LeftAndRightCompareThePivotsStrictly) {
    struct Case {
        float x;
        int left, right;
    };
    const Case cases[] = {{4.5f, 1, 0}, {5.0f, 0, 0}, {5.5f, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        // A fresh load for every case gives an empty recorder. Body and rig are destroyed at the
        // end so that nothing still overlaps in the next case.
        GameObject* root = Load("LevelTest/Sides");
        auto* rec = Find<Recorder>("Sides");
        GameObject* body = Body("Unit");
        Frames(1);
        Put(body, {c.x, -0.5f});
        EXPECT_EQ(Count(rec, "void"), c.left);
        EXPECT_EQ(Count(rec, "bool:true"), c.right);
        world().DestroyImmediate(body);
        world().DestroyImmediate(root);
    }
}

// Contacts below needCount record "void", and those from needCount on record "bool:true". With 3,
// contacts 1 and 2 are singles and 3 and 4 are firings. With 0 or 1 the first contact already
// fires.
TEST_F(TriggerKindsTest, CollisionCountFiresFromItsThreshold) {
    struct Case {
        int needCount;
        int singles, firings;  // after four contacts
    };
    for (const Case& c : {Case{3, 2, 2}, Case{0, 0, 4}, Case{1, 0, 4}}) {
        SCOPED_TRACE(c.needCount);
        GameObject* root = Load("LevelTest/CountArea");
        auto* rec = Find<Recorder>("CountArea");
        auto* trig = Find<TriggerCollisionCount>("CountArea/Area");
        trig->needCount = c.needCount;
        trig->curCount = 7;  // initialisation clears it
        GameObject* body = Body("Unit");
        Frames(1);
        for (int i = 0; i < 4; ++i) {
            Put(body, {5, -0.5f});
            Away(body);
        }
        EXPECT_EQ(trig->curCount, 4);
        EXPECT_EQ(Count(rec, "void"), c.singles);
        EXPECT_EQ(Count(rec, "bool:true"), c.firings);
        world().DestroyImmediate(body);
        world().DestroyImmediate(root);
    }
}

TEST_F(TriggerKindsTest, CounterObeysItsLimit) {
    // Built outside the world so that its fields are filled before initialisation, which runs once
    // the object is adopted.
    GameObject* go = world().CreateDetached("Counter");
    auto* counter = go->AddComponent<TriggerCounter>();
    counter->needCount = 2;
    counter->triggerMaxCount = 1;
    counter->curCount = 5;  // overwritten at initialisation
    int fired = 0;
    counter->m_voidEvent.AddListener(nullptr, "count", [&] { ++fired; });
    world().Adopt(go);
    Frames(1);
    // The count goes 1, 2, 3. It reaches needCount at 2 and fires. At 3 the limit of 1 is spent,
    // but the count itself still moves on.
    counter->AddCount1();
    EXPECT_EQ(fired, 0);
    counter->AddCount1();
    EXPECT_EQ(fired, 1);
    counter->AddCount1();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(counter->curCount, 3);
}

// The sample times lie between the switches, so a frame of drift does not matter. The firing has
// to come after 3.45 and by 3.6 seconds.
TEST_F(TriggerKindsTest, LightRunsRedYellowGreenThenFires) {
    Load("LevelTest/Light");
    auto* rec = Find<Recorder>("Light");
    auto* red = Find<SpriteRenderer>("Light/Red");
    auto* yellow = Find<SpriteRenderer>("Light/Yellow");
    auto* green = Find<SpriteRenderer>("Light/Green");
    double t0 = world().time().time;
    // Runs up to a time measured from the load, so waiting errors do not add up from one step to
    // the next.
    auto at = [&](float s) {
        while (world().time().time - t0 < s - 1e-6) Frames(1);
    };
    at(0.5f);
    EXPECT_EQ(red->color, TriggerLight::kRedOn);
    EXPECT_EQ(yellow->color, TriggerLight::kYellowOff);
    EXPECT_EQ(green->color, TriggerLight::kGreenOff);
    at(1.3f);
    EXPECT_EQ(red->color, TriggerLight::kRedOff);
    // The colour is written out here rather than taken from the constant, which pins its actual
    // value.
    EXPECT_EQ(yellow->color, (Color{1, 235.0f / 255.0f, 4.0f / 255.0f, 1}));
    at(1.8f);
    EXPECT_EQ(yellow->color, TriggerLight::kYellowOff);
    EXPECT_EQ(green->color, (Color{0, 1, 0, 1}));
    at(3.45f);
    EXPECT_TRUE(rec->calls.empty());
    at(3.6f);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"void"}));
    EXPECT_EQ(green->color, TriggerLight::kGreenOn) << "the green light stays lit";
}

// The sprite is removed before the first frame. Red is still lit after five seconds, so the
// sequence must not even begin to advance, and the log names the empty field.
TEST_F(TriggerKindsTest, LightWithoutAGreenSpriteNeverFires) {
    Load("LevelTest/Light");
    Find<TriggerLight>("Light")->greenSprite = nullptr;
    Seconds(5);
    EXPECT_TRUE(Find<Recorder>("Light")->calls.empty());
    EXPECT_EQ(Find<SpriteRenderer>("Light/Red")->color, TriggerLight::kRedOn);
    EXPECT_GE(CountLog("greenSprite"), 1);
}

// Time is measured from the load, because the timers begin there. No frame runs in SetUp, so the
// first one belongs to the test.
class TimerKindsTest : public TriggerKindsTest {
protected:
    void SetUp() override {
        Load("LevelTest/Timers");
        rec = Find<Recorder>("Timers");
        t0 = world().time().time;
    }
    double Now() { return world().time().time - t0; }
    // Runs until `s` seconds after the load; returns when `what` first arrived (-1: never).
    double Until(float s, const std::string& what) {
        double when = -1;
        while (Now() < s - 1e-6) {
            // Just the calls added by this frame are looked at, so an earlier arrival of the same
            // call is not reported again.
            size_t before = rec->calls.size();
            Frames(1);
            for (size_t i = before; i < rec->calls.size(); ++i)
                if (rec->calls[i] == what && when < 0) when = Now();
        }
        return when;
    }
    Recorder* rec = nullptr;
    double t0 = 0;
};

// The first frame must deliver the call and leave no wait pending.
TEST_F(TimerKindsTest, TimerWithNoDelayFiresAtTheFirstDispatch) {
    Frames(1);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"tf:"}));
    EXPECT_FALSE(Find<TriggerTimer>("Timers/Timer")->TimerPending());
}

// The wait is one second and begins again at every switch-on. The calls are due at 1.0 and 3.5,
// and the one that was due at 3.0 must not come.
TEST_F(TimerKindsTest, OnEnableRestartsItsWaitOnEachSwitchOn) {
    EXPECT_NEAR(Until(1.5f, "void"), 1.0, 1.0 / 30 + 1e-4) << "first activation counts";
    Until(2.0f, "");
    GameObject* go = Obj("Timers/OnEnable");
    go->SetActive(false);
    go->SetActive(true);  // at 2.0: due at 3.0
    Until(2.5f, "");
    go->SetActive(false);
    go->SetActive(true);  // at 2.5: the earlier call is replaced, due at 3.5
    EXPECT_NEAR(Until(4.5f, "void"), 3.5, 1.0 / 30 + 1e-4);
    // The total confirms that the replaced wait did not fire in addition to the new one.
    int n = 0;
    for (auto& c : rec->calls) n += c == "void";
    EXPECT_EQ(n, 2);
}

// Switched off at 0.5, it fires one second later, at 1.5. The wait has to keep running although
// the object stays off.
TEST_F(TimerKindsTest, OnDisableFiresWhileItsObjectIsOff) {
    Until(0.5f, "");
    Obj("Timers/OnDisable")->SetActive(false);
    EXPECT_NEAR(Until(2.0f, "bool:true"), 1.5, 1.0 / 30 + 1e-4);
}

// The one call left is that of the timer without delay. Destroying an object must drop both a wait
// already running and the one that its own switch-off would start.
TEST_F(TimerKindsTest, DestroyedTriggersCallNothing) {
    Until(0.5f, "");
    world().Destroy(Obj("Timers/OnDisable"));  // its switch-off schedules a call
    world().Destroy(Obj("Timers/OnEnable"));   // its first call is still pending
    Until(3.0f, "");
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"tf:"}));
}

TEST_F(TimerKindsTest, PositiveDelayOnASwitchedOffObjectUsesACountAndFiresNothing) {
    auto* off = Find<TriggerOnDisable>("Timers/OnDisable");
    // This delay comes on top of the kind's own one-second wait. When that wait ends the request
    // is accepted and counted, but a delayed firing cannot start on an object that is off.
    off->delay = 0.5f;
    Until(0.5f, "");
    off->gameObject()->SetActive(false);
    Until(3.0f, "");
    EXPECT_EQ(off->triggerCount, 1);
    for (auto& c : rec->calls) EXPECT_NE(c, "bool:true");
}

}  // namespace
}  // namespace loo::test
