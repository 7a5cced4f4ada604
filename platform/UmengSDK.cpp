/*
 * Forwards gameplay reports to the native analytics object, which is looked up anew for each call,
 * so no pointer to it is kept here. Without a current native platform the level reports become log
 * lines, while the player's level, pages and custom events are dropped silently. Starting the SDK
 * is a separate step: Start does it when the ad manager has already started, otherwise
 * StartAnalytics has to be called later.
 */
#include "platform/UmengSDK.h"

#include "engine/core/Log.h"
#include "engine/native/NativePlatform.h"
#include "platform/SDKManager.h"

namespace loo {

namespace {

// Null without a native platform, so callers test the result before using it.
Analytics* Sdk() {
    if (!NativePlatform::HasCurrent()) return nullptr;
    return &NativePlatform::Current().analytics();
}

}  // namespace

void UmengSDK::Bind(TypeBuilder<UmengSDK>& b) {
    b.op("StartLevel", &UmengSDK::StartLevel)
        .op("FinishLevel", &UmengSDK::FinishLevel)
        .op("FailLevel", &UmengSDK::FailLevel)
        .op("PlayerLevel", &UmengSDK::PlayerLevel);
}

// The first instance to wake takes the singleton slot and a later duplicate leaves it alone;
// OnDestroy empties the slot only for its holder.
void UmengSDK::Awake() {
    if (!Peek()) SetInstance(this);
}

void UmengSDK::Start() {
    // Made on first use by the game controller, this adapter may run before the
    // player agreed to the terms: the SDK then keeps its reports until the ad
    // manager starts the adapters after consent.
    SDKManager* ads = SDKManager::Peek();
    if (!ads || !ads->sdkStarted()) {
        Log::Info("UmengSDK: waiting for consent before the analytics SDK starts");
        return;
    }
    StartAnalytics();
}

// The started() test makes a second call do nothing, so Start and a later consent step may both
// come here.
void UmengSDK::StartAnalytics() {
    if (Analytics* a = Sdk(); a && !a->started()) a->Start();
}

void UmengSDK::OnDestroy() {
    if (Peek() == this) SetInstance(nullptr);
}

void UmengSDK::StartLevel(const std::string& levelId) {
    if (Analytics* a = Sdk())
        a->LevelStart(levelId);
    else
        Log::Info("start level :{}", levelId);
}

void UmengSDK::FinishLevel(const std::string& levelId) {
    if (Analytics* a = Sdk())
        a->LevelFinish(levelId);
    else
        Log::Info("finish level :{}", levelId);
}

void UmengSDK::FailLevel(const std::string& levelId) {
    if (Analytics* a = Sdk())
        a->LevelFail(levelId);
    else
        Log::Info("fail level :{}", levelId);
}

void UmengSDK::PlayerLevel(int level) {
    if (Analytics* a = Sdk()) a->SetPlayerLevel(level);
}

void UmengSDK::PageBegin(const std::string& page) {
    if (Analytics* a = Sdk()) a->PageBegin(page);
}

void UmengSDK::PageEnd(const std::string& page) {
    if (Analytics* a = Sdk()) a->PageEnd(page);
}

void UmengSDK::Event(const std::string& eventId) {
    if (Analytics* a = Sdk()) a->Event(eventId);
}

void UmengSDK::Event(const std::string& eventId, const std::string& label) {
    if (Analytics* a = Sdk()) a->Event(eventId, label);
}

void UmengSDK::Event(const std::string& eventId, const std::map<std::string, std::string>& attributes) {
    if (Analytics* a = Sdk()) a->Event(eventId, attributes);
}

LOO_REGISTER(UmengSDK)

}  // namespace loo
