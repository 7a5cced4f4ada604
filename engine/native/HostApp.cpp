/*
 * Turns the game's requests to its host into Device calls: text goes to the clipboard, and a game
 * id becomes an address that is opened. PlatformPageUrl does the checking and OpenOnVantu opens
 * only what it returns, so the two agree on what is refused.
 */
#include "engine/native/HostApp.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"

namespace loo {

namespace {
// Game ids are decimal on the platform; letters, '-' and '_' are let through for
// test builds. Nothing that could change the address's meaning gets in.
bool IsPlainId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (unsigned char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
              c == '_'))
            return false;
    return true;
}
}  // namespace

void HostApp::Share(const std::string& text) {
    Device::SetClipboardText(text);
    Log::Info("host: shared {} bytes to the clipboard", text.size());
    // An empty shareToast turns the toast off; the text is copied either way.
    if (!m_settings.shareToast.empty()) Device::ShowToast(m_settings.shareToast);
}

std::string HostApp::PlatformPageUrl(const std::string& gameId) const {
    const std::string& pattern = m_settings.platformPage;
    size_t at = pattern.find("{id}");
    if (pattern.empty() || at == std::string::npos || !IsPlainId(gameId)) return {};
    std::string url = pattern;
    // The 4 is the length of "{id}". Only the first one is replaced: "t/{id}" with id 42 gives
    // "t/42".
    url.replace(at, 4, gameId);
    return url;
}

bool HostApp::OpenOnVantu(const std::string& gameId) {
    // Tested here as well so that a missing pattern gets its own log line.
    if (m_settings.platformPage.empty()) {
        Log::Warn("host: no platform page address configured; cannot open game \"{}\"", gameId);
        return false;
    }
    std::string url = PlatformPageUrl(gameId);
    if (url.empty()) {
        Log::Warn("host: refused to open the platform page for game id \"{}\"", gameId);
        return false;
    }
    return Device::OpenURL(url);
}

}  // namespace loo
