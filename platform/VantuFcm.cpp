/*
 * Starts the native anti-addiction SDK and turns its answer codes into toasts, log lines or the
 * end of the game. InitSDK registers a callback that leads to OnFcm, which stores the code and
 * then acts on it. The component stays alive across scene changes, because OnDestroy releases the
 * SDK it started.
 */
#include "platform/VantuFcm.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/native/NativePlatform.h"
#include "ui/MessageBoxUI.h"
#include "ui/UIManager.h"

namespace loo {

void VantuFcm::Bind(TypeBuilder<VantuFcm>& b) {
    b.readonly("initialised", &VantuFcm::initialised).readonly("lastCode", &VantuFcm::lastCode);
}

void VantuFcm::Awake() {
    if (!Peek()) SetInstance(this);
    // Made on first use in the start-up scene, it must outlive the scene change:
    // destroying it releases the SDK.
    World::Current().DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
}

void VantuFcm::InitSDK(const std::string& gameId, const std::string& defaultPw, const std::string& mail,
                       int orientation) {
    Log::Info("初始化 Vantu防沉迷 : {}", gameId);
    if (!NativePlatform::HasCurrent()) {
        Log::Warn("VantuFcm: no native side; the anti-addiction SDK is not started");
        return;
    }
    AntiAddictionParams params{gameId, defaultPw, mail, orientation};
    // The callback goes through a Ref and tests it on arrival, so an answer that finds the
    // component gone is dropped.
    Ref<VantuFcm> self = this;
    NativePlatform::Current().antiAddiction().Init(params, [self](int code, const std::string& msg) {
        if (VantuFcm* f = self.Get()) f->OnFcm(code, msg);
    });
    // Means that Init was called, not that the player passed; the outcome arrives later in
    // lastCode. OnDestroy relies on it to release only what was started.
    m_initialised = true;
}

void VantuFcm::OnFcm(int code, const std::string& msg) {
    Log::Info("防沉迷回调-------");
    Log::Info("code = {},msg = {}", code, msg);
    // Stored before the switch, so codes without a case of their own can still be read through
    // lastCode.
    m_lastCode = code;
    switch (code) {
        case kPassed:
            if (NativePlatform::HasCurrent()) {
                AntiAddictionUser user = NativePlatform::Current().antiAddiction().User();
                Log::Debug("VantuFcm: user {} verified {}", user.id, user.verified);
            }
            break;
        case kYouthOff:
            Device::ShowToast("青少年模式已关闭");
            break;
        case kYouthOn:
            Device::ShowToast("青少年模式已开启");
            break;
        case kNoRecoveryContact:
            Device::ShowToast("游戏未设置找回密码联系方式");
            break;
        case kFailed: {
            MessageBoxUI* box = UIManager::Instance()->GetMessageBoxUI();
            // A failed check ends the game either way: with no box to show, it quits at once
            // instead of letting play go on.
            if (!box) {
                Log::Error("VantuFcm: no message box; the game ends");
                Device::RequestQuit();
                break;
            }
            box->ShowMessageOneBtn(
                "\n\n防沉迷认证失败\n无法进入游戏\n\n", [] { Device::RequestQuit(); }, "确定");
            break;
        }
        default:
            break;
    }
}

void VantuFcm::OnDestroy() {
    if (m_initialised && NativePlatform::HasCurrent()) NativePlatform::Current().antiAddiction().Release();
    if (m_initialised) Log::Info("destroy : 游戏对象被销毁了");
    if (Peek() == this) SetInstance(nullptr);
}

LOO_REGISTER(VantuFcm)

}  // namespace loo
