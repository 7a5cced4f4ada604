/*
 * Checks which colliders a ray reports, in what order and at what distance. The tests build a few
 * shapes and pass rays through Cast, which turns the physics world's hit buffer into name and
 * distance pairs, then ExpectHits compares these with the expected list. Nothing here steps the
 * world, so queries must see colliders as soon as they are made or changed. Distances run to the
 * near face: a unit box centred at x = 3 is hit from the origin at 2.5.
 */
#include <cmath>
#include <limits>

#include "tests/engine/physics/PhysicsScene.h"

namespace loo::test {
namespace {

using Raycasts = PhysicsScene;

struct Hit {
    std::string name;
    float distance;
};

// `capacity` both sizes the buffer and is passed as its limit, so the result never holds more hits
// than that. Only the first n entries are read; the rest of the buffer was not filled by the ray.
std::vector<Hit> Cast(PhysicsWorld2D& p, Vec2 from, Vec2 dir, float dist, int capacity = 8,
                      bool triggers = false, int mask = kDefaultRaycastLayers) {
    std::vector<RaycastHit2D> buf(static_cast<size_t>(capacity));
    int n = p.Raycast(from, dir, dist, buf.data(), capacity, mask, triggers);
    std::vector<Hit> out;
    for (int i = 0; i < n; ++i)
        out.push_back({buf[size_t(i)].collider->gameObject()->name(), buf[size_t(i)].distance});
    return out;
}

void ExpectHits(const std::vector<Hit>& got, const std::vector<Hit>& want, const char* what) {
    // Stops this helper before the loop can index past the shorter list. It returns only from
    // here, so the calling test continues with its next case.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].name, want[i].name) << what << " hit " << i;
        EXPECT_NEAR(got[i].distance, want[i].distance, 1e-4f) << what << " hit " << i;
    }
}

// The ground test of a walking character relies on this: the collider a ray
// starts in is reported first, then what lies beyond it. Box2D alone never
// reports the fixture a ray starts in.
TEST_F(Raycasts, ReportTheColliderTheRayStartsInFirst) {
    Ground(0);
    Box("Unit", {0, 0.515f}, {1, 1}, RigidbodyType2D::Dynamic);
    Circle("Ball", {10, 3}, 0.5f, RigidbodyType2D::Kinematic);
    Box("Wall", {13, 3}, {1, 4});
    struct Case {
        const char* what;
        Vec2 from, dir;
        float dist;
        std::vector<Hit> want;
    } cases[] = {
        {"box: down from inside, ground below", {0, 0.6f}, {0, -1}, 1.0f, {{"Unit", 0}, {"Ground", 0.6f}}},
        {"box: ray ends before the ground", {0, 0.6f}, {0, -1}, 0.5f, {{"Unit", 0}}},
        {"circle: from its centre to the wall", {10, 3}, {1, 0}, 5, {{"Ball", 0}, {"Wall", 2.5f}}},
        {"open air down to the ground", {-3, 2}, {0, -1}, 5, {{"Ground", 2}}},
        {"open air, nothing in reach", {-3, 2}, {0, 1}, 5, {}},
        {"direction is normalised", {-3, 2}, {0, -10}, 5, {{"Ground", 2}}},
    };
    // In the first case the ray starts at y = 0.6 inside the unit, giving distance 0, and meets
    // the floor's top at y = 0 after 0.6. In the circle case the wall's left face is at 12.5, so
    // it lies 2.5 from the ball's centre.
    for (auto& c : cases) ExpectHits(Cast(physics(), c.from, c.dir, c.dist), c.want, c.what);

    RaycastHit2D own;
    // With a single slot the collider around the origin must win over the ground, which is also in
    // reach.
    ASSERT_EQ(physics().Raycast({0, 0.6f}, {0, -1}, 1.0f, &own, 1), 1);
    EXPECT_EQ(own.transform, world.FindByPath("Unit")->transform());
    EXPECT_EQ(own.rigidbody, Body(world.FindByPath("Unit")));
    EXPECT_EQ(own.point, Vec2(0, 0.6f));
    EXPECT_EQ(own.normal, Vec2(0, 1));  // against the ray
}

TEST_F(Raycasts, NearestFirstAndTruncatedToTheBuffer) {
    // Made far to near, so that neither creation nor broad-phase order gives the answer.
    Box("C", {9, 0});
    Box("A", {3, 0});
    Box("B", {6, 0});
    ExpectHits(Cast(physics(), {0, 0}, {1, 0}, 20), {{"A", 2.5f}, {"B", 5.5f}, {"C", 8.5f}}, "all three");
    // A short buffer must keep the nearest hits, not whichever ones were found first.
    ExpectHits(Cast(physics(), {0, 0}, {1, 0}, 20, 2), {{"A", 2.5f}, {"B", 5.5f}}, "two slots");
    // B's near face is at 5.5, beyond the length of 4, so only A is left.
    ExpectHits(Cast(physics(), {0, 0}, {1, 0}, 4), {{"A", 2.5f}}, "distance limits");
    ExpectHits(Cast(physics(), {0, 0}, {1, 0}, std::numeric_limits<float>::infinity()),
               {{"A", 2.5f}, {"B", 5.5f}, {"C", 8.5f}}, "endless ray");
}

TEST_F(Raycasts, TriggerAreasOnlyWhenAsked) {
    Box("Area", {3, 0}, {1, 1}, std::nullopt, true);
    Box("Wall", {6, 0});
    ExpectHits(Cast(physics(), {0, 0}, {1, 0}, 10), {{"Wall", 5.5f}}, "default skips the area");
    ExpectHits(Cast(physics(), {0, 0}, {1, 0}, 10, 8, true), {{"Area", 2.5f}, {"Wall", 5.5f}}, "asked for");
    ExpectHits(Cast(physics(), {3, 0}, {1, 0}, 10), {{"Wall", 2.5f}}, "starting inside an area");
    ExpectHits(Cast(physics(), {3, 0}, {1, 0}, 10, 8, true), {{"Area", 0}, {"Wall", 2.5f}},
               "inside, asked for");
}

TEST_F(Raycasts, LayerMasks) {
    // Layers are set on the collider after the box is built, and the next query must already
    // honour them.
    Box("Near", {3, 0})->GetComponent<BoxCollider2D>()->layer = kIgnoreRaycastLayer;
    Box("Far", {6, 0})->GetComponent<BoxCollider2D>()->layer = 5;
    ExpectHits(Cast(physics(), {0, 0}, {1, 0}, 10), {{"Far", 5.5f}}, "default mask skips Ignore Raycast");
    ExpectHits(Cast(physics(), {0, 0}, {1, 0}, 10, 8, false, kAllLayers), {{"Near", 2.5f}, {"Far", 5.5f}},
               "all");
    // A mask has one bit per layer. Neither box is on layer 0, so this one matches nothing.
    ExpectHits(Cast(physics(), {0, 0}, {1, 0}, 10, 8, false, 1 << 0), {}, "layer 0 only");
}

TEST_F(Raycasts, DegenerateRaysAreGuarded) {
    Box("Box", {0, 0});
    RaycastHit2D hits[2];
    // The origin lies inside the box, yet without a direction not even that collider is reported.
    // A zero length with a valid direction, below, does report it.
    EXPECT_EQ(physics().Raycast({0, 0}, {0, 0}, 5, hits, 2), 0) << "no direction";
    EXPECT_EQ(physics().Raycast({5, 0}, {1, 0}, 0, hits, 2), 0) << "zero length in open air";
    ExpectHits(Cast(physics(), {0, 0}, {1, 0}, 0), {{"Box", 0}}, "zero length inside");
    ExpectHits(Cast(physics(), {0, 0}, {1, 0}, -3), {{"Box", 0}}, "negative length is zero");
    float nan = std::numeric_limits<float>::quiet_NaN();
    // A NaN origin has to give no hits rather than reach the geometry code.
    EXPECT_EQ(physics().Raycast({nan, 0}, {1, 0}, 5, hits, 2), 0) << "no origin";
    EXPECT_EQ(physics().Raycast({-5, 0}, {1, 0}, 10, hits, 0), 0) << "no room";
    EXPECT_EQ(physics().Raycast({-5, 0}, {1, 0}, 10, nullptr, 2), 0) << "no buffer";
}

TEST_F(Raycasts, ChildColliderSitsOnItsParentsBodyAtItsRelativePose) {
    GameObject* parent = world.CreateObject("Parent");
    parent->transform()->SetPosition({0, 5, 0});
    parent->transform()->SetEulerAngles({0, 0, 90});
    auto* rb = parent->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    GameObject* child = world.CreateObject("Child", parent->transform());
    // The parent's quarter turn carries this local (2, 0) to (0, 2) in the world, and the parent's
    // y of 5 makes it (0, 7).
    child->transform()->SetLocalPosition({2, 0, 0});
    child->transform()->SetLocalScale({2, 1, 1});  // along the parent's x, which points up in the world
    child->AddComponent<BoxCollider2D>();

    // World centre (0, 7); 2 high and 1 wide after the turn.
    ExpectHits(Cast(physics(), {-3, 7}, {1, 0}, 10), {{"Child", 2.5f}}, "across");
    // The doubled x scale points up, so the top is at 7 + 1 = 8, which is 2 below the ray's start
    // at 10.
    ExpectHits(Cast(physics(), {0, 10}, {0, -1}, 10), {{"Child", 2}}, "from above");
    EXPECT_EQ(physics().BodyCount(), 1) << "no body of its own";
    // The form without a buffer returns the nearest hit itself; distance and mask are left at
    // their defaults.
    RaycastHit2D hit = physics().Raycast({-3, 7}, {1, 0});
    EXPECT_EQ(hit.rigidbody, rb);
    EXPECT_EQ(hit.transform, parent->transform()) << "a hit names the body's transform";

    // The facade asks the current world.
    EXPECT_EQ(Physics2D::Raycast({-3, 7}, {1, 0}).collider, hit.collider);
}

}  // namespace
}  // namespace loo::test
