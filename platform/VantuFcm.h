#pragma once
// The distribution platform's anti-addiction SDK: started once by the bootstrap,
// its answers (delivered on the main thread by the native queue) become toasts or,
// for a failed check, a message box that ends the game.
#include <string>

#include "engine/core/Bind.h"
#include "game/core/Singleton.h"

namespace loo {

class VantuFcm : public Singleton<VantuFcm> {
    LOO_COMPONENT(VantuFcm, Behaviour)
public:
    static void Bind(TypeBuilder<VantuFcm>& b);

    static constexpr int kPassed = 100;
    static constexpr int kYouthOff = 1001;
    static constexpr int kYouthOn = 1002;
    static constexpr int kNoRecoveryContact = 1003;
    static constexpr int kFailed = 2005;

    // The default password is passed on to the SDK only: never logged or kept here.
    void InitSDK(const std::string& gameId, const std::string& defaultPw, const std::string& mail,
                 int orientation);
    void OnFcm(int code, const std::string& msg);

    bool initialised() const { return m_initialised; }
    int lastCode() const { return m_lastCode; }

    void Awake() override;
    void OnDestroy() override;

private:
    bool m_initialised = false;
    int m_lastCode = 0;
};

}  // namespace loo
