/*
 * Keeps one adapter's object tree alive across scene changes and copies its two game ids from the
 * manager's SDK data at start; the other three types are only registered.
 */
#include "platform/PlaceholderAdapters.h"

#include "platform/SDKManager.h"

namespace loo {

void CorvoAdsSDK::Bind(TypeBuilder<CorvoAdsSDK>& b) {
    b.state("androidGameId", &CorvoAdsSDK::androidGameId).state("IOSGameId", &CorvoAdsSDK::IOSGameId);
}

void CorvoAdsSDK::Awake() {
    World::Current().DontDestroyOnLoad(gameObject()->transform()->root()->gameObject());
}

void CorvoAdsSDK::Start() {
    const SDKData& d = SDKManager::Instance()->SdkData();
    androidGameId = d.corvoAdsAndroidGameId;
    IOSGameId = d.corvoAdsIOSGameId;
}

LOO_REGISTER(AdmobSDK)
LOO_REGISTER(TopOnSDK)
LOO_REGISTER(TTSDK)
LOO_REGISTER(CorvoAdsSDK)

}  // namespace loo
