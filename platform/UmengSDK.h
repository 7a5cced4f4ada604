#pragma once
// The analytics adapter: level starts, finishes and failures, the player's level,
// pages and custom events, reported to the native analytics SDK.
#include <map>
#include <string>

#include "engine/core/Bind.h"
#include "game/core/Singleton.h"

namespace loo {

class UmengSDK : public Singleton<UmengSDK> {
    LOO_COMPONENT(UmengSDK, Behaviour)
public:
    static void Bind(TypeBuilder<UmengSDK>& b);

    void StartLevel(const std::string& levelId);
    void FinishLevel(const std::string& levelId);
    void FailLevel(const std::string& levelId);
    void PlayerLevel(int level);
    void PageBegin(const std::string& page);
    void PageEnd(const std::string& page);
    void Event(const std::string& eventId);
    void Event(const std::string& eventId, const std::string& label);
    void Event(const std::string& eventId, const std::map<std::string, std::string>& attributes);

    // Starts the analytics SDK (once the player has agreed to the terms).
    void StartAnalytics();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace loo
