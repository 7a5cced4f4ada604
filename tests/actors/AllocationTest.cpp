// The movement's physics step allocates nothing (the ground rays reuse their
// two-slot buffer). Counts every operator new of this test binary.
#include <atomic>
#include <cstdlib>
#include <new>

#include "actors/NPCMovement.h"
#include "tests/actors/ActorScene.h"

namespace {
std::atomic<long> g_news{0};
}

namespace {
void* Counted(std::size_t n) {
    ++g_news;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

// Every plain form, so that each new meets its own delete (the sanitizer checks).
void* operator new(std::size_t n) {
    return Counted(n);
}
void* operator new[](std::size_t n) {
    return Counted(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++g_news;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    ++g_news;
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace loo::test {
namespace {

TEST(MovementStep, AllocatesNothing) {
    ActorScene s;
    UnitMovement* u = s.Unit();
    s.Frames(10);
    u->Move(1);
    s.Frames(5);
    ASSERT_TRUE(u->m_IsGrounded);
    long before = g_news;
    for (int i = 0; i < 100; ++i) u->FixedUpdate();
    EXPECT_EQ(g_news - before, 0);

    // In the air too (no ground: both rays cast).
    u->Jump();
    s.Frames(8);
    ASSERT_FALSE(u->m_IsGrounded);
    before = g_news;
    for (int i = 0; i < 100; ++i) u->FixedUpdate();
    EXPECT_EQ(g_news - before, 0);
}

}  // namespace
}  // namespace loo::test
