// The anti-addiction SDK's answers as the player sees them.
#include "engine/core/Log.h"
#include "platform/VantuFcm.h"
#include "tests/platform/PlatformFixture.h"
#include "ui/MessageBoxUI.h"

namespace loo::test {
namespace {

class AntiAddictionAnswers : public PlatformTest {};

TEST_F(AntiAddictionAnswers, YouthModeAndMissingContactBecomeToasts) {
    const std::pair<int, const char*> cases[] = {
        {1001, "青少年模式已关闭"}, {1002, "青少年模式已开启"}, {1003, "游戏未设置找回密码联系方式"}};
    for (auto& [code, toast] : cases) {
        SCOPED_TRACE(code);
        // The toast is kept between rounds, so without this the previous case's text could pass
        // for a new one.
        Device::ClearLastToast();
        platform.antiAddiction().settings().code = code;
        VantuFcm* f = VantuFcm::Instance();
        // The SDK answers later, not inside this call: no toast is present right after it, and one
        // is by 0.6 s. The same component serves all three rounds, so each InitSDK has to ask
        // again and overwrite lastCode().
        f->InitSDK("27351", "1234", "support@loo.example", 0);
        EXPECT_FALSE(Device::LastToast());
        Seconds(0.6f);
        EXPECT_EQ(f->lastCode(), code);
        EXPECT_EQ(Device::LastToast(), std::optional<std::string>(toast));
    }
}

TEST_F(AntiAddictionAnswers, APassedCheckShowsNothingAndTheDefaultPasswordIsNeverLogged) {
    // The capture has to be in place before InitSDK, or a password logged during the call would be
    // missed.
    LogCapture log;
    VantuFcm* f = VantuFcm::Instance();
    // No code is set here, so the platform gives its default answer, 100. The last argument is the
    // orientation and must reach the SDK unchanged.
    f->InitSDK("27351", "8642", "support@loo.example", 1);
    Seconds(0.6f);
    EXPECT_EQ(f->lastCode(), 100);
    EXPECT_FALSE(Device::LastToast());
    EXPECT_EQ(platform.antiAddiction().orientation(), 1);
    EXPECT_FALSE(log.Contains("8642"));
}

TEST_F(AntiAddictionAnswers, AFailedCheckShowsTheOneButtonBoxWhoseButtonQuits) {
    platform.antiAddiction().settings().code = 2005;
    VantuFcm* f = VantuFcm::Instance();
    f->InitSDK("27351", "1234", "support@loo.example", 0);
    Seconds(0.6f);
    ASSERT_EQ(f->lastCode(), 2005);
    EXPECT_FALSE(Device::LastToast());
    // The component opens the box itself when the answer arrives, so the test has to look for it
    // in the world.
    auto* box = world.FindObjectOfType<MessageBoxUI>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->gameObject()->activeInHierarchy());
    EXPECT_EQ(box->contentText->text(), "\n\n防沉迷认证失败\n无法进入游戏\n\n");
    EXPECT_EQ(box->okText->text(), "确定");
    EXPECT_FALSE(box->cancelButton->gameObject()->activeSelf());
    // The player cannot go on: nothing quits until the button, then the game ends.
    EXPECT_FALSE(Device::QuitRequested());
    box->okButton->Click();
    EXPECT_TRUE(Device::QuitRequested());
}

TEST_F(AntiAddictionAnswers, AnAnswerAfterTheComponentIsGoneIsDropped) {
    platform.antiAddiction().settings().code = 1001;
    VantuFcm* f = VantuFcm::Instance();
    f->InitSDK("27351", "1234", "support@loo.example", 0);
    // The component goes while its request is still under way. Code 1001 would normally raise a
    // toast, so the missing toast shows that the late answer was dropped rather than merely
    // silent.
    world.DestroyImmediate(f->gameObject());
    Seconds(0.6f);
    EXPECT_FALSE(Device::LastToast());
    EXPECT_FALSE(platform.antiAddiction().initialised());
}

}  // namespace
}  // namespace loo::test
