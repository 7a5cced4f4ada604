// The settings panel's desktop rows: the volume steps and the key a click waits for.
#include <gtest/gtest.h>

#include "engine/app/DesktopSettings.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"
#include "tests/support/TestWorld.h"
#include "ui/DesktopSettingsUI.h"

namespace loo::test {
namespace {

TEST(DesktopSettingsUI, VolumeStepsDownByQuartersAndWrapsToFull) {
    // A value between two quarters drops to the next quarter below, not by a full 0.25: 0.6 gives
    // 0.5 and 0.9 gives 0.75. Zero wraps to 1.
    const std::pair<float, float> steps[] = {{1.0f, 0.75f}, {0.75f, 0.5f}, {0.25f, 0.0f}, {0.0f, 1.0f},
                                             {0.6f, 0.5f}, {0.1f, 0.0f}, {0.9f, 0.75f}};
    for (auto [from, to] : steps) EXPECT_FLOAT_EQ(DesktopSettingsUI::NextVolume(from), to) << from;
}

TEST(DesktopSettingsUI, AKeyButtonTakesTheNextKeyAndEscapeCancels) {
    World world;
    // The settings are shared by the whole process, so they are reset here and again at the end,
    // or the changed Left key would reach later tests.
    DesktopSettings::Current() = DesktopSettings{};
    auto* ui = world.CreateObject("Rows")->AddComponent<DesktopSettingsUI>();
    RunFrames(world, 1);

    ui->OnJumpKey();
    EXPECT_EQ(ui->waitingFor, "Jump");
    // The injected key is picked up during the next frame. Escape ends the wait and Jump keeps its
    // default, Space.
    InputState::For(world).InjectKey("Escape", true);
    RunFrames(world, 1);
    EXPECT_EQ(ui->waitingFor, "");
    EXPECT_EQ(DesktopSettings::Current().keys["Jump"].front(), "Space");

    // Escape is released first, so it is no longer held when the wait for the Left key begins.
    InputState::For(world).InjectKey("Escape", false);
    ui->OnLeftKey();
    InputState::For(world).InjectKey("J", true);
    RunFrames(world, 1);
    EXPECT_EQ(ui->waitingFor, "");
    EXPECT_EQ(DesktopSettings::Current().keys["Left"].front(), "J");
    DesktopSettings::Current() = DesktopSettings{};
}

}  // namespace
}  // namespace loo::test
