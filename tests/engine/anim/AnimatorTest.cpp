// The animation state machine: parameters, transitions, flipbooks and curves.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/Template.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

// A small machine with one state for each behaviour under test. Transitions from "Any" apply
// whatever the current state; those with an exitTime of 1 wait until the state has played through
// once, which for Ouch is 2 frames at 10 fps, or 0.2 s. Out has neither frames nor curves.
constexpr const char* kMachine = R"({
  "parameters": [
    {"name": "Moving", "type": "bool"},
    {"name": "SpeedY", "type": "float"},
    {"name": "Lives", "type": "int", "default": 3},
    {"name": "Hit", "type": "trigger"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "frames": ["I0", "I1"], "fps": 2},
    {"name": "Walk", "frames": ["W0", "W1", "W2"], "fps": 10},
    {"name": "Jump", "frames": ["J0"], "curves": {"scale": [[0, 0.9, 1.1], [0.2, 1, 1]]}},
    {"name": "Land", "frames": ["L0"], "loop": false,
     "curves": {"scale": [[0, 1.2, 0.8], [0.1, 1, 1]], "position": [[0, 0, -0.1], [0.1, 0, 0]]}},
    {"name": "Ouch", "frames": ["O0", "O1"], "fps": 10, "loop": false, "curves": {"rotation": [[0, 0], [0.2, 90]]}},
    {"name": "Out"}
  ],
  "transitions": [
    {"from": "Any", "to": "Ouch", "conditions": [{"param": "Hit", "op": "set"}]},
    {"from": "Any", "to": "Out", "conditions": [{"param": "Lives", "op": "equals", "value": 0}]},
    {"from": "Idle", "to": "Walk", "conditions": [{"param": "Moving", "op": "true"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"param": "Moving", "op": "false"}]},
    {"from": "Idle", "to": "Jump", "conditions": [{"param": "SpeedY", "op": "greater", "value": 0.1}]},
    {"from": "Walk", "to": "Jump", "conditions": [{"param": "SpeedY", "op": "greater", "value": 0.1}]},
    {"from": "Jump", "to": "Land", "conditions": [{"param": "SpeedY", "op": "less", "value": 0.1}]},
    {"from": "Land", "to": "Idle", "exitTime": 1},
    {"from": "Ouch", "to": "Idle", "exitTime": 1}
  ]
})";

// Builds the machine from text, with no controller asset, and puts the picture on a child object.
// The target is left unset, so these tests also rely on the animator finding the renderer below
// it.
struct Anim : ::testing::Test {
    World world;
    Animator* ani = nullptr;
    SpriteRenderer* body = nullptr;

    void SetUp() override {
        std::string err;
        auto c = AnimController::Parse(json::parse(kMachine), &err);
        ASSERT_TRUE(c) << err;
        GameObject* go = world.CreateObject("Anim");
        GameObject* pic = world.CreateObject("Body", go->transform());
        // A rest pose away from the defaults, so curve values applied as absolutes would show: a
        // scale key of 0.9 must give 1.8 here, not 0.9.
        pic->transform()->SetLocalPosition({0, -0.8f, 0});
        pic->transform()->SetLocalScale({2, 2, 1});
        body = pic->AddComponent<SpriteRenderer>();
        ani = go->AddComponent<Animator>();
        ani->SetController(std::make_shared<AnimController>(*c));
    }
    // Drives the animator directly, past the world's clock, so a test decides the exact time of a
    // step.
    void Step(float dt = 0.05f) { ani->Step(dt); }
    Transform* pic() { return body->transform(); }
};

TEST_F(Anim, ParametersStartAtTheirDefaultsAndUnknownNamesAreLoggedOnce) {
    // Holds before a step has run: setting the controller already enters the default state.
    EXPECT_EQ(ani->currentState(), "Idle");
    EXPECT_EQ(ani->GetInteger("Lives"), 3);
    EXPECT_FALSE(ani->GetBool("Moving"));
    LogCapture log;
    ani->SetBool("Flying", true);
    ani->SetFloat("Flying", 1);
    EXPECT_FALSE(ani->GetBool("Flying"));
    // The unknown name is used three times, twice to set and once to read, yet leaves one line in
    // the log.
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const std::string& l) { return l.find("Flying") != std::string::npos; }),
              1);
}

TEST_F(Anim, FlipbookLoopsOnGameTime) {
    Step(0);
    EXPECT_EQ(body->sprite.path, "I0");
    ani->SetBool("Moving", true);
    // The step that takes a transition enters the new state at time 0 and does not add its own
    // time to it.
    Step(0.01f);
    EXPECT_EQ(ani->currentState(), "Walk");
    const char* expect[] = {"W0", "W1", "W2", "W0", "W1"};
    // Walk runs at 10 fps, so 0.1 s is one frame: times 0, 0.1 and 0.2 show W0 to W2, and 0.3
    // wraps to W0.
    for (const char* e : expect) {
        EXPECT_EQ(body->sprite.path, e) << ani->stateTime();
        Step(0.1f);
    }
}

TEST_F(Anim, TransitionsFollowTheConditions) {
    struct Row {
        std::function<void()> set;
        const char* state;
    };
    // The rows run in order on one animator and build on each other's parameters. Land is entered
    // at time 0 and stands at 0.05 and 0.1 after the next two rows; the third brings 0.15, past
    // its 0.125 s, and leaves for Idle. SpeedY is still -4 there, so Jump is not entered again.
    const Row rows[] = {
        {[&] { ani->SetFloat("SpeedY", 5); }, "Jump"},
        {[&] { ani->SetFloat("SpeedY", 2); }, "Jump"},
        {[&] { ani->SetFloat("SpeedY", -4); }, "Land"},
        {[&] {}, "Land"},  // plays through first (0.125 s)
        {[&] {}, "Land"},
        {[&] {}, "Idle"},
        {[&] { ani->SetTrigger("Hit"); }, "Ouch"},
        {[&] {}, "Ouch"},  // the trigger was used up: no restart
        {[&] { ani->SetInteger("Lives", 0); }, "Out"},
        {[&] {}, "Out"},  // "Any" does not re-enter its own state
    };
    int i = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(i++);
        r.set();
        Step(0.05f);
        EXPECT_EQ(ani->currentState(), r.state);
    }
    // Taking the transition clears the trigger, which reads as a bool like the others.
    EXPECT_FALSE(ani->GetBool("Hit"));
}

TEST_F(Anim, CurvesMoveTheTargetAroundItsRestPose) {
    ani->SetFloat("SpeedY", 5);
    Step(0);  // into Jump at its start: stretched
    EXPECT_NEAR(pic()->localScale().x, 2 * 0.9f, 1e-5f);
    EXPECT_NEAR(pic()->localScale().y, 2 * 1.1f, 1e-5f);
    // At 0.1 s of a 0.2 s curve the height is midway between 1.1 and 1, so 1.05 times the rest
    // scale of 2 gives 2.1.
    Step(0.1f);
    EXPECT_NEAR(pic()->localScale().y, 2 * 1.05f, 1e-5f) << "halfway between the keys";
    ani->SetFloat("SpeedY", -1);
    Step(0);  // landing: squashed and sunk a little
    EXPECT_NEAR(pic()->localScale().y, 2 * 0.8f, 1e-5f);
    // The position key is added to the rest position: -0.8 - 0.1 = -0.9. It is not multiplied by
    // the scale of 2.
    EXPECT_NEAR(pic()->localPosition().y, -0.9f, 1e-5f);
    // Half a second in small steps, well past the end of Land.
    for (int k = 0; k < 10; ++k) Step(0.05f);
    EXPECT_EQ(ani->currentState(), "Idle");
    EXPECT_EQ(pic()->localScale(), (Vec3{2, 2, 1})) << "a state without curves shows the rest pose";
    EXPECT_NEAR(pic()->localPosition().y, -0.8f, 1e-6f);

    ani->SetTrigger("Hit");
    Step(0.1f);
    EXPECT_EQ(ani->currentState(), "Ouch");
    // The step before entered Ouch at time 0, so this one brings it to 0.1 s: half of the 90
    // degree turn, and the second frame at 10 fps.
    Step(0.1f);
    EXPECT_NEAR(pic()->localEulerAngles().z, 45, 1e-3f);
    EXPECT_EQ(body->sprite.path, "O1");
    Step(0.05f);
    EXPECT_EQ(body->sprite.path, "O1") << "a one-shot holds its last frame";
}

TEST_F(Anim, RunsOnTheFrameClockOnlyWhileEnabled) {
    ani->SetBool("Moving", true);
    RunFrames(world, 2);
    EXPECT_EQ(ani->currentState(), "Walk");
    float t = ani->stateTime();
    EXPECT_NEAR(t, 1.0f / 30, 1e-4f) << "the first frame took the transition";
    world.time().timeScale = 0.5f;
    // Two frames at half speed add 2 * (1/30) / 2 = 1/30 s, as much as one frame at full speed.
    RunFrames(world, 2);
    EXPECT_NEAR(ani->stateTime(), t + 1.0f / 30, 1e-4f);
    ani->SetEnabled(false);
    // With the animator disabled, three more frames must leave the time where it stood.
    RunFrames(world, 3);
    EXPECT_NEAR(ani->stateTime(), t + 1.0f / 30, 1e-4f);
}

TEST(AnimController, RefusesBrokenMachinesWithTheirPlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    // These texts are valid JSON, so it is the controller's own checks that must refuse them. The
    // second column is a part of the message that names the place or the reason.
    const Case cases[] = {
        {R"({"states": []})", "states"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "named twice"},
        {R"({"states": [{"name": "A", "fps": 0}]})", "states[0].fps"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "no state \"B\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z", "conditions": []}]})",
         "transitions[0].to"},
        {R"({"parameters": [{"name": "M", "type": "bool"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "M", "op": "greater", "value": 1}]}]})",
         "needs a float or int"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any", "to": "A"}]})", "every frame"},
        {R"({"states": [{"name": "A", "curves": {"scale": [[1, 1, 1], [0, 2, 2]]}}]})", "time order"},
        {R"({"states": [{"name": "A", "curves": {"spin": []}}]})", "unknown curve"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Fresh for this case, so a message from an earlier row cannot satisfy the search below.
        std::string err;
        EXPECT_FALSE(AnimController::Parse(json::parse(c.json), &err));
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

// Every controller the game ships parses, and names only art that exists.
TEST(AnimController, ShippedControllersLoad) {
    // Drops controllers loaded by earlier tests, so Load has to read the asset again.
    AnimController::ClearCache();
    for (const char* path : {"Anim/Unit"}) {
        SCOPED_TRACE(path);
        auto c = AnimController::Load(path);
        ASSERT_TRUE(c);
        for (auto& s : c->states)
            for (auto& f : s.frames) EXPECT_TRUE(AssetKinds::Exists("sprite", f)) << s.name << ": " << f;
        // Parameters are set by name, and an unknown name is logged without failing, so a renamed
        // one would go unnoticed in play. FindParam gives an index, below 0 when the name is
        // missing.
        for (const char* p : {"Moving", "Jumping", "SpeedY", "AttackID", "gameover"})
            EXPECT_GE(c->FindParam(p), 0) << p;
    }
}

}  // namespace
}  // namespace loo::test
