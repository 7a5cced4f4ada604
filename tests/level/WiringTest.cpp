// A level wired as the templates write it: a press fires the trigger, the empty
// transform reaches the unit, overloaded operations are told apart by their argument.
#include "actors/UnitMovement.h"
#include "engine/physics/Physics2D.h"
#include "tests/level/LevelFixture.h"

namespace loo::test {
namespace {

class WiringTest : public LevelTest {};

TEST_F(WiringTest, PressFiresTheTriggerAndEmptyTransformMeansTheUnit) {
    MakeGame();
    Load("LevelTest/Wiring");
    Frames(1);
    Physics2D::PointerPress({-4.2f, 0.1f});
    EXPECT_EQ(unit->transform()->position(), (Vec3{2, 3, 0}));
    EXPECT_EQ(Playing("Ding"), 1) << "Play() plays audioName";
    EXPECT_EQ(Playing("Hei"), 1) << "Play(string) plays the stored value";
    Physics2D::PointerPress({0, 0});  // beside it: nothing
    EXPECT_EQ(Playing("Ding"), 1);
}

}  // namespace
}  // namespace loo::test
