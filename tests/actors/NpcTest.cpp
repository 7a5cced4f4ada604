// Wandering and chasing NPCs, and the fixed-direction driver.
#include "actors/NPCAnimation.h"
#include "actors/NPCMovement.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "tests/actors/ActorScene.h"

namespace loo::test {
namespace {

// A zone 10 wide and 6 tall standing on the floor around x = 0, a target far
// outside it, and an NPC built the way a level template builds one.
struct NpcScene : ActorScene {
    GameObject* zone = nullptr;
    GameObject* target = nullptr;
    NPCMovement* npc = nullptr;

    explicit NpcScene(bool contrary = false, Vec2 feet = {0, kFloorTop}) {
        if (contrary) Level(true);
        zone = world.CreateObject("Zone");
        // The centre is at y = 0, so the box covers x from -5 to 5 and y from -3 to 3, with its
        // lower edge on the floor.
        zone->transform()->SetPosition({0, kFloorTop + 3, 0});
        auto* box = zone->AddComponent<BoxCollider2D>();
        box->size = {10, 6};
        box->isTrigger = true;
        target = world.CreateObject("Target");
        target->transform()->SetPosition({-20, kFloorTop, 0});
        // Built detached so that Awake does not run while the body, zone and target are still
        // being filled in.
        GameObject* go = world.CreateDetached("Npc");
        go->transform()->SetPosition({feet.x, feet.y, 0});
        auto* rb = go->AddComponent<Rigidbody2D>();
        rb->gravityScale = 12;
        rb->constraints = RigidbodyConstraints2D::FreezeRotation;
        auto* body = go->AddComponent<BoxCollider2D>();
        body->size = {0.7f, 0.9f};
        body->offset = {0, 0.45f};
        body->friction = 0;
        npc = go->AddComponent<NPCMovement>();
        npc->m_MovementZone = box;
        npc->m_Target = target->transform();
        world.Adopt(go);  // Awake reads the zone with the references set, as a template load does
    }
    // Puts the target on the floor, dx away from where the NPC is now. The distance is not kept up
    // as the NPC walks, and the target must land between x = -5 and 5 to be inside the default
    // zone.
    void TargetAt(float dx) {
        Vec3 p = npc->transform()->position();
        target->transform()->SetPosition({p.x + dx, kFloorTop, 0});
    }
};

TEST(Npc, TheZoneIsReadOnceAndSwitchedOff) {
    NpcScene s;
    // No frame has run yet, so the stored bounds and the disabled collider both come from Awake
    // during Adopt.
    EXPECT_FALSE(s.npc->m_MovementZone->enabled());
    EXPECT_NEAR(s.npc->m_Zone.min.x, -5, 1e-4f);
    EXPECT_NEAR(s.npc->m_Zone.max.y, kFloorTop + 6, 1e-4f);
    EXPECT_EQ(s.npc->InitPos, (Vec3{0, kFloorTop, 0}));
    s.Frames(20);
    EXPECT_TRUE(s.npc->m_Idling) << "the target is outside";
}

TEST(Npc, ChasesAPointBesideTheTarget) {
    struct Case {
        float targetDx, side, input, aim;
        bool contrary;
    };
    // The goal lies half a unit from the target on the side given by the sign: 3 + 0.5 = 3.5, and
    // 0.2 - 0.5 = -0.3. Move then limits and scales the input, so 3.5 becomes 8 and -0.3 becomes
    // -2.4. Mirroring happens in Move too, which is why the third row has the same input as the
    // first but the opposite aim speed.
    const Case cases[] = {
        {3, 1, 3.5f, 8, false},           // clamped to full speed right
        {0.2f, -1, -0.3f, -2.4f, false},  // backs off to the left at 0.3 of its speed
        {3, 1, 3.5f, -8, true},           // mirrored like every character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.targetDx << (c.contrary ? " mirrored" : ""));
        NpcScene s(c.contrary);
        s.Frames(1);
        s.npc->m_AimTargetMuti = c.side;
        s.TargetAt(c.targetDx);
        s.npc->m_Idling = false;  // what the next step finds
        EXPECT_NEAR(s.npc->ChaseInput(), c.input, 1e-4f);
        s.Frames(1);
        EXPECT_FALSE(s.npc->m_Idling);
        EXPECT_NEAR(s.npc->m_AimSpeed, c.aim, 1e-4f);
    }
}

TEST(Npc, AStrayHeadsBackToTheMiddleOfItsZone) {
    // Starts 2 units beyond the right edge of the zone. The idle input is the distance back to the
    // middle, 0 - 7 = -7, which Move limits to full speed left.
    NpcScene s(false, {7, kFloorTop});
    s.Frames(1);
    EXPECT_NEAR(s.npc->m_IdleSpeedX, -7, 1e-4f);
    s.Frames(2);
    EXPECT_EQ(s.npc->m_AimSpeed, -8);
    s.FramesUntil([&] { return s.npc->transform()->position().x < 4.9f; }, 100);
    s.Frames(1);
    float back = s.npc->m_IdleSpeedX;
    // While the NPC is outside, the input follows its position. The last value set out there
    // belongs to an x of 5 or more, so it is -5 or lower and still means full speed.
    EXPECT_LE(back, -5) << "full speed until it is back inside";
    s.Frames(10);
    EXPECT_EQ(s.npc->m_IdleSpeedX, back) << "inside the zone it wanders on until the next turn";
    // Ten more frames at 0.16 units each take it at least 1.6 units further left from below 4.9,
    // which ends under 3.5.
    EXPECT_LT(s.npc->transform()->position().x, 3.5f);
}

TEST(Npc, JumpsAndTurnsOnTheSeededGenerator) {
    // Runs one seeded scene and returns five numbers: the first jump time, the first turn time,
    // the jump time pending at the end, the last idle speed and the number of jumps. The seed must
    // be set before the scene is built, because creating the NPC already draws the first two.
    auto draws = [](uint64_t seed) {
        Random::Seed(seed);
        NpcScene s;
        s.npc->m_JumpTimeGap = {0.2f, 0.4f};  // read at creation: these apply from the second draw
        s.npc->m_TurnTimeGap = {0.2f, 0.4f};
        std::vector<float> seen{s.npc->m_NextJumpTime, s.npc->m_NextTurnTime};
        int jumps = 0;
        s.npc->m_OnJump.AddListener(nullptr, "count", [&] { ++jumps; });
        // Both first draws are replaced by 0.1 s, otherwise the first jump would come after 6 s at
        // the earliest and the 4 s run below would see none.
        s.npc->m_NextJumpTime = s.npc->m_NextTurnTime = 0.1f;
        s.Frames(200);
        seen.push_back(s.npc->m_NextJumpTime);
        seen.push_back(s.npc->m_IdleSpeedX);
        seen.push_back(float(jumps));
        return seen;
    };
    std::vector<float> a = draws(11);
    EXPECT_GE(a[0], 6.0f);
    EXPECT_LE(a[0], 20.0f);
    EXPECT_GE(a[4], 5) << "jumps every 0.2 to 0.4 s when on the ground";
    // Exact float comparison works here because each call seeds the generator again and repeats
    // the same steps.
    EXPECT_EQ(a, draws(11));
    EXPECT_NE(a, draws(12));
}

TEST(Npc, StopMoveFreezesItsOwnWork) {
    NpcScene s;
    s.Frames(2);
    s.TargetAt(4);
    s.Frames(2);
    ASSERT_EQ(s.npc->m_AimSpeed, 8);
    s.npc->StopMove();
    EXPECT_FALSE(s.npc->canControl);
    EXPECT_EQ(s.npc->m_AimSpeed, 0);
    EXPECT_EQ(s.npc->m_MoveSpeed, 0);
    s.npc->m_IsGrounded = false;  // only a ground test could set it again
    // Times of 0 are long overdue, so a step that still did its work would jump or turn at once
    // and draw new times.
    s.npc->m_NextJumpTime = 0;
    s.npc->m_NextTurnTime = 0;
    float idle = s.npc->m_IdleSpeedX;
    s.Frames(10);
    EXPECT_FALSE(s.npc->m_IsGrounded);
    EXPECT_EQ(s.npc->m_NextJumpTime, 0) << "no jumps drawn";
    EXPECT_EQ(s.npc->m_IdleSpeedX, idle) << "no turns";
    // StopMove clears the aim speed but leaves the body alone. With the movement no longer writing
    // a velocity and a friction of 0, the body slides on at 8.
    EXPECT_NEAR(ActorScene::Rig(s.npc)->velocity().x, 8, 1e-3f) << "keeps the velocity it had";

    s.npc->BackToInitPos();
    EXPECT_EQ(s.npc->transform()->position(), s.npc->InitPos);
}

TEST(Npc, NpcMovePushesItsDirectionEveryFrame) {
    ActorScene s;
    UnitMovement* u = s.Unit();
    // Turns off the key handling, which leaves the driver as the one source of movement input.
    u->isNpc = true;
    auto* drive = u->gameObject()->AddComponent<NPCMove>();
    drive->moveDirection = -1;
    s.Frames(2);
    EXPECT_EQ(drive->Movement(), u);
    EXPECT_EQ(u->m_AimSpeed, -8);
    drive->StopMove();
    s.Frames(1);
    EXPECT_EQ(u->m_AimSpeed, 0);
}

TEST(Npc, AnimationShowsWalking) {
    NpcScene s;
    GameObject* pic = s.world.CreateObject("Anim", s.npc->transform());
    auto* ani = pic->AddComponent<Animator>();
    std::string err;
    // One state and no transitions are enough, since the test reads the parameter and not the
    // pose.
    auto ctrl = AnimController::Parse(json::parse(R"({"parameters": [{"name": "Moving", "type": "bool"}],
        "states": [{"name": "Idle"}]})"),
                                      &err);
    ASSERT_TRUE(ctrl) << err;
    ani->SetController(std::make_shared<AnimController>(*ctrl));
    pic->AddComponent<NPCAnimation>();
    s.Frames(2);
    EXPECT_FALSE(ani->GetBool("Moving"));
    // Three units away is inside the zone, so the NPC leaves its idling and chases at full speed.
    s.TargetAt(3);
    s.Frames(3);
    EXPECT_TRUE(ani->GetBool("Moving"));
}

}  // namespace
}  // namespace loo::test
