#pragma once
// The phone's native side on the desktop: the host class, the ad network, the
// analytics and the anti-addiction SDKs, behind the calls the game makes. Their
// events reach the game through one queue, drained in the frame's input phase.
#include <memory>

#include "engine/native/AdNetwork.h"
#include "engine/native/AdScreen.h"
#include "engine/native/Analytics.h"
#include "engine/native/AntiAddiction.h"
#include "engine/native/HostApp.h"
#include "engine/native/NativeQueue.h"
#include "engine/native/NativeSettings.h"
#include "engine/native/Timeline.h"

namespace loo {

class World;

class NativePlatform {
public:
    explicit NativePlatform(const NativeSettings& settings = {});
    ~NativePlatform();
    NativePlatform(const NativePlatform&) = delete;
    NativePlatform& operator=(const NativePlatform&) = delete;

    // The platform made last and still alive (the app makes one; tests their own).
    static NativePlatform& Current();
    static bool HasCurrent();

    // Runs Update each frame from the world's input phase, on unscaled time, and
    // shows the house ad through the world's renderer. The hook does nothing once
    // this platform is gone.
    void Attach(World& world);
    // Advances the SDKs' delays and countdowns by `dt`, then delivers queued events.
    void Update(double dt);

    NativeQueue& queue() { return m_core->queue; }
    HostApp& host() { return m_core->host; }
    AdNetwork& ads() { return m_core->ads; }
    Analytics& analytics() { return m_core->analytics; }
    AntiAddiction& antiAddiction() { return m_core->antiAddiction; }
    const NativeSettings& settings() const { return m_settings; }

private:
    struct Core {
        explicit Core(const NativeSettings& s);
        void Update(double dt);
        // The queue and timeline first: the SDKs hold references to them.
        NativeQueue queue;
        Timeline timeline;
        HostApp host;
        AdNetwork ads;
        Analytics analytics;
        AntiAddiction antiAddiction;
        AdScreen screen;
        double clock = 0;  // unscaled seconds the platform has run (the ad's animation)
    };
    NativeSettings m_settings;
    std::shared_ptr<Core> m_core;
    NativePlatform* m_prev = nullptr;
};

}  // namespace loo
