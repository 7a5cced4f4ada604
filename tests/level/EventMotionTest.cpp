// Level events that move things and set properties.
#include <algorithm>
#include <climits>

#include "actors/UnitAnimation.h"
#include "actors/UnitMovement.h"
#include "engine/input/InputState.h"
#include "level/DevMode.h"
#include "level/EventBrickMove.h"
#include "level/EventMoves.h"
#include "level/EventSetUnitControl.h"
#include "level/EventSetters.h"
#include "tests/level/LevelFixture.h"

namespace loo::test {
namespace {

// One step of the fixture's clock. Added to a wait, it makes sure that a move ending on a frame
// boundary has been stepped past its end.
constexpr float kFrame = 1.0f / 30.0f;

void ExpectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// The template is instantiated anew for each test, so rec->calls starts empty. No game is made
// here: a test that needs the unit calls MakeGame itself.
class MotionTest : public LevelTest {
protected:
    void SetUp() override {
        Load("LevelTest/Motion");
        rec = Find<Recorder>("Motion");
    }
    Recorder* rec = nullptr;
};

// Each case puts a new brick at y = 1 and bumps it twice, with one more call thrown in during the
// first bump. Heights are compared as offsets from that 1.
TEST_F(MotionTest, BrickBumps) {
    struct Case {
        const char* name;
        EMoveDirection dir;
        bool moveBack;
        int eventCount;
        std::vector<float> eventYs;  // the brick's y when moveToOnComplete fires
        // Sampled after each frame. For "down" it is 0, since the brick gets back to its start but
        // never above it; for "no way back" it is 0.2, since the brick already rests up there.
        float secondBumpTop;         // highest y during the second Move, relative
        float finalY;
    };
    const Case cases[] = {
        {"defaults", EMoveDirection::Up, true, INT_MAX, {0.2f, 0.2f}, 0.2f, 0},
        {"down", EMoveDirection::Down, true, INT_MAX, {-0.2f, -0.2f}, 0, 0},
        {"event once", EMoveDirection::Up, true, 1, {0.2f}, 0.2f, 0},
        {"no way back", EMoveDirection::Up, false, INT_MAX, {0.2f}, 0.2f, 0.2f},
        {"sideways", EMoveDirection::Left, true, INT_MAX, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The brick is placed, configured and listened to while detached, so the case's values are
        // in place before the world first steps it.
        GameObject* go = world().CreateDetached("Brick");
        go->transform()->SetPosition({0, 1, 0});
        auto* brick = go->AddComponent<EventBrickMove>();
        brick->moveDirection = c.dir;
        brick->moveBack = c.moveBack;
        brick->eventCount = c.eventCount;
        std::vector<float> eventYs;
        std::vector<double> eventTimes;
        brick->moveToOnComplete.AddListener(nullptr, "top", [&] {
            eventYs.push_back(go->transform()->position().y - 1);
            eventTimes.push_back(world().time().time);
        });
        world().Adopt(go);
        double t0 = world().time().time;

        brick->Move();
        // A single frame leaves the brick in mid-bump for the next call. If that call counted,
        // eventYs and curEventCount would come out too high.
        Frames(1);
        brick->Move();  // during the bump: ignored
        // Covers 0.1 s up and 0.1 s back, with one frame to spare, so the next Move starts from a
        // brick at rest.
        Seconds(0.2f + kFrame);
        if (c.dir == EMoveDirection::Up && c.moveBack) {
            // The event can only be seen at a frame's time, so it may be up to one frame late; the
            // 1e-4 takes up rounding.
            EXPECT_NEAR(eventTimes.at(0) - t0, 0.1, kFrame + 1e-4) << "up in 0.1 s";
            EXPECT_FALSE(brick->isMove) << "down again in another 0.1 s";
        }
        // Starts lower than the offsets the cases reach, so the first sample replaces it.
        float top = -1;
        brick->Move();
        // Ten frames are a third of a second, longer than a whole bump of 0.2 s, so the loop sees
        // the top and also ends with the brick at rest for finalY.
        for (int i = 0; i < 10; ++i) {
            Frames(1);
            top = std::max(top, go->transform()->position().y - 1);
        }
        // Fatal on purpose: the loop below indexes c.eventYs by the size of eventYs.
        ASSERT_EQ(eventYs.size(), c.eventYs.size());
        for (size_t i = 0; i < eventYs.size(); ++i) EXPECT_NEAR(eventYs[i], c.eventYs[i], 1e-5);
        EXPECT_NEAR(top, c.secondBumpTop, 1e-5);
        EXPECT_NEAR(go->transform()->position().y - 1, c.finalY, 1e-5);
        // The counter follows the events fired, not the bumps: "event once" bumps twice but stops
        // at 1, and "sideways" stays at 0.
        EXPECT_EQ(brick->curEventCount, int(c.eventYs.size()));
        // The listener refers to this pass's local vectors, so the brick has to go before they do.
        world().DestroyImmediate(go);
    }
}

// The move is meant to take 2.5 s: nothing has fired at 2.4 s, and one frame past 2.5 s it stands
// at its goal and has fired exactly once.
TEST_F(MotionTest, MoveAddTakesDistanceOverSpeed) {
    auto* mover = Find<EventMoveAdd>("Motion/Mover");
    mover->Play();
    Seconds(2.4f);
    EXPECT_TRUE(rec->calls.empty());
    EXPECT_LT(mover->transform()->position().y, 5.0f);
    Seconds(0.1f + kFrame);
    ExpectNear(mover->transform()->position(), {4, 5, 0}, 1e-4f);
    EXPECT_EQ(rec->calls, (std::vector<std::string>{"void"}));
}

TEST_F(MotionTest, MoveAddStoppedHalfWayStaysAndFiresNothing) {
    auto* mover = Find<EventMoveAdd>("Motion/Mover");
    mover->Play();
    // Half of the 2.5 s. It is 37.5 frames, so 38 run (about 1.267 s), which is why x is compared
    // with a tolerance.
    Seconds(1.25f);
    mover->Stop();
    Vec3 at = mover->transform()->position();
    EXPECT_NEAR(at.x, 2.5f, 0.1f);
    // Longer than the 1.25 s that were left, so a move still running would have reached its goal
    // and fired. The position is compared exactly because nothing may write it after Stop.
    Seconds(2);
    EXPECT_EQ(mover->transform()->position(), at);
    EXPECT_TRUE(rec->calls.empty());
}

// A leg takes 1 s, so a sample each second finds the block at alternate ends. At 4 units a second
// one frame is about 0.13, and the tolerance of 0.3 allows a lag of about two frames.
TEST_F(MotionTest, TweenPositionShuttlesWithLoop) {
    auto* shuttle = Find<EventTweenPosition>("Motion/Shuttle");
    Transform* block = Obj("Motion/Block")->transform();
    shuttle->loop = true;
    shuttle->Play();
    const float expected[] = {4, 0, 4, 0, 4};
    for (float x : expected) {
        Seconds(1);
        EXPECT_NEAR(block->localPosition().x, x, 0.3f);
    }
}

// Covers the kept tweens being played again and a change of direction half-way, which restarts
// from the far end and not from where the block is.
TEST_F(MotionTest, PlayBackwardDuringTheForwardMoveSnapsToTheEnd) {
    auto* shuttle = Find<EventTweenPosition>("Motion/Shuttle");
    Transform* block = Obj("Motion/Block")->transform();
    shuttle->Play();
    Seconds(2.2f);  // forward, then backward (made by the forward's completion)
    EXPECT_NEAR(block->localPosition().x, 0, 1e-4);
    shuttle->Play();  // the kept forward move again
    // 0.3 s at 4 units a second gives x = 1.2, well short of the end, so the snap that follows is
    // plain to see.
    Seconds(0.3f);
    EXPECT_NEAR(block->localPosition().x, 1.2f, 0.2f);
    shuttle->PlayBackward();
    // Compared exactly and before a frame runs: PlayBackward itself must set the position, not the
    // first step of the tween.
    EXPECT_EQ(block->localPosition().x, 4) << "snapped to endPos";
    Seconds(0.5f);
    EXPECT_NEAR(block->localPosition().x, 2, 0.2f);
    // Together with the 0.5 s above this makes 1.1 s, just past the backward leg. Ending at 0 also
    // shows that the interrupted forward move no longer pulls the block.
    Seconds(0.6f);
    EXPECT_NEAR(block->localPosition().x, 0, 1e-4);
}

TEST_F(MotionTest, KeyPReplaysOnlyInDevelopmentRuns) {
    auto* shuttle = Find<EventTweenPosition>("Motion/Shuttle");
    Transform* block = Obj("Motion/Block")->transform();
    // Holds the key down for one frame, releases it and then gives the shuttle half a second to
    // show whether it started.
    auto press = [&] {
        InputState::For(world()).InjectKey("P", true);
        Frames(1);
        InputState::For(world()).InjectKey("P", false);
        Seconds(0.5f);
    };
    press();
    EXPECT_EQ(block->localPosition().x, 0) << "P is a jump key in the shipped game";
    EXPECT_FALSE(shuttle->tweener1.IsActive());
    // Process-wide, but the fixture's constructor and destructor both turn it off, so the next
    // test starts without it.
    DevMode::SetEnabled(true);
    press();
    // Half a second of a 4-unit leg that takes 1 s, so about the middle.
    EXPECT_NEAR(block->localPosition().x, 2, 0.3f);
}

// Four calls over three points show the wrap-around: p[0], p[1], p[2], then p[0] again.
TEST_F(MotionTest, SetPositionVisitsThePointsInTurn) {
    MakeGame();
    auto* points = Find<EventSetPosition>("Motion/Points");
    const Vec3 p[] = {{-3, 0, 0}, {0, 2, 0}, {3, -1, 0}};
    for (int i = 0; i < 4; ++i) {
        points->SetPosition();
        EXPECT_EQ(unit->transform()->position(), p[i % 3]) << "call " << i;
    }
    Transform* block = Obj("Motion/Block")->transform();
    // The overload with a transform shares the same running index: this is the fifth call, so it
    // gets p[1].
    points->SetPosition(block);
    EXPECT_EQ(block->position(), p[1]);
}

// The unit is mirrored by a negative x scale. The check uses lossyScale, the scale in the world,
// since the local one may change with the parent.
TEST_F(MotionTest, SetParentKeepsTheWorldPose) {
    MakeGame();
    unit->transform()->SetPosition({1, 2, 0});
    unit->transform()->SetLocalScale({-1, 1, 1});
    Find<EventSetParent>("Motion/Platform")->SetParent();
    EXPECT_EQ(unit->transform()->parent(), Obj("Motion/Platform")->transform());
    ExpectNear(unit->transform()->position(), {1, 2, 0}, 1e-5f);
    ExpectNear(unit->transform()->lossyScale(), {-1, 1, 1}, 1e-5f);

    Find<EventSetParent>("Motion/Root")->SetParent();  // empty parent: the scene root
    EXPECT_EQ(unit->transform()->parent(), nullptr);
    ExpectNear(unit->transform()->position(), {1, 2, 0}, 1e-5f);
}

TEST_F(MotionTest, MoveToTheUnitInLocalSpaceAndPause) {
    MakeGame();
    // The goal is the unit's position plus the offset: (2, -1, 0) + (0, 1, 0) = (2, 0, 0).
    unit->transform()->SetPosition({2, -1, 0});
    GameObject* go = world().CreateObject("Carrier");
    auto* move = go->AddComponent<EventMoveToSceneObject>();
    move->targetObj = Obj("Motion/Block");
    move->moveToUnit = true;
    move->offset = {0, 1, 0};
    move->duringTime = 1;
    move->Play();
    // Play writes the unit's object into moveToObj, and it is still there afterwards.
    EXPECT_EQ(move->moveToObj.Get(), unit->gameObject()) << "the choice is kept";
    Seconds(1 + kFrame);
    Transform* block = Obj("Motion/Block")->transform();
    ExpectNear(block->localPosition(), {2, 0, 0}, 1e-5f);

    // The goal is now (-2, 0, 0) and the block starts from x = 2, so a stop half-way must leave it
    // strictly between the two.
    unit->transform()->SetPosition({-2, -1, 0});
    move->Play();
    Seconds(0.5f);
    move->Stop();
    Vec3 at = block->localPosition();
    Seconds(1);
    EXPECT_EQ(block->localPosition(), at);
    EXPECT_GT(at.x, -2);
    EXPECT_LT(at.x, 2);
}

TEST_F(MotionTest, AddRotationTurnsTheShortWayFromWhereItIs) {
    auto* dial = Find<EventAddRotation>("Motion/Dial");
    Transform* needle = Obj("Motion/Dial/Needle")->transform();
    dial->AddRotation(90);
    Seconds(0.5f);
    // Counted from the angle reached so far, about 45, the goal is about 135. An end at 180 would
    // mean that it was counted from the first turn's goal instead.
    dial->AddRotation(90);  // from about 45
    Seconds(1.1f);
    float z = needle->eulerAngles().z;
    EXPECT_GT(z, 90);
    EXPECT_LT(z, 180);
    // 360 more is the same direction, so the short way there is no turn at all and z stays as it
    // was.
    dial->AddRotation(360);
    Seconds(1.1f);
    EXPECT_NEAR(needle->eulerAngles().z, z, 1e-3) << "a whole turn collapses";
}

class FaultsTest : public LevelTest {};

// The operations are looked up by name through the type registry and called with an Arg, without
// naming the component classes here.
TEST_F(FaultsTest, MissingReferencesAreLoggedWithThePathAndSkipped) {
    Load("LevelTest/Faults");
    struct Case {
        const char* object;
        const char* type;
        const char* op;
        Arg arg;
        // Part of the expected log line, matched as a substring. The log gathers over the whole
        // loop, so a text must fit its own case alone: the two "Rigid" cases need different ones.
        const char* line;
    };
    const Case cases[] = {
        {"Collider", "EventSetCollider", "SetCollider", true, "mCollider is null"},
        {"Rigid", "EventSetRigidbody", "SetIsKinematic", true, "rigidbody2D is null"},
        {"Rigid",
         "EventSetRigidbody",
         "SetVelocityZero",
         {},
         "Faults/Rigid: EventSetRigidbody.SetVelocityZero"},
        {"Color", "EventSetColor", "SetColor", {}, "Faults/Color: EventSetColor.SetColor: targetSprte"},
        {"Turn", "EventAddRotation", "AddRotation", 90,
         "Faults/Turn: EventAddRotation.AddRotation: targetTsf"},
        {"MoveTo",
         "EventMoveToSceneObject",
         "Play",
         {},
         "Faults/MoveTo: EventMoveToSceneObject.Play: targetObj"},
        {"Shuttle",
         "EventTweenPosition",
         "PlayBackward",
         {},
         "Faults/Shuttle: EventTweenPosition.PlayBackward"},
        {"Points", "EventSetPosition", "SetPosition", {}, "Faults/Points: EventSetPosition.SetPosition: TSF"},
        {"Stuck", "EventMoveAdd", "Play", {}, "Faults/Stuck: EventMoveAdd.Play: speed 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        const TypeInfo* type = TypeRegistry::Get().Find(c.type);
        // The lookups are fatal checks because the next statement uses the pointer; a wrong name
        // in the table ends the test.
        ASSERT_NE(type, nullptr);
        Component* comp = Obj(std::string("Faults/") + c.object)->GetComponent(*type);
        ASSERT_NE(comp, nullptr);
        const OpInfo* op = type->FindOp(c.op);
        ASSERT_NE(op, nullptr);
        op->call(*comp, c.arg);
        EXPECT_EQ(CountLog(c.line), 1);
    }
    // Gives a move that was started in spite of the fault time to show itself, by an active tween
    // or by a shifted object.
    Frames(3);
    EXPECT_EQ(Tweens::ActiveCount(world()), 0u);
    EXPECT_EQ(Obj("Faults/Stuck")->transform()->position(), (Vec3{0, 0, 0}));
}

class ControlTest : public LevelTest {};

// The game is made before the template is loaded, so that the level's event finds a unit to switch
// off. No frame runs between Load and the first checks.
TEST_F(ControlTest, DisabledFromTheLevelsFirstFrame) {
    MakeGame();
    unit->transform()->SetPosition({-6.5f, 0, 0});
    Load("LevelTest/UnitControl");
    EXPECT_FALSE(unit->enabled());
    EXPECT_FALSE(unitAnim->enabled());
    // Never released, so the same held key drives the unit in the second half, once movement is
    // enabled.
    InputState::For(world()).InjectKey("Right", true);
    Frames(10);
    EXPECT_EQ(unit->transform()->position().x, -6.5f);

    Find<EventSetUnitControl>("UnitControl")->EnableMovment();
    Frames(10);
    EXPECT_GT(unit->transform()->position().x, -6.0f);
    EXPECT_FALSE(unitAnim->enabled()) << "movement and animation switch apart";
}

}  // namespace
}  // namespace loo::test
