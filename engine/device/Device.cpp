/*
 * Answers questions about the device and carries out small requests to it: language from locale
 * text, opening addresses, toasts, quitting, frame rate, screen saver and clipboard. The settings
 * and handlers sit in one shared DeviceState reached through S(), which Reset puts back to its
 * defaults. SDL calls depend on whether its video system is up at that moment, so much of this
 * also works headless. Installed handlers receive addresses, toasts and quit requests; without
 * them an address goes to the desktop and a toast to the log. Nothing here locks the state, so
 * calls from several threads need ordering outside.
 */
#include "engine/device/Device.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"

namespace loo {

namespace {

// An empty function means no handler is installed, and callers test for that before the call.
struct DeviceState {
    std::string languageOverride;
    bool offline = false;
    std::function<bool(const std::string&)> opener;
    std::string lastUrl;
    std::function<void(const std::string&)> toastHandler;
    std::optional<std::string> lastToast;
    bool quit = false;
    std::function<void()> quitHandler;
    int targetFrameRate = -1;
    bool keepScreenOn = false;
    std::string clipboard;  // used while there is no video system
};

// Built on first use, so it does not depend on the order in which statics of other sources are
// initialised.
DeviceState& S() {
    static DeviceState s;
    return s;
}

std::string Lower(std::string s) {
    // The cast matters: tolower on a negative char is undefined, and bytes of UTF-8 text can be
    // negative.
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "zh_CN.UTF-8@x" → {"zh", "", "cn"}; "zh-Hant-TW" → {"zh", "hant", "tw"}.
struct LocaleParts {
    std::string lang, script, region;
};
// Cuts off encoding and modifier, then sorts the pieces by position and length: the first is the
// language, a four-letter one before any region is the script, the next other one is the region,
// and further pieces are dropped.
LocaleParts Split(const std::string& locale) {
    std::string s = locale.substr(0, locale.find_first_of(".@"));
    LocaleParts p;
    size_t i = 0;
    int part = 0;
    // The `<=` lets an empty string still yield one empty piece. For "en_US", i goes 0, 3, 6 and
    // the loop ends because 6 is past the size of 5.
    while (i <= s.size()) {
        size_t j = s.find_first_of("_-", i);
        if (j == std::string::npos) j = s.size();
        std::string t = Lower(s.substr(i, j - i));
        if (part == 0)
            p.lang = t;
        else if (t.size() == 4 && p.script.empty() && p.region.empty())
            p.script = t;
        else if (p.region.empty())
            p.region = t;
        ++part;
        i = j + 1;
    }
    return p;
}

// The first variable that is set and not empty wins, in the POSIX order of precedence for
// messages.
std::string LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return v;
    }
    return {};
}

std::string CurrentLocale() {
    return S().languageOverride.empty() ? LocaleFromEnvironment() : S().languageOverride;
}

// Asked anew each time, since the video system can be started or shut down between calls.
bool VideoUp() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool DesktopOpen(const std::string& url) {
    const char* driver = VideoUp() ? SDL_GetCurrentVideoDriver() : nullptr;
    std::string d = driver ? driver : "";
    // "dummy" and "offscreen" are SDL video drivers without a visible desktop, so they are treated
    // like having no video.
    if (d.empty() || d == "dummy" || d == "offscreen") {
        Log::Info("device: no desktop to open {} (headless)", url);
        return false;
    }
    // SDL starts the desktop's opener directly, with the address as one argument.
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warn("device: could not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace

// Drops the installed handlers too, so they must be set again afterwards.
void Device::Reset() {
    S() = DeviceState{};
}

void Device::SetLanguageOverride(std::string tag) {
    S().languageOverride = std::move(tag);
}

SystemLanguage Device::LanguageFromLocale(const std::string& locale) {
    LocaleParts p = Split(locale);
    // Chinese is settled before the table because script and region decide the result:
    // "zh_TW.UTF-8" gives ChineseTraditional, "zh_SG" ChineseSimplified, and a bare "zh" just
    // Chinese.
    if (p.lang == "zh") {
        if (p.script == "hant" || p.region == "tw" || p.region == "hk" || p.region == "mo")
            return SystemLanguage::ChineseTraditional;
        if (p.script == "hans" || p.region == "cn" || p.region == "sg")
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    // Several codes may share a language, including the older "iw" and "in" beside "he" and "id".
    // Codes must be lower case, as Split delivers them.
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},         {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},         {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},      {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},       {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},        {"iw", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},     {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},    {"in", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},       {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},    {"no", SystemLanguage::Norwegian},
        {"nb", SystemLanguage::Norwegian},     {"nn", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
        {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},       {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},          {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},     {"vi", SystemLanguage::Vietnamese},
    };
    for (auto& [code, lang] : table)
        if (p.lang == code) return lang;
    return SystemLanguage::Unknown;  // "C", "POSIX", empty, anything else
}

SystemLanguage Device::Language() {
    return LanguageFromLocale(CurrentLocale());
}

// Rebuilds a tag in conventional letter case from the lowered parts: "zh_hant_tw" becomes
// "zh-Hant-TW" and "en_US.UTF-8" becomes "en-US". The result is empty when the locale names no
// language.
std::string Device::LanguageTag() {
    LocaleParts p = Split(CurrentLocale());
    if (p.lang.empty() || p.lang == "c" || p.lang == "posix") return {};
    std::string tag = p.lang;
    if (!p.script.empty()) tag += "-" + std::string(1, char(std::toupper(p.script[0]))) + p.script.substr(1);
    if (!p.region.empty()) {
        std::string r = p.region;
        for (auto& c : r) c = char(std::toupper(static_cast<unsigned char>(c)));
        tag += "-" + r;
    }
    return tag;
}

void Device::SetOffline(bool offline) {
    S().offline = offline;
}

NetworkReachability Device::Reachability() {
    // A desktop is taken to be on a network unless told otherwise; probing a host
    // here would make headless runs depend on the machine's network.
    return S().offline ? NetworkReachability::NotReachable : NetworkReachability::ViaLocalArea;
}

// Checks form only and contacts nothing. The scheme is compared without regard to case, and bytes
// above 0x7f pass, so UTF-8 text is allowed.
bool Device::IsOpenableUrl(const std::string& url) {
    if (url.empty() || url.size() > 4096 || url[0] == '-') return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f || c == '\\') return false;  // spaces must be escaped
    size_t colon = url.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = Lower(url.substr(0, colon));
    std::string rest = url.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.rfind("//", 0) != 0) return false;
        size_t host = 2;
        return host < rest.size() && rest[host] != '/' && rest[host] != '?' && rest[host] != '#';
    }
    if (scheme == "mailto") return !rest.empty();
    return false;
}

bool Device::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        // Only the log text is shortened, so a huge address cannot flood the log.
        std::string shown = url.size() > 200 ? url.substr(0, 200) + "…" : url;
        Log::Warn("device: refused to open \"{}\": only http, https and mailto addresses are opened", shown);
        return false;
    }
    // Recorded before the attempt, so LastOpenedUrl also reports an address that passed the check
    // but then failed to open.
    S().lastUrl = url;
    Log::Info("device: open {}", url);
    auto& opener = S().opener;
    return opener ? opener(url) : DesktopOpen(url);
}

void Device::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    S().opener = std::move(opener);
}

// The reference points into the shared state: a later OpenURL or Reset changes what it shows, so
// copy it to keep it.
const std::string& Device::LastOpenedUrl() {
    return S().lastUrl;
}

void Device::ShowToast(const std::string& text) {
    S().lastToast = text;
    // The overlay logs what it shows; without one the log is the only trace.
    if (auto h = S().toastHandler)
        h(text);
    else
        Log::Info("toast: {}", text);
}

void Device::SetToastHandler(std::function<void(const std::string&)> handler) {
    S().toastHandler = std::move(handler);
}

std::optional<std::string> Device::LastToast() {
    return S().lastToast;
}

void Device::ClearLastToast() {
    S().lastToast.reset();
}

// The flag is set before the handler runs, so the handler already sees QuitRequested as true.
// Repeated requests are logged once but call the handler each time.
void Device::RequestQuit() {
    if (!S().quit) Log::Info("device: quit requested");
    S().quit = true;
    if (auto h = S().quitHandler) h();
}

bool Device::QuitRequested() {
    return S().quit;
}

void Device::SetQuitHandler(std::function<void()> handler) {
    S().quitHandler = std::move(handler);
}

void Device::SetTargetFrameRate(int fps) {
    // Zero and negative rates are all stored as -1, so readers have one value to test for no
    // target.
    S().targetFrameRate = fps > 0 ? fps : -1;
}

int Device::TargetFrameRate() {
    return S().targetFrameRate;
}

void Device::SetKeepScreenOn(bool on) {
    S().keepScreenOn = on;
    ApplyScreenSaver();
}

bool Device::KeepScreenOn() {
    return S().keepScreenOn;
}

// Without video the wish is only stored; call this again once video is up to bring SDL in line
// with it.
void Device::ApplyScreenSaver() {
    if (!VideoUp()) return;
    if (S().keepScreenOn)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

// Leaves keepScreenOn as it is, so a later ApplyScreenSaver puts the chosen setting back.
void Device::RestoreScreenSaver() {
    if (VideoUp()) SDL_EnableScreenSaver();
}

void Device::SetClipboardText(const std::string& text) {
    // The own copy is kept even with video up, so the text can still be read here after video
    // shuts down.
    S().clipboard = text;
    if (VideoUp() && SDL_SetClipboardText(text.c_str()) != 0)
        Log::Warn("device: clipboard not available: {}", SDL_GetError());
}

std::string Device::ClipboardText() {
    if (!VideoUp()) return S().clipboard;
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    // SDL allocates the returned text for the caller, so it is copied and then released with SDL's
    // own free.
    SDL_free(t);
    return out;
}

}  // namespace loo
