// The movement's physics step allocates nothing (the ground rays reuse their
// two-slot buffer). Counts every operator new of this test binary.
#include "actors/NPCMovement.h"
#include "tests/actors/ActorScene.h"
#include "tests/support/counting/CountingNew.h"

namespace loo::test {
namespace {

TEST(MovementStep, AllocatesNothing) {
    ActorScene s;
    UnitMovement* u = s.Unit();
    s.Frames(10);
    u->Move(1);
    s.Frames(5);
    ASSERT_TRUE(u->m_IsGrounded);
    auto before = HeapAllocations();
    for (int i = 0; i < 100; ++i) u->FixedUpdate();
    EXPECT_EQ(HeapAllocations() - before, 0u);

    // In the air too (no ground: both rays cast).
    u->Jump();
    s.Frames(8);
    ASSERT_FALSE(u->m_IsGrounded);
    before = HeapAllocations();
    for (int i = 0; i < 100; ++i) u->FixedUpdate();
    EXPECT_EQ(HeapAllocations() - before, 0u);
}

}  // namespace
}  // namespace loo::test
