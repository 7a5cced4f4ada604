#pragma once
// What the game asks of the device it runs on: language, network, opening
// addresses, toasts, quitting, frame rate and screen sleep, the clipboard.
// Desktop versions of the phone's services; all main-thread only.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Codec.h"

namespace loo {

// The device language, numbered as the game's data expects.
enum class SystemLanguage {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

enum class NetworkReachability { NotReachable = 0, ViaCarrier = 1, ViaLocalArea = 2 };

class Device {
public:
    // Back to the start-up state (the app at start, tests between cases).
    static void Reset();

    // Language: a "--lang" value wins over the desktop locale (LC_ALL, LC_MESSAGES, LANG).
    static void SetLanguageOverride(std::string tag);  // "zh-CN", "en", "fr"…; empty clears
    static SystemLanguage Language();
    static std::string LanguageTag();  // "zh-CN", "en"; "" when nothing is known
    // "zh_CN.UTF-8", "zh-Hant-TW", "en_GB@euro" → the language; unknown → Unknown.
    static SystemLanguage LanguageFromLocale(const std::string& locale);

    // Network: reachable unless the game runs --offline.
    static void SetOffline(bool offline);
    static NetworkReachability Reachability();

    // Opens an http, https or mailto address with the desktop's handler. Anything
    // else is refused with a log line and false.
    static bool OpenURL(const std::string& url);
    static bool IsOpenableUrl(const std::string& url);
    // Replaces the desktop hand-over (headless runs and tests record instead).
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    static const std::string& LastOpenedUrl();

    // A short toast message. The GUI's overlay draws it through the handler.
    static void ShowToast(const std::string& text);
    static void SetToastHandler(std::function<void(const std::string&)> handler);
    static std::optional<std::string> LastToast();  // for the driver's state
    static void ClearLastToast();                   // the overlay calls it when the toast is gone

    // Quitting: the app's loop ends the run when asked.
    static void RequestQuit();
    static bool QuitRequested();
    static void SetQuitHandler(std::function<void()> handler);

    // Frames per second the app paces to; -1 means the display's rate.
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();

    // Screen sleep: true keeps the screen on while the game runs.
    static void SetKeepScreenOn(bool on);
    static bool KeepScreenOn();
    // Applies the sleep setting once the video system is up (the app calls it after
    // creating the window) and gives the screen back to the system at quit.
    static void ApplyScreenSaver();
    static void RestoreScreenSaver();

    // The system clipboard (kept in memory when there is no video system).
    static void SetClipboardText(const std::string& text);
    static std::string ClipboardText();
};

}  // namespace loo

LOO_ENUM(loo::SystemLanguage, {"Afrikaans", 0}, {"Arabic", 1}, {"Basque", 2}, {"Belarusian", 3},
         {"Bulgarian", 4}, {"Catalan", 5}, {"Chinese", 6}, {"Czech", 7}, {"Danish", 8}, {"Dutch", 9},
         {"English", 10}, {"Estonian", 11}, {"Faroese", 12}, {"Finnish", 13}, {"French", 14}, {"German", 15},
         {"Greek", 16}, {"Hebrew", 17}, {"Hungarian", 18}, {"Icelandic", 19}, {"Indonesian", 20},
         {"Italian", 21}, {"Japanese", 22}, {"Korean", 23}, {"Latvian", 24}, {"Lithuanian", 25},
         {"Norwegian", 26}, {"Polish", 27}, {"Portuguese", 28}, {"Romanian", 29}, {"Russian", 30},
         {"SerboCroatian", 31}, {"Slovak", 32}, {"Slovenian", 33}, {"Spanish", 34}, {"Swedish", 35},
         {"Thai", 36}, {"Turkish", 37}, {"Ukrainian", 38}, {"Vietnamese", 39}, {"ChineseSimplified", 40},
         {"ChineseTraditional", 41}, {"Unknown", 42})
LOO_ENUM(loo::NetworkReachability, {"NotReachable", 0}, {"ViaCarrier", 1}, {"ViaLocalArea", 2})
