#pragma once
// Stand-in for the platform's anti-addiction SDK: after Init it answers the
// configured code and message, once, after a short delay, through the native queue.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/native/NativeSettings.h"

namespace loo {

class NativeQueue;
class Timeline;

struct AntiAddictionParams {
    std::string gameId;
    std::string defaultPassword;  // a secret: never logged, never kept
    std::string contactMail;
    int orientation = 0;
};

struct AntiAddictionUser {
    std::string id;
    bool verified = false;
};

class AntiAddiction {
public:
    using Listener = std::function<void(int code, const std::string& message)>;

    AntiAddiction(const AntiAddictionSettings& settings, NativeQueue& queue, Timeline& timeline);
    ~AntiAddiction();

    void Init(const AntiAddictionParams& params, Listener listener);
    // Stops the SDK: an answer not yet delivered is dropped.
    void Release();
    bool initialised() const { return m_initialised; }
    bool hasDefaultPassword() const { return m_hasPassword; }
    const std::string& gameId() const { return m_gameId; }
    int orientation() const { return m_orientation; }
    // The player's record once the check has passed (code 100).
    AntiAddictionUser User() const;

    AntiAddictionSettings& settings() { return m_settings; }

private:
    AntiAddictionSettings m_settings;
    NativeQueue& m_queue;
    Timeline& m_timeline;
    bool m_initialised = false;
    bool m_hasPassword = false;
    bool m_passed = false;
    std::string m_gameId;
    int m_orientation = 0;
    uint64_t m_timer = 0;
    uint64_t m_generation = 0;  // bumps on Init and Release, so stale answers are dropped
};

}  // namespace loo
