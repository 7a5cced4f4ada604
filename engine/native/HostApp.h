#pragma once
// Stand-in for the phone's host class: the distribution channel, sharing, and
// opening a title's page on the distribution platform.
#include <string>

#include "engine/native/NativeSettings.h"

namespace loo {

class HostApp {
public:
    explicit HostApp(const HostSettings& settings) : m_settings(settings) {}

    // The channel this build reports ("Vantu", "TapTap"…); empty when none is set.
    std::string GetChannel() const { return m_settings.channel; }
    // Copies the text to the clipboard and says so with a toast.
    void Share(const std::string& text);
    // Opens the platform's page of the title through the configured address
    // pattern ("{id}" stands for the game id). False, with a log line, when there
    // is no pattern or the id is not a plain id.
    bool OpenOnVantu(const std::string& gameId);
    // The address OpenOnVantu would open; empty when it would refuse.
    std::string PlatformPageUrl(const std::string& gameId) const;

    HostSettings& settings() { return m_settings; }

private:
    HostSettings m_settings;
};

}  // namespace loo
