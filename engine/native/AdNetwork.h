#pragma once
// Stand-in for the phone's ad network SDK: interstitial, reward-video and banner
// objects with listener events. A load answers after the configured latency,
// filled with the configured chance; a shown ad is a full-screen house ad with a
// countdown and a close button. Every listener call goes through the native queue.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/native/NativeSettings.h"

namespace loo {

class NativeQueue;
class Timeline;

enum class AdKind { Interstitial, RewardVideo, Banner };
enum class AdEvent { Loaded, Shown, Exposured, Clicked, VideoCompleted, Rewarded, Closed, Error };
const char* AdEventName(AdEvent e);

using AdListener = std::function<void(AdEvent, const std::string& message)>;

class AdNetwork;

class Ad : public std::enable_shared_from_this<Ad> {
public:
    enum class State { Idle, Loading, Loaded, Showing, Shown };

    AdKind kind() const { return m_kind; }
    const std::string& placement() const { return m_placement; }
    State state() const { return m_state; }
    bool IsLoaded() const { return m_state == State::Loaded; }

    void SetVideoMuted(bool muted) { m_muted = muted; }
    bool videoMuted() const { return m_muted; }
    // Interstitials only: show as a full-screen video rather than a picture.
    void SetFullScreenVideo(bool on) { m_fullScreenVideo = on; }
    bool fullScreenVideo() const { return m_fullScreenVideo; }

    // Answers Loaded or Error after the latency. A banner shows itself once loaded.
    void Load();
    // Puts a loaded ad on screen (Shown, Exposured). Not loaded, or another
    // full-screen ad up: an Error event and false.
    bool Show();
    // Banner: takes it off screen (Closed).
    void Close();

private:
    friend class AdNetwork;
    Ad(AdNetwork& net, AdKind kind, std::string placement, AdListener listener);
    void Emit(AdEvent e, std::string message = {});
    void FinishLoad();
    bool NetworkGone() const { return m_netAlive.expired(); }

    AdNetwork& m_net;
    std::weak_ptr<bool> m_netAlive;  // the game may keep an ad longer than the network lives
    AdKind m_kind;
    std::string m_placement;
    AdListener m_listener;
    State m_state = State::Idle;
    bool m_muted = false;
    bool m_fullScreenVideo = false;
    uint64_t m_loadTimer = 0;
};

class AdNetwork {
public:
    // What is on screen, for the drawing, the pointer and the driver.
    struct Screen {
        AdKind kind;
        std::string title;
        float remaining;  // countdown seconds; 0 when done
        float total;      // the countdown's length
        bool completed;   // a reward video watched to the end
    };

    AdNetwork(const AdSettings& settings, NativeQueue& queue, Timeline& timeline);
    ~AdNetwork();

    std::shared_ptr<Ad> CreateInterstitial(const std::string& placement, AdListener listener);
    std::shared_ptr<Ad> CreateRewardVideo(const std::string& placement, AdListener listener);
    std::shared_ptr<Ad> CreateBanner(const std::string& placement, int width, int height,
                                     AdListener listener);

    bool IsShowing() const { return m_onScreen != nullptr; }
    std::optional<Screen> OnScreen() const;
    bool BannerVisible() const;

    // The player's actions on the ad on screen. Watch: let the countdown run out
    // and close. Close: the close button (a reward video closed early pays nothing).
    // Click: the ad itself.
    bool Watch();
    bool CloseShown();
    bool Click();
    // The driver's `ad` command: "watch", "close" or "click". Error text, or empty.
    std::string Act(const std::string& action);

    // The countdown of the ad on screen (unscaled frame time).
    void Advance(double dt);

    AdSettings& settings() { return m_settings; }

private:
    friend class Ad;
    bool FindsFill() const;
    void Complete();

    AdSettings m_settings;
    NativeQueue& m_queue;
    Timeline& m_timeline;
    std::shared_ptr<Ad> m_onScreen;  // keeps a shown ad alive until it closes
    std::weak_ptr<Ad> m_banner;
    bool m_bannerVisible = false;
    float m_remaining = 0;
    float m_total = 0;
    bool m_completed = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace loo
