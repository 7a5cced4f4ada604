/*
 * Simulates ads that load after a delay, run a countdown and report events. An Ad keeps its own
 * state, while AdNetwork holds the single full-screen ad and its countdown. Load schedules
 * FinishLoad on the Timeline, Show hands the ad to the network, Advance runs the time down into
 * Complete, and CloseShown ends the showing. Events are posted to the NativeQueue, so code that
 * raises one must already have updated the state a listener may look at.
 */
#include "engine/native/AdNetwork.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/native/NativeQueue.h"
#include "engine/native/Timeline.h"

namespace loo {

namespace {
const char* KindName(AdKind k) {
    switch (k) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::RewardVideo:
            return "reward video";
        case AdKind::Banner:
            return "banner";
    }
    return "?";
}
}  // namespace

const char* AdEventName(AdEvent e) {
    switch (e) {
        case AdEvent::Loaded:
            return "Loaded";
        case AdEvent::Shown:
            return "Shown";
        case AdEvent::Exposured:
            return "Exposured";
        case AdEvent::Clicked:
            return "Clicked";
        case AdEvent::VideoCompleted:
            return "VideoCompleted";
        case AdEvent::Rewarded:
            return "Rewarded";
        case AdEvent::Closed:
            return "Closed";
        case AdEvent::Error:
            return "Error";
    }
    return "?";
}

// ---- Ad ---------------------------------------------------------------------------

Ad::Ad(AdNetwork& net, AdKind kind, std::string placement, AdListener listener)
    : m_net(net),
      m_netAlive(net.m_alive),
      m_kind(kind),
      m_placement(std::move(placement)),
      m_listener(std::move(listener)) {}

// The network test comes first because m_net is a plain reference that dangles once the network is
// gone. shared_from_this needs a shared_ptr owner, which the Create functions provide.
void Ad::Emit(AdEvent e, std::string message) {
    if (NetworkGone() || !m_listener) return;
    // The event holds the ad: it arrives even if the game drops the ad meanwhile.
    auto self = shared_from_this();
    m_net.m_queue.Post([self, e, message = std::move(message)] { self->m_listener(e, message); });
}

// Idle, Loaded and Shown ads may load. Reloading a Loaded ad gives up its fill: it returns to
// Loading and may end Idle.
void Ad::Load() {
    if (NetworkGone()) return;
    if (m_state == State::Showing) {
        Emit(AdEvent::Error, "the ad is on screen");
        return;
    }
    if (m_state == State::Loading) return;  // one answer per load
    m_state = State::Loading;
    std::weak_ptr<Ad> weak = weak_from_this();
    m_loadTimer = m_net.m_timeline.Schedule(m_net.m_settings.latency, [weak] {
        // A dropped ad never answers: the game replaced it with a newer one.
        if (auto ad = weak.lock()) ad->FinishLoad();
    });
}

void Ad::FinishLoad() {
    if (NetworkGone() || m_state != State::Loading) return;
    // Fill is decided when the latency ends, so a change to the settings during the wait still
    // counts, unlike the latency itself, which was read in Load.
    if (!m_net.FindsFill()) {
        m_state = State::Idle;
        Log::Info("ads: {} {} found no fill", KindName(m_kind), m_placement);
        Emit(AdEvent::Error, "no fill");
        return;
    }
    m_state = State::Loaded;
    Emit(AdEvent::Loaded);
    if (m_kind == AdKind::Banner) Show();  // banners show themselves once loaded
}

// A refused Show leaves the state alone: an ad turned away because another is up stays Loaded and
// can be shown later without a new load.
bool Ad::Show() {
    if (NetworkGone()) return false;
    if (m_state != State::Loaded) {
        Emit(AdEvent::Error, "no ad loaded");
        return false;
    }
    // Banners bypass m_onScreen, so one can be up together with a full-screen ad. They report
    // Exposured but not Shown, and have no countdown.
    if (m_kind == AdKind::Banner) {
        m_state = State::Showing;
        m_net.m_banner = weak_from_this();
        m_net.m_bannerVisible = true;
        Emit(AdEvent::Exposured);
        return true;
    }
    if (m_net.m_onScreen) {
        Emit(AdEvent::Error, "another ad is on screen");
        return false;
    }
    m_state = State::Showing;
    // This shared reference keeps the ad alive until CloseShown, even if the game drops its own.
    m_net.m_onScreen = shared_from_this();
    // Must be cleared for each showing: a true value left by the previous ad would make Advance
    // and Complete return at once.
    m_net.m_completed = false;
    m_net.m_remaining =
        m_kind == AdKind::RewardVideo ? m_net.m_settings.rewardSeconds : m_net.m_settings.interstitialSeconds;
    m_net.m_total = m_net.m_remaining;
    Log::Info("ads: showing {} {} for {} s", KindName(m_kind), m_placement, m_net.m_remaining);
    Emit(AdEvent::Shown);
    Emit(AdEvent::Exposured);
    // With no countdown the ad completes here, after Shown and Exposured, so the completion events
    // follow them.
    if (m_net.m_remaining <= 0) m_net.Complete();
    return true;
}

// Acts on banners only; full-screen ads end through AdNetwork::CloseShown.
void Ad::Close() {
    if (NetworkGone() || m_kind != AdKind::Banner || m_state != State::Showing) return;
    m_state = State::Shown;
    // A newer banner may have taken over m_banner while this one was still Showing. Closing the
    // older one must not hide the newer.
    if (m_net.m_banner.lock().get() == this) m_net.m_bannerVisible = false;
    Emit(AdEvent::Closed);
}

// ---- AdNetwork ----------------------------------------------------------------------

AdNetwork::AdNetwork(const AdSettings& settings, NativeQueue& queue, Timeline& timeline)
    : m_settings(settings), m_queue(queue), m_timeline(timeline) {}

// m_alive is declared last and so destroyed first. Ads the game still holds then see NetworkGone
// and return early instead of using m_net.
AdNetwork::~AdNetwork() = default;

// Uses new because make_shared cannot reach Ad's private constructor, which is open to this class
// as a friend.
std::shared_ptr<Ad> AdNetwork::CreateInterstitial(const std::string& placement, AdListener listener) {
    return std::shared_ptr<Ad>(new Ad(*this, AdKind::Interstitial, placement, std::move(listener)));
}

std::shared_ptr<Ad> AdNetwork::CreateRewardVideo(const std::string& placement, AdListener listener) {
    return std::shared_ptr<Ad>(new Ad(*this, AdKind::RewardVideo, placement, std::move(listener)));
}

std::shared_ptr<Ad> AdNetwork::CreateBanner(const std::string& placement, int width, int height,
                                            AdListener listener) {
    (void)width, (void)height;  // the house banner fits any size
    return std::shared_ptr<Ad>(new Ad(*this, AdKind::Banner, placement, std::move(listener)));
}

std::optional<AdNetwork::Screen> AdNetwork::OnScreen() const {
    if (!m_onScreen) return std::nullopt;
    return Screen{m_onScreen->kind(), m_settings.houseAdTitle, m_remaining, m_total, m_completed};
}

// The flag alone is not enough: the game can drop a banner without calling Close, which leaves the
// flag true but the weak pointer expired.
bool AdNetwork::BannerVisible() const {
    return m_bannerVisible && !m_banner.expired();
}

// At 0 or below and at 1 or above the answer is certain, and no random value is drawn.
bool AdNetwork::FindsFill() const {
    if (m_settings.fill <= 0) return false;
    if (m_settings.fill >= 1) return true;
    return Random::Value() < m_settings.fill;
}

// Reached from Show, Advance and Watch; the m_completed test limits the reward to one per showing.
// A plain interstitial completes without an event, and the ad stays up until it is closed.
void AdNetwork::Complete() {
    if (!m_onScreen || m_completed) return;
    m_completed = true;
    m_remaining = 0;
    bool video = m_onScreen->kind() == AdKind::RewardVideo || m_onScreen->fullScreenVideo();
    if (video) m_onScreen->Emit(AdEvent::VideoCompleted);
    if (m_onScreen->kind() == AdKind::RewardVideo) m_onScreen->Emit(AdEvent::Rewarded);
}

void AdNetwork::Advance(double dt) {
    if (!m_onScreen || m_completed) return;
    m_remaining -= float(dt);
    if (m_remaining <= 0) Complete();
}

// If the countdown has already ended, Complete does nothing and this just closes the ad. Otherwise
// the completion events are raised before Closed.
bool AdNetwork::Watch() {
    if (!m_onScreen) return false;
    Complete();
    return CloseShown();
}

bool AdNetwork::CloseShown() {
    if (!m_onScreen) return false;
    // Empties m_onScreen before Closed is raised, so a listener can show the next ad, while the
    // local pointer keeps this one alive to the end.
    auto ad = std::move(m_onScreen);
    m_onScreen.reset();
    ad->m_state = Ad::State::Shown;
    if (ad->kind() == AdKind::RewardVideo && !m_completed)
        Log::Info("ads: reward video closed early, no reward");
    // Closed is raised with or without a reward, so a listener should pay on Rewarded, not on
    // this.
    ad->Emit(AdEvent::Closed);
    return true;
}

// Neither closes the ad nor stops its countdown.
bool AdNetwork::Click() {
    if (!m_onScreen) return false;
    m_onScreen->Emit(AdEvent::Clicked);
    if (!m_settings.houseAdUrl.empty()) Device::OpenURL(m_settings.houseAdUrl);
    return true;
}

// An empty result means success; a known action fails only when no full-screen ad is up.
std::string AdNetwork::Act(const std::string& action) {
    bool done = false;
    if (action == "watch")
        done = Watch();
    else if (action == "close")
        done = CloseShown();
    else if (action == "click")
        done = Click();
    else
        return "unknown ad action \"" + action + "\" (watch, close, click)";
    return done ? std::string() : std::string("no ad on screen");
}

}  // namespace loo
