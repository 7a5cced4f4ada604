// Puzzle props: drags by finger and mouse, the balloon, the brick, the switches and the line.
#include "engine/anim/Animator.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/GuiSystem.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "game/GameCtrl.h"
#include "level/props/Balloon.h"
#include "level/props/BrokenBrick.h"
#include "level/props/DragObjects.h"
#include "level/props/Line.h"
#include "level/props/Switches.h"
#include "tests/level/LevelFixture.h"
#include "tests/level/PropClips.h"
#include "ui/PlayPanel.h"

namespace loo::test {
namespace {

// A game in the Game state, a main camera at the origin and the GUI's event
// system, which hands presses that miss the GUI to the world.
class PropsTest : public LevelTest {
protected:
    void SetUp() override {
        AddPropClips();
        // A fixed size, because the tests turn world points into pixels through the camera.
        Screen::Set(Screen::kDefaultWidth, Screen::kDefaultHeight);
        MakeGame();
        GameObject* camGo = world().CreateObject("Main Camera");
        camGo->transform()->SetPosition({0, 0, -10});
        cam = camGo->AddComponent<Camera>();
        world().CreateObject("Canvas")->AddComponent<Canvas>();
        // Called for its effect: the event system has to exist before the first press is injected.
        GuiSystem::For(world());
    }
    InputState& input() { return InputState::For(world()); }
    // Shares its name with the engine's Screen class. "Screen::Set" in SetUp still finds the
    // class, since a lookup before "::" skips functions.
    Vec2 Screen(Vec3 worldPoint) { return cam->WorldToScreenPoint(worldPoint).xy(); }

    template <class T>
    T* Prop(Vec3 at) {
        // The box collider gives a press something to hit. One frame runs before the prop is
        // returned, so fields that a test sets on it are set after its first frame.
        GameObject* go = world().CreateObject("Prop");
        go->transform()->SetPosition(at);
        go->AddComponent<BoxCollider2D>();
        T* t = go->AddComponent<T>();
        Frames(1);
        return t;
    }
    // A finger that goes down at a world point, then frames pass.
    void FingerDown(Vec3 at) {
        // The helpers all use finger 0 and run one frame per step, so a press, a move and a
        // release are never seen in the same frame.
        input().InjectTouchDown(0, Screen(at));
        Frames(1);
    }
    void FingerTo(Vec3 at) {
        input().InjectTouchMove(0, Screen(at));
        Frames(1);
    }
    void FingerUp() {
        input().InjectTouchUp(0);
        Frames(1);
    }

    Camera* cam = nullptr;
};

// The finger goes to x = 1.5, inside the range, then to 6 and -6, where the object must stop at 2
// and -2.
TEST_F(PropsTest, HorizontalDragStaysInsideItsEdgesAndStopsOnRelease) {
    auto* drag = Prop<DragObject>({0, 1, 0});
    drag->edgeLeftX = -2;
    drag->edgeRightX = 2;
    FingerDown({0, 1, 0});
    FingerTo({1.5f, 3, 0});
    EXPECT_NEAR(drag->transform()->position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(drag->transform()->position().y, 1, 1e-5f) << "a horizontal drag keeps y";
    FingerTo({6, 1, 0});
    EXPECT_NEAR(drag->transform()->position().x, 2, 1e-5f);
    FingerTo({-6, 1, 0});
    EXPECT_NEAR(drag->transform()->position().x, -2, 1e-5f);
    FingerUp();
    FingerTo({0, 1, 0});  // moving without holding is no drag
    EXPECT_NEAR(drag->transform()->position().x, -2, 1e-5f);
}

// With neither edge set, the allowed range is the single point 0, so an object at x = 1 jumps
// there as soon as it is held.
TEST_F(PropsTest, DefaultEdgesPinTheObjectAtZeroOnceDragged) {
    auto* drag = Prop<DragObject>({1, 0, 0});
    FingerDown({1, 0, 0});
    EXPECT_NEAR(drag->transform()->position().x, 0, 1e-5f) << "pinned in the frame of the press";
    FingerTo({3, 0, 0});
    EXPECT_NEAR(drag->transform()->position().x, 0, 1e-5f);
}

TEST_F(PropsTest, VerticalDragWithTheMouseKeepsXAndItsRange) {
    auto* drag = Prop<DragObjectY>({2, 0, 0});
    drag->edgeBottomY = -1;
    drag->edgeTopY = 3;
    input().InjectMouseMove(Screen({2, 0, 0}));
    input().InjectMouseButton(0, true);
    // Runs with the button down over the object, so that the drag has begun before the mouse moves
    // on.
    Frames(1);
    input().InjectMouseMove(Screen({4, 2, 0}));
    Frames(1);
    EXPECT_NEAR(drag->transform()->position().x, 2, 1e-5f);
    EXPECT_NEAR(drag->transform()->position().y, 2, 1e-3f);
    // 9 lies above edgeTopY, so the object stops at 3.
    input().InjectMouseMove(Screen({4, 9, 0}));
    Frames(1);
    EXPECT_NEAR(drag->transform()->position().y, 3, 1e-5f);
    // The release and the next move arrive in the same frame, and that move must no longer drag.
    // The target y = -1 is inside the range, so the edges cannot be what holds the object.
    input().InjectMouseButton(0, false);
    input().InjectMouseMove(Screen({4, -1, 0}));
    Frames(2);
    EXPECT_NEAR(drag->transform()->position().y, 3, 1e-5f);
}

TEST_F(PropsTest, GrabbedOffCentreTheGrabPointStaysUnderTheFinger) {
    auto* drag = Prop<DragObjectAdvance>({0, 0, 0});
    const Vec3 grab{0.3f, -0.2f, 0};  // inside the unit box, off its centre
    FingerDown(grab);
    EXPECT_NEAR(drag->transform()->position().x, 0, 1e-3f) << "no jump to the finger";
    // The finger goes to (2.3, 1.3). Less the grab offset (0.3, -0.2) that puts the object at (2,
    // 1.5).
    FingerTo(Vec3{2, 1.5f, 0} + grab);
    EXPECT_NEAR(drag->transform()->position().x, 2, 1e-3f);
    EXPECT_NEAR(drag->transform()->position().y, 1.5f, 1e-3f);
    EXPECT_NEAR(drag->transform()->position().z, 0, 1e-4f) << "at its own depth";
}

TEST_F(PropsTest, DragsMoveOnlyWhileTheLevelIsPlayed) {
    auto* drag = Prop<DragObjectAdvance>({0, 0, 0});
    FingerDown({0, 0, 0});
    // Changed while the finger is down: the press is kept, but the object must not follow until
    // the state is Game again.
    ctrl->gameState = EGameState::GameOver;
    FingerTo({1, 1, 0});
    EXPECT_NEAR(drag->transform()->position().x, 0, 1e-5f);
    ctrl->gameState = EGameState::Game;  // the same press resumes
    FingerTo({2, 1, 0});
    EXPECT_NEAR(drag->transform()->position().x, 2, 1e-3f);
    FingerUp();

    // Placed at x = 5, away from the first object, which now stands near (2, 1), so the press hits
    // this one alone. The wide edges make sure that only the Menu state can hold it still.
    auto* horizontal = Prop<DragObject>({5, 0, 0});
    horizontal->edgeLeftX = -10;
    horizontal->edgeRightX = 10;
    ctrl->gameState = EGameState::Menu;
    FingerDown({5, 0, 0});
    FingerTo({7, 0, 0});
    EXPECT_NEAR(horizontal->transform()->position().x, 5, 1e-5f);
}

TEST_F(PropsTest, ClosedAdvancedDragNeverMovesAgain) {
    auto* drag = Prop<DragObjectAdvance>({0, 0, 0});
    drag->Close();
    FingerDown({0, 0, 0});
    FingerTo({2, 2, 0});
    FingerUp();
    // A second press shows that Close is not undone by letting go.
    FingerDown({0, 0, 0});
    FingerTo({-2, 1, 0});
    EXPECT_EQ(drag->transform()->position(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(drag->closed);
}

TEST_F(PropsTest, BalloonPopsOnceAndIsGoneAfterAShortWhile) {
    Load("LevelTest/Props");
    auto* balloon = Find<Balloon>("Props/Balloon");
    auto* rec = Find<Recorder>("Props");
    ASSERT_TRUE(balloon && rec);
    // Lets the loaded components start before the balloon is popped.
    Frames(1);
    balloon->explode();
    balloon->explode();
    // Only the log line repeats. The wired event and the sound are held to one, so the second call
    // must stop right after logging.
    EXPECT_EQ(CountLog("explode"), 2) << "the second call still logs";
    EXPECT_EQ(rec->calls.size(), 1u);
    EXPECT_EQ(Playing("balloon"), 1);
    EXPECT_EQ(balloon->GetComponent<ConstantForce2D>()->force, (Vec2{0, 0}));
    EXPECT_FALSE(balloon->GetComponent<CircleCollider2D>()->enabled());
    Frames(1);
    EXPECT_EQ(balloon->GetComponent<Animator>()->currentState(), "Pop");
    // About 0.23 s after the pop the balloon is still there; 0.2 s later it is gone. Its removal
    // has to fall between these two checks.
    Seconds(0.2f);
    EXPECT_NE(world().FindByPath("Props/Balloon"), nullptr);
    Seconds(0.2f);
    EXPECT_EQ(world().FindByPath("Props/Balloon"), nullptr);
}

TEST_F(PropsTest, BrokenBrickLaunchesItsPiecesAndLeavesThem) {
    Load("LevelTest/Props");
    Frames(1);
    auto* brick = Find<BrokenBrick>("Props/Wall/Brick");
    ASSERT_TRUE(brick);
    // Held by Ref, not by raw pointer, because the last check asks whether the piece is gone, and
    // a Ref then gives null.
    Ref<BrickPiece> p0 = brick->priceList.at(0), p1 = brick->priceList.at(1);
    Vec3 at0 = p0->transform()->position();
    brick->Broken();
    EXPECT_EQ(p0->m_rigidbody2D->velocity(), (Vec2{-3, 12}));
    EXPECT_EQ(p1->m_rigidbody2D->velocity(), (Vec2{3, 12}));
    EXPECT_TRUE(p0->gameObject()->activeInHierarchy());
    // Moved to the scene root, so the pieces outlive the brick, which is gone one frame later.
    EXPECT_EQ(p0->transform()->parent(), nullptr);
    EXPECT_EQ(p0->transform()->position(), at0) << "keeps its world place";
    Frames(1);
    EXPECT_EQ(world().FindByPath("Props/Wall/Brick"), nullptr);
    ASSERT_TRUE(p0.Get() && p1.Get());
    Seconds(0.5f);
    // At 3 units a second to the left, half a second takes the piece about 1.5 away from its
    // start.
    EXPECT_LT(p0->transform()->position().x, at0.x) << "flies up-left";
    p0->DestoryPiece();
    Frames(1);
    EXPECT_FALSE(p0.Get());
}

// There are launch speeds for four pieces. Any beyond that are not launched and stay hidden
// children of the brick, and the log names the count.
TEST_F(PropsTest, BrickWithSixPiecesLaunchesFourAndLogsTheFault) {
    GameObject* brickGo = world().CreateObject("Brick");
    auto* brick = brickGo->AddComponent<BrokenBrick>();
    std::vector<BrickPiece*> pieces;
    for (int i = 0; i < 6; ++i) {
        GameObject* go = world().CreateObject("Piece" + std::to_string(i), brickGo->transform());
        // Hidden before the first frame, so that activeSelf shows later which pieces were
        // launched.
        go->SetActive(false);
        auto* piece = go->AddComponent<BrickPiece>();
        piece->m_rigidbody2D = go->AddComponent<Rigidbody2D>();
        brick->priceList.push_back(piece);
        pieces.push_back(piece);
    }
    Frames(1);
    brick->Broken();
    // In list order: the first pair flies up at 12 and the second at 8, in each pair the left one
    // first.
    const Vec2 expected[] = {{-3, 12}, {3, 12}, {-3, 8}, {3, 8}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pieces[size_t(i)]->m_rigidbody2D->velocity(), expected[i]) << i;
        EXPECT_TRUE(pieces[size_t(i)]->gameObject()->activeSelf()) << i;
    }
    for (int i = 4; i < 6; ++i) {
        EXPECT_FALSE(pieces[size_t(i)]->gameObject()->activeSelf()) << i;
        EXPECT_EQ(pieces[size_t(i)]->transform()->parent(), brickGo->transform()) << i;
    }
    EXPECT_EQ(CountLog("6 brick pieces"), 1);
}

TEST_F(PropsTest, PieceWithoutRigidBodyIsShownAndLogged) {
    GameObject* go = world().CreateObject("Loose");
    go->SetActive(false);
    auto* piece = go->AddComponent<BrickPiece>();
    // Called without a frame before it, on a piece that has never been active. The missing body
    // must not stop it from being shown.
    piece->ShowPiece(1, 1);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(CountLog("without rigid body"), 1);
}

TEST_F(PropsTest, ReplaySwitchHidesTheObjectFromTheThresholdOn) {
    auto* panel = world().CreateObject("PlayPanel")->AddComponent<PlayPanel>();
    ctrl->playPanel = panel;
    // With a threshold of 2, the counts 0 and 1 leave the target visible while 2 and 3 hide it.
    // Each pass makes its own target and switch; those of earlier passes stay in the world but
    // hold other targets.
    for (int replays : {0, 1, 2, 3}) {
        SCOPED_TRACE(replays);
        panel->replayCount = replays;
        GameObject* target = world().CreateObject("Target");
        auto* sw = world().CreateObject("Switch")->AddComponent<ReplayInActive>();
        sw->triggerReplayCount = 2;
        sw->targetObj = target;
        // The references and the threshold are filled in before this frame, in which the switch
        // decides.
        Frames(1);
        EXPECT_EQ(target->activeSelf(), replays < 2);
    }
}

TEST_F(PropsTest, GiftDisplayFollowsTheLevelsGift) {
    ctrl->curLevelTemplateName = "L_Gift";
    for (bool received : {false, true}) {
        SCOPED_TRACE(received);
        // Stored under the same name as curLevelTemplateName, since the display asks about the
        // current level. 1 stands for received: then the gift is hidden and the other object
        // shown.
        ctrl->SetLevelGift("L_Gift", received ? 1 : 0);
        GameObject* gift = world().CreateObject("Gift");
        GameObject* other = world().CreateObject("Other");
        gift->SetActive(received);  // the opposite of what it should end as
        other->SetActive(!received);
        auto* show = world().CreateObject("Show")->AddComponent<IsShowGift>();
        show->giftObj = gift;
        show->otherObj = other;
        Frames(1);
        EXPECT_EQ(gift->activeSelf(), !received);
        EXPECT_EQ(other->activeSelf(), received);
    }
}

TEST_F(PropsTest, WiredSwitchesFlipAndSetAndIgnoreAnUnsetObject) {
    GameObject* target = world().CreateObject("Target");
    auto* flip = world().CreateObject("Flip")->AddComponent<SetContraryActive>();
    auto* set = world().CreateObject("Set")->AddComponent<NewBehaviourScript>();
    // Neither component has its object yet, so these two calls must pass without touching
    // anything.
    flip->ContraryActive();  // unset: nothing
    set->SetActive(false);
    flip->targetObj = target;
    set->obj = target;
    flip->ContraryActive();
    EXPECT_FALSE(target->activeSelf());
    flip->ContraryActive();
    EXPECT_TRUE(target->activeSelf());
    set->SetActive(false);
    EXPECT_FALSE(target->activeSelf());
    // A repeat, to show the difference: ContraryActive toggles, while SetActive assigns and so
    // stays off.
    set->SetActive(false);
    EXPECT_FALSE(target->activeSelf());
}

TEST_F(PropsTest, LineFollowsBothEndsAndHoldsWhenOneIsGone) {
    GameObject* a = world().CreateObject("A");
    // B is a child of A, so moving A moves both ends of the line.
    GameObject* b = world().CreateObject("B", a->transform());
    a->transform()->SetPosition({1, 2, 0});
    b->transform()->SetLocalPosition({3, 0, 0});
    auto* line = world().CreateObject("Line")->AddComponent<Line>();
    line->sceneObject1 = a;
    line->sceneObject2 = b;
    line->mMaterial = Color{1, 0, 0, 1};
    Frames(1);
    // Read after the first frame, by which time the component has its renderer.
    LineRenderer* lr = line->line.Get();
    ASSERT_NE(lr, nullptr);
    EXPECT_FLOAT_EQ(lr->width, 0.05f);
    EXPECT_EQ(lr->color, (Color{1, 0, 0, 1}));
    ASSERT_EQ(lr->positionCount(), 2);
    // B keeps its local offset, so the ends must now be (0, 0, 0) and (3, 0, 0).
    a->transform()->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(lr->positions[0], (Vec3{0, 0, 0}));
    EXPECT_EQ(lr->positions[1], (Vec3{3, 0, 0})) << "world position of a child end";
    world().Destroy(b);
    Frames(1);
    // A still exists and moves, so a line that kept following it would show (5, 5, 0) as its first
    // point.
    a->transform()->SetPosition({5, 5, 0});
    Frames(1);
    EXPECT_EQ(lr->positions[0], (Vec3{0, 0, 0})) << "unchanged once an end is gone";
}

}  // namespace
}  // namespace loo::test
