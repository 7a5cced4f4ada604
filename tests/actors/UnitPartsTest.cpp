// The unit's smaller parts: animation parameters, hat, sound object, death
// effect, touch buttons, the pointer relay and the UI figure.
#include "actors/ButtonPress.h"
#include "actors/EventTriggerListener.h"
#include "actors/NPCAnimation.h"
#include "actors/UnitAnimation.h"
#include "actors/UnitAudioCtrl.h"
#include "actors/UnitHat.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "services/SoundManager.h"
#include "tests/actors/ActorScene.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

// The unit with its picture child, as the game scene builds it.
struct UnitWithPicture : ActorTest {
    // The world owns these objects; the fixture just keeps pointers to them for the tests.
    UnitMovement* u = nullptr;
    Animator* ani = nullptr;
    UnitAnimation* look = nullptr;

    void SetUp() override {
        u = Unit();
        GameObject* anim = world.CreateObject("Anim", u->transform());
        // Raised by 0.8 here and lowered by 0.8 on Body, so the picture's origin falls on the
        // unit's own origin while Anim sits higher up.
        anim->transform()->SetLocalPosition({0, 0.8f, 0});
        GameObject* body = world.CreateObject("Body", anim->transform());
        body->transform()->SetLocalPosition({0, -0.8f, 0});
        body->AddComponent<SpriteRenderer>();
        ani = anim->AddComponent<Animator>();
        ani->controller.path = "Anim/Unit";
        look = anim->AddComponent<UnitAnimation>();
        // Lets the unit settle on the floor and the components start, so the tests begin from a
        // unit that stands still.
        Frames(5);
    }
};

TEST_F(UnitWithPicture, ParametersFollowTheMovement) {
    EXPECT_EQ(look->Movement(), u);
    EXPECT_FALSE(ani->GetBool("Moving"));
    EXPECT_FALSE(ani->GetBool("Jumping"));
    u->Move(1);
    // The movement has to reach the parameter and the parameter has to drive the transition; two
    // frames leave room for both steps.
    Frames(2);
    EXPECT_TRUE(ani->GetBool("Moving"));
    EXPECT_EQ(ani->currentState(), "Walk");
    u->Jump();
    Frames(3);
    EXPECT_TRUE(ani->GetBool("Jumping"));
    // Read three frames after the jump, while the unit is still rising fast; the sign turns once
    // it falls.
    EXPECT_GT(ani->GetFloat("SpeedY"), 10);
    EXPECT_EQ(ani->currentState(), "JumpUp");
    // FramesUntil gives up after 60 frames, so the check that follows is what fails if the fall
    // does not come.
    FramesUntil([&] { return ani->currentState() == "Fall"; }, 60);
    EXPECT_LT(ani->GetFloat("SpeedY"), 0);
    // Waits for the ground flag and the animator's copy of it, as the parameter may follow the
    // movement a frame later.
    FramesUntil([&] { return u->m_IsGrounded && !ani->GetBool("Jumping"); }, 60);
    // One more frame lets the animator act on the cleared parameter. Waiting much longer could let
    // the landing state play out before it is checked.
    Frames(1);
    EXPECT_EQ(ani->currentState(), "Land") << "a squash on landing";
}

TEST_F(UnitWithPicture, JumpingStaysOffOnAMovingFloor) {
    // A lift carries the unit up: it moves vertically but stands on ground.
    floor->SetActive(false);
    // The lift is placed at the height of the floor just switched off, so the unit keeps its
    // footing.
    GameObject* lift = Platform("Lift", -8, -5, kFloorTop);
    auto* rb = lift->AddComponent<Rigidbody2D>();
    // A kinematic body moves by its set velocity and is not pushed down by gravity or by the
    // unit's weight.
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->SetVelocity({0, 1.5f});
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        // Frames in which the unit has no vertical speed yet prove nothing, so they are left out.
        if (std::fabs(u->SpeedY()) > 0.1f) {
            EXPECT_FALSE(ani->GetBool("Jumping")) << i;
        }
    }
    // Makes sure the ride took place: without a rise of half a unit, the loop above could have
    // passed with no frame judged.
    EXPECT_GT(Feet(u).y, kFloorTop + 0.5f);
}

TEST_F(UnitWithPicture, WinPoseOnlyAfterAWin) {
    struct Row {
        EGameState state;
        bool result;
        bool gameover;
        float attack;
    };
    // The two outputs follow different rules. gameover needs the GameOver state and a won result
    // together, while AttackID follows the result alone, so the Menu row with a win gives false
    // and 1.
    const Row rows[] = {
        {EGameState::Game, false, false, 0},
        {EGameState::GameOver, false, false, 0},
        {EGameState::GameOver, true, true, 1},
        {EGameState::Menu, true, false, 1},   // the result screen: still the win figure
        {EGameState::Game, false, false, 0},  // the next level reset the result
    };
    for (const Row& r : rows) {
        // Packs both inputs into one number for the failure message: the last digit is the result,
        // the digits before it the state.
        SCOPED_TRACE(int(r.state) * 10 + r.result);
        ctrl->gameState = r.state;
        ctrl->gameResult = r.result;
        Frames(1);
        EXPECT_EQ(ani->GetBool("gameover"), r.gameover);
        EXPECT_EQ(ani->GetFloat("AttackID"), r.attack);
    }
    u->isNpc = true;
    ctrl->gameResult = true;
    // The result says won but the parameter is put at 0, so a write by the component would show up
    // as 1.
    ani->SetFloat("AttackID", 0);
    Frames(1);
    EXPECT_EQ(ani->GetFloat("AttackID"), 0) << "an NPC unit leaves it alone";
}

TEST_F(UnitWithPicture, KillLeavesABurstForTwoSeconds) {
    look->Kill();  // no effect set: nothing
    EXPECT_EQ(world.FindByPath("UnitDied"), nullptr);
    look->m_DiedParticleTemplate.path = "Art/Unit/DiedEffect";
    // A place away from the origin, so the position check shows that the effect takes the unit's
    // position and not a default one.
    u->transform()->SetPosition({2, 1, 0});
    look->Kill();
    GameObject* fx = world.FindByPath("UnitDied(Clone)");
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform()->position(), (Vec3{2, 1, 0}));
    // The handle turns false once the object is destroyed. The raw pointer would then dangle, so
    // fx is used further down only after the handle has been checked.
    Ref<GameObject> ref = fx;
    u->gameObject()->SetActive(false);  // the level ends: the effect still goes away
    Frames(20);
    ASSERT_TRUE(ref);
    auto emitters = fx->GetComponentsInChildren<ParticleEmitter>();
    // Has to stop the test on failure, because the next line indexes the list.
    ASSERT_EQ(emitters.size(), 2u);
    EXPECT_GT(emitters[0]->aliveCount(), 0);
    Frames(90);
    EXPECT_FALSE(ref);
}

TEST(UnitHatTest, ShowsTheChosenHatOrNone) {
    ActorScene s;
    // Eighteen slots with one filled: id 3 has a picture, id 4 is a valid index with an empty
    // path, and 18 is one past the end.
    s.ctrl->hatSprites.resize(18);
    s.ctrl->hatSprites[3].path = "Art/Unit/Hats/Hat03";
    GameObject* hatGo = s.world.CreateObject("Hat");
    auto* r = hatGo->AddComponent<SpriteRenderer>();
    auto* hat = hatGo->AddComponent<UnitHat>();
    hat->UpdateHatSprite();  // no renderer set: skipped
    hat->hatSpriteRenderer = r;
    // Id 3 comes before -1 and again before 18, so both out-of-range ids have a shown hat to
    // clear. An id without a picture must empty the path and not leave the last hat on.
    for (auto [id, sprite] :
         {std::pair{3, "Art/Unit/Hats/Hat03"}, {-1, ""}, {4, ""}, {3, "Art/Unit/Hats/Hat03"}, {18, ""}}) {
        SCOPED_TRACE(id);
        s.ctrl->curHatId = id;
        hat->UpdateHatSprite();
        EXPECT_EQ(r->sprite.path, sprite);
    }
}

TEST(UnitAudio, FollowsTheSoundSettingEveryTwoSeconds) {
    ActorScene s;
    GameObject* voice = s.world.CreateObject("UnitVoice");
    auto* ctl = s.world.CreateObject("Unit")->AddComponent<UnitAudioCtrl>();
    ctl->unitAudioObj = voice;
    SoundManager* sound = SoundManager::Instance();
    // Runs one frame before the setting changes, so the component's timing is already under way
    // when the count starts.
    s.Frames(1, 1.0f / 30);
    sound->soundOpen = false;
    // Returns the number of frames used. Two seconds at 1/30 s are 60 frames; the bounds of 55 and
    // 63 allow for the frame already run and for rounding.
    int frames = s.FramesUntil([&] { return !voice->activeSelf(); }, 120, 1.0f / 30);
    EXPECT_GE(frames, 55);
    EXPECT_LE(frames, 63) << "within about two seconds";
    sound->soundOpen = true;
    frames = s.FramesUntil([&] { return voice->activeSelf(); }, 120, 1.0f / 30);
    EXPECT_LE(frames, 63);
    ctl->unitAudioObj = nullptr;
    // 70 frames are about 2.3 s, long enough for a two-second check to come round with no object
    // set.
    s.Frames(70, 1.0f / 30);  // unset: skipped
}

// The handlers are called directly with this default event, so the tests need no input system or
// screen positions.
struct Buttons : ::testing::Test {
    World world;
    PointerEventData e;
};

TEST_F(Buttons, PressButtonHoldsAndLetsGo) {
    auto* b = world.CreateObject("Right")->AddComponent<ButtonPress>();
    int held = 0, exits = 0, downs = 0;
    b->m_voidEvent.AddListener(nullptr, "held", [&] { ++held; });
    b->m_ExitEvent.AddListener(nullptr, "exit", [&] { ++exits; });
    b->OnDownEvent.AddListener(nullptr, "down", [&] { ++downs; });
    RunFrames(world, 1);
    b->OnPointerDown(e);
    EXPECT_TRUE(b->IsDown());
    EXPECT_TRUE(b->IsPress());
    EXPECT_EQ(downs, 1);
    RunFrames(world, 1);
    EXPECT_FALSE(b->IsDown()) << "only until the end of the press frame";
    RunFrames(world, 3);
    // The held event fires once a frame while pressed: 1 frame, then 3 more, make 4. The press
    // itself adds nothing.
    EXPECT_EQ(held, 4);
    b->OnPointerExit(e);  // slides off, then lifts
    b->OnPointerUp(e);
    // The exit event fires for the slide off and again for the lift, so a listener must put up
    // with being told twice.
    EXPECT_EQ(exits, 2);
    RunFrames(world, 3);
    EXPECT_EQ(held, 4);

    b->OnPointerDown(e);
    // Released by code before a frame has run, so this second press adds nothing to the count of
    // 4.
    b->SetIsPress(false);  // the play panel hides
    RunFrames(world, 2);
    EXPECT_EQ(held, 4);
}

TEST_F(Buttons, JumpButtonFiresAtEveryPress) {
    auto* b = world.CreateObject("Jump")->AddComponent<ButtonDown>();
    int fired = 0;
    b->onButtonDown.AddListener(nullptr, "jump", [&] { ++fired; });
    RunFrames(world, 1);
    // Must exist before the press, since it collects the lines logged while it lives.
    LogCapture log;
    b->OnPointerDown(e);
    EXPECT_TRUE(b->isButtonDown);
    EXPECT_FALSE(b->isButtonUp);
    b->OnPointerDown(e);  // a second finger
    // No release came between the two presses, so the event does not depend on the button having
    // been up.
    EXPECT_EQ(fired, 2);
    EXPECT_TRUE(log.Contains("OnPointerDown"));
    // The down flag lasts until a frame has run, which gives other code that frame to read it.
    RunFrames(world, 1);
    EXPECT_FALSE(b->isButtonDown);
    b->OnPointerUp(e);
    EXPECT_TRUE(b->isButtonUp);
}

TEST_F(Buttons, RelayCallsWhatIsSetInOrder) {
    GameObject* go = world.CreateObject("Tile");
    EventTriggerListener* l = EventTriggerListener::Get(go);
    EXPECT_EQ(EventTriggerListener::Get(go), l) << "one relay per object";
    EXPECT_EQ(EventTriggerListener::Get(nullptr), nullptr);
    std::vector<std::string> calls;
    l->onDown = [&](GameObject* g) { calls.push_back("down:" + g->name()); };
    l->onDownEvent = [&](const PointerEventData&) { calls.push_back("downEvent"); };
    l->onUp = [&](GameObject*) { calls.push_back("up"); };
    l->onClick = [&](GameObject*) { calls.push_back("click"); };
    // The object callback runs before the event callback. Enter and select have no handler set, so
    // they must add nothing to the list.
    l->OnPointerDown(e);
    l->OnPointerUp(e);  // onUpEvent unset: skipped
    l->OnPointerClick(e);
    l->OnPointerEnter(e);
    l->OnSelect();
    EXPECT_EQ(calls, (std::vector<std::string>{"down:Tile", "downEvent", "up", "click"}));
}

TEST(UIFigure, PosesPinnedToTheirAnchors) {
    World world;
    GameObject* idle = world.CreateObject("IdlePos");
    idle->transform()->SetPosition({-2, 1, 0});
    GameObject* down = world.CreateObject("DownPos");
    down->transform()->SetPosition({3, -1, 0});
    GameObject* fig = world.CreateObject("Figure");
    auto* ani = fig->AddComponent<Animator>();
    ani->controller.path = "Anim/Unit";
    auto* ui = fig->AddComponent<UIAnimation>();
    ui->idlePos = idle->transform();
    ui->downPos = down->transform();
    struct Row {
        EUIAnimationState state;
        Vec3 at;
        float attack;
        bool moving, jumping;
    };
    // Down comes first so that the Idle row has an AttackID of 1 to clear; likewise Jump follows
    // Move and must switch Moving off.
    const Row rows[] = {{EUIAnimationState::Down, {3, -1, 0}, 1, false, false},
                        {EUIAnimationState::Idle, {-2, 1, 0}, 0, false, false},
                        {EUIAnimationState::Move, {-2, 1, 0}, 0, true, false},
                        {EUIAnimationState::Jump, {-2, 1, 0}, 0, false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.state));
        ui->animationState = r.state;
        // Moved away before the frame, so a match with the anchor shows that this frame put the
        // figure there and not an earlier row.
        fig->transform()->SetPosition({9, 9, 0});
        RunFrames(world, 1);
        EXPECT_EQ(fig->transform()->position(), r.at);
        EXPECT_EQ(ani->GetFloat("AttackID"), r.attack);
        EXPECT_EQ(ani->GetBool("Moving"), r.moving);
        EXPECT_EQ(ani->GetBool("Jumping"), r.jumping);
    }
}

}  // namespace
}  // namespace loo::test
