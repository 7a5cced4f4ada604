// Winning, losing and celebrating from inside a level.
#include "actors/UnitAnimation.h"
#include "actors/UnitMovement.h"
#include "game/GameCtrl.h"
#include "level/EventResult.h"
#include "level/EventSmall.h"
#include "services/SoundManager.h"
#include "tests/level/LevelFixture.h"

namespace loo::test {
namespace {

constexpr Vec3 kTarget{6.5f, -2.4f, 0};

void ExpectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Both event components sit on the level's own object, so destroying the level takes them along,
// which the release test relies on.
class OutcomeTest : public LevelTest {
protected:
    void SetUp() override {
        MakeGame(kTarget);
        unit->transform()->SetPosition({-6.5f, -3, 0});
        result = level->gameObject()->AddComponent<EventResult>();
        celebration = level->gameObject()->AddComponent<EventSuccessAnimation>();
    }
    EventResult* result = nullptr;
    EventSuccessAnimation* celebration = nullptr;
};

// No frame runs before the first checks: the state must be GameOver at once, while the win reaches
// the unit only after the animation, hence the wait before wins is read.
TEST_F(OutcomeTest, ResultTrueTwiceInOneFrameEndsTheLevelOnce) {
    result->Result(true);
    result->Result(true);
    EXPECT_EQ(ctrl->gameState, EGameState::GameOver);
    EXPECT_EQ(CountLog("you win"), 1);
    EXPECT_EQ(Playing("Hei"), 1);
    Seconds(1);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_TRUE(ctrl->gameResult);
}

// Jump and spin end at 0.2 + 0.5 = 0.7 s. The checks at about 0.65 s and 0.75 s lie on either
// side, and by 1.05 s the last move has ended too.
TEST_F(OutcomeTest, WinLandsRightOfAndAboveTheTargetFacingRight) {
    unit->transform()->SetLocalScale({1, 1, 1});  // facing left
    result->Win();
    EXPECT_EQ(unit->transform()->localScale(), (Vec3{-1, 1, 1}));
    Seconds(0.65f);
    EXPECT_EQ(wins, 0) << "the jump (0.2 s) and the spin (0.5 s) come first";
    Seconds(0.1f);
    EXPECT_EQ(wins, 1) << "declared won as the last move starts";
    Seconds(0.3f);
    // The picture is measured here, not the unit: it ends at (6.5 + 0.25, -2.4 + 0.1, 0) = (6.75,
    // -2.3, 0).
    ExpectNear(unitAnim->transform()->position(), kTarget + Vec3{0.25f, 0.1f, 0}, 1e-4f);
    EXPECT_NEAR(unitAnim->transform()->eulerAngles().z, 0, 1e-2) << "two whole turns";
    EXPECT_EQ(ctrl->gameState, EGameState::GameOver);
}

TEST_F(OutcomeTest, LoseDuringTheWinAnimationChangesNothing) {
    result->Win();
    // In the middle of the spin, before the win is declared. Both ways to lose are tried, and
    // neither may replace the win that is under way.
    Seconds(0.3f);
    result->Lose();
    result->Result(false);
    Seconds(1);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(CountLog("you lose"), 0);
}

TEST_F(OutcomeTest, LoseEndsAtOnceUnlessTheLevelIsOver) {
    for (EGameState s : {EGameState::None, EGameState::Menu, EGameState::Game}) {
        SCOPED_TRACE(EnumName(s));
        // Writing the state back reopens the same game for the next pass; wins and losses are not
        // reset, so each pass compares with its own count from before.
        ctrl->gameState = s;
        int before = losses;
        result->Lose();
        EXPECT_EQ(losses, before + 1);
        EXPECT_EQ(ctrl->gameState, EGameState::GameOver);
        result->Lose();
        EXPECT_EQ(losses, before + 1);
    }
    // Six calls but three lines, one for each state, as the second call of a pass finds the level
    // already over.
    EXPECT_EQ(CountLog("you lose"), 3);
    EXPECT_EQ(Playing("Hei"), 0);
}

TEST_F(OutcomeTest, WinWithoutTheUnitsPictureStillEndsTheLevel) {
    ctrl->curUnitAnimation = nullptr;
    // With no picture to animate, the win is declared within this call, so no time passes before
    // the check.
    result->Win();
    EXPECT_EQ(wins, 1);
    EXPECT_GE(CountLog("curUnitAnimation"), 1);
}

TEST_F(OutcomeTest, ReleasingTheLevelMidAnimationDropsItsWin) {
    result->Win();
    // The win is due at about 0.7 s. The level goes at 0.3 s, and the wait after that runs well
    // past the due time.
    Seconds(0.3f);
    world().Destroy(level->gameObject());  // a replay releases the level
    Seconds(1);
    EXPECT_EQ(wins, 0);
}

TEST_F(OutcomeTest, CelebrationKeepsPlayingAndSettlesOnTheTarget) {
    unit->transform()->SetLocalScale({1, 1, 1});
    celebration->Jump();
    // The end of the hop, one frame late at most: y is about -2.4 + 1 = -1.4.
    Seconds(0.2f + 1.0f / 30);
    EXPECT_NEAR(unit->transform()->position().y, kTarget.y + 1, 0.1f) << "the hop ends 1 above the target";
    Seconds(1.3f);
    ExpectNear(unit->transform()->position(), kTarget, 1e-5f);
    EXPECT_EQ(unit->transform()->localScale(), (Vec3{1, 1, 1})) << "facing unchanged";
    // Unlike Win, the celebration leaves the state alone and reports no result.
    EXPECT_EQ(ctrl->gameState, EGameState::Game);
    EXPECT_EQ(wins + losses, 0);
}

TEST_F(OutcomeTest, GiftAndSounds) {
    GameObject* go = world().CreateObject("Gift");
    go->AddComponent<EventGetGift>()->SetGetGift();
    EXPECT_TRUE(ctrl->getGift);

    auto* audio = go->AddComponent<EventPlayAudio>();
    audio->audioName = "Ding";
    audio->Play();
    audio->Play("Hei");
    EXPECT_EQ(Playing("Ding"), 1);
    EXPECT_EQ(Playing("Hei"), 1);
    // Comes after the two counts, so the loop cannot add to them.
    audio->PlayLoop();
    int looping = 0;
    for (auto& ch : SoundManager::Instance()->audioChannels)
        if (AudioSource* s = ch.Get(); s && s->isPlaying() && s->loop()) ++looping;
    EXPECT_EQ(looping, 1);
}

}  // namespace
}  // namespace loo::test
