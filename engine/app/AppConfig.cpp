/*
 * Builds an AppConfig from a JSON settings file and from command-line options, and holds the
 * process-wide copy behind Get and Set. Text from both sources passes through the same Check and
 * Parse functions, which accept the whole string or throw ConfigError. LoadSettings gives the base
 * values and ApplyOption changes one field at a time, so an option applied later wins. Dates and
 * paths left empty here are filled in when the App is constructed.
 */
#include "engine/app/AppConfig.h"

#include <charconv>
#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace loo {

using json = nlohmann::json;

namespace {

// Set assigns into this one object, so a reference from Get stays valid but shows the new values
// afterwards.
AppConfig& Current() {
    static AppConfig c;
    return c;
}

std::string Quote(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// Also rejects signs and spaces; from_chars alone would accept a leading minus for signed types.
bool AllDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// A whole decimal number in [lo, hi], or nothing.
bool ParseInt(std::string_view s, long long lo, long long hi, long long& out) {
    if (!AllDigits(s)) return false;
    // A value too large for long long sets ec and leaves out untouched, while one merely outside
    // [lo, hi] has already been stored. Callers must therefore use out only on true. Leading zeros
    // are fine: "08" gives 8.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= lo && out <= hi;
}

bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The end check refuses trailing text such as "0.5s". Infinity still passes, so callers need
    // their own range check.
    return ec == std::errc() && p == s.data() + s.size() && out == out;  // no NaN
}

// Names end up in file names, URLs and reports: keep them plain.
bool PlainName(std::string_view s, size_t maxLen) {
    if (s.empty() || s.size() > maxLen) return false;
    for (char ch : s) {
        bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                  ch == '-' || ch == '_' || ch == '.';
        if (!ok) return false;
    }
    return true;
}

std::string CheckLanguage(std::string_view s) {
    // PlainName allows dots, so they are ruled out separately. Only the form is checked, not
    // whether the language exists.
    if (!PlainName(s, 35) || s.find('.') != std::string_view::npos)
        throw ConfigError("--lang: expected a language tag like zh-CN or en, got " + Quote(s));
    return std::string(s);
}

std::string CheckChannel(std::string_view s) {
    if (!PlainName(s, 64))
        throw ConfigError("--channel: expected a plain name like GooglePlay, got " + Quote(s));
    return std::string(s);
}

// A template path under assets/: relative, no way out of the folder.
std::string CheckScene(std::string_view s) {
    // The empty test must come first, as front() and back() need a character. The trailing slash
    // needs its own test: for "a/" the loop ends after "a" and never sees the empty part behind
    // it.
    bool ok = !s.empty() && s.front() != '/' && s.back() != '/';
    for (size_t i = 0; ok && i < s.size();) {
        size_t end = s.find('/', i);
        if (end == std::string_view::npos) end = s.size();
        std::string_view part = s.substr(i, end - i);
        // PlainName refuses empty parts, so "a//b" fails, as does "Scenes/../x" at its second
        // part.
        ok = PlainName(part, 128) && part != "." && part != "..";
        i = end + 1;
    }
    if (!ok) throw ConfigError("--scene: expected a template path like Scenes/Demo, got " + Quote(s));
    return std::string(s);
}

std::string CheckPath(std::string_view option, std::string_view s) {
    if (s.empty()) throw ConfigError(std::string(option) + ": needs a path");
    return std::string(s);
}

// month must be 1..12, as it indexes the table. By the century rule 1900 has 28 days in February,
// while 2000 and 2024 have 29.
int DaysIn(int year, int month) {
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Only an absent key gives the default; a null or a value of another type throws. The JSON library
// converts between kinds of numbers, so 29.9 read as int gives 29.
template <class T>
T Read(const json& j, const char* key, T def) {
    if (!j.contains(key)) return def;
    try {
        return j.at(key).get<T>();
    } catch (const json::exception&) {
        throw ConfigError(std::string("settings: \"") + key + "\" has the wrong type");
    }
}

}  // namespace

const AppConfig& AppConfig::Get() {
    return Current();
}
void AppConfig::Set(AppConfig c) {
    Current() = std::move(c);
}

ScreenSize ParseScreen(std::string_view s) {
    auto x = s.find('x');
    long long w = 0, h = 0;
    // Splitting at the first x is enough: "1334x750x2" leaves "750x2", which is not all digits.
    if (x == std::string_view::npos || !ParseInt(s.substr(0, x), 1, 16384, w) ||
        !ParseInt(s.substr(x + 1), 1, 16384, h))
        throw ConfigError("--screen: expected WIDTHxHEIGHT like 1334x750 (1..16384 each), got " + Quote(s));
    return {int(w), int(h)};
}

// Keys that are not given keep their value from base, so "fill=0.5" leaves the latency alone. The
// lambda returns the exception instead of throwing it, which keeps the throw visible at each call.
AdsSettings ParseAds(std::string_view s, AdsSettings base) {
    auto fail = [&](const std::string& why) {
        return ConfigError("--ads: " + why + " in " + Quote(s) + " (expected fill=F,latency=S)");
    };
    if (s.empty()) throw fail("nothing given");
    AdsSettings out = base;
    bool sawFill = false, sawLatency = false;
    size_t i = 0;
    // The <= matters for a trailing comma: after "fill=1," i equals the size, and one more round
    // finds an empty part and rejects it.
    while (i <= s.size()) {
        size_t end = s.find(',', i);
        if (end == std::string_view::npos) end = s.size();
        std::string_view part = s.substr(i, end - i);
        auto eq = part.find('=');
        if (eq == std::string_view::npos) throw fail("no '=' in " + Quote(part));
        std::string_view key = part.substr(0, eq), val = part.substr(eq + 1);
        float v = 0;
        if (!ParseFloat(val, v)) throw fail("not a number: " + Quote(val));
        if (key == "fill" && !sawFill) {
            if (v < 0 || v > 1) throw fail("fill must be between 0 and 1");
            out.fill = v;
            sawFill = true;
        } else if (key == "latency" && !sawLatency) {
            if (v < 0 || v > 3600) throw fail("latency must be between 0 and 3600 seconds");
            out.latency = v;
            sawLatency = true;
        } else {
            throw fail("unknown or repeated key " + Quote(key));
        }
        i = end + 1;
    }
    return out;
}

std::string ParseDate(std::string_view s) {
    long long y = 0, m = 0, d = 0;
    // The order of the tests matters: the length guards s[4] and s[7], and the month is checked
    // before DaysIn uses it. For 2023-02-29 the day passes 1..31 but then fails against 28.
    bool ok = s.size() == 10 && s[4] == '-' && s[7] == '-' && ParseInt(s.substr(0, 4), 1, 9999, y) &&
              ParseInt(s.substr(5, 2), 1, 12, m) && ParseInt(s.substr(8, 2), 1, 31, d) &&
              d <= DaysIn(int(y), int(m));
    if (!ok) throw ConfigError("--date: expected a calendar date YYYY-MM-DD, got " + Quote(s));
    return std::string(s);
}

// ParseInt works in long long, which cannot hold the upper half of this range, so the number is
// read directly as uint64_t. One past the maximum sets ec and is refused.
uint64_t ParseSeed(std::string_view s) {
    uint64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (!AllDigits(s) || ec != std::errc() || p != s.data() + s.size())
        throw ConfigError("--seed: expected a whole number from 0 to 18446744073709551615, got " + Quote(s));
    return v;
}

AppConfig SettingsFromJson(const json& j) {
    if (!j.is_object()) throw ConfigError("settings: expected a JSON object");
    AppConfig c;
    // The whole object is kept as well, so keys that are not read below remain available and raise
    // no error.
    c.settings = j;
    c.dataDir = Read<std::string>(j, "dataDir", c.dataDir);
    if (j.contains("screen")) c.screen = ParseScreen(Read<std::string>(j, "screen", ""));
    c.frameRate = Read<int>(j, "frameRate", c.frameRate);
    c.scene = CheckScene(Read<std::string>(j, "scene", c.scene));
    if (c.frameRate < 1 || c.frameRate > 240) throw ConfigError("settings: \"frameRate\" must be 1..240");
    if (j.contains("language")) c.language = CheckLanguage(Read<std::string>(j, "language", ""));
    if (j.contains("channel")) c.channel = CheckChannel(Read<std::string>(j, "channel", ""));
    if (j.contains("ads")) {
        const json& a = j["ads"];
        if (!a.is_object()) throw ConfigError("settings: \"ads\" must be an object with fill and latency");
        c.ads.fill = Read<float>(a, "fill", c.ads.fill);
        c.ads.latency = Read<float>(a, "latency", c.ads.latency);
        // Written as a negated range so that NaN, for which each comparison is false, is refused
        // too.
        if (!(c.ads.fill >= 0 && c.ads.fill <= 1))
            throw ConfigError("settings: ads fill must be between 0 and 1");
        if (!(c.ads.latency >= 0 && c.ads.latency <= 3600))
            throw ConfigError("settings: ads latency must be between 0 and 3600 seconds");
    }
    c.offline = Read<bool>(j, "offline", c.offline);
    if (j.contains("seed")) {
        // The parser stores a literal without sign or fraction as unsigned, so 5 passes while -1
        // and 5.0 do not. An object built in code needs an unsigned value here.
        if (!j["seed"].is_number_unsigned())
            throw ConfigError("settings: \"seed\" must be a whole number >= 0");
        c.seed = j["seed"].get<uint64_t>();
    }
    std::string date = Read<std::string>(j, "date", "");
    if (!date.empty()) c.date = ParseDate(date);
    return c;
}

// A missing file is only a warning and gives the defaults, but a file that exists must be right:
// an empty one is not valid JSON and throws.
AppConfig LoadSettings(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Warn("settings: {} not found, using the defaults", file);
        return AppConfig{};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    // With false as the last argument a syntax error returns a discarded value instead of throwing
    // the library's exception, so callers see only ConfigError.
    json j = json::parse(ss.str(), nullptr, false);
    if (j.is_discarded()) throw ConfigError("settings: " + file + " is not valid JSON");
    try {
        return SettingsFromJson(j);
    } catch (const ConfigError& e) {
        // Thrown again to put the file name in front, since SettingsFromJson does not know it.
        throw ConfigError(file + ": " + e.what());
    }
}

// Flags ignore value. The others check it before assigning, so a bad option throws and leaves c as
// it was. For --ads the current settings are the base, so repeated options add up: "fill=0.5" and
// then "latency=2" sets both.
void ApplyOption(AppConfig& c, std::string_view option, std::string_view value) {
    if (option == "--headless")
        c.headless = true;
    else if (option == "--driver")
        c.driver = true;
    else if (option == "--offline")
        c.offline = true;
    else if (option == "--quiet")
        c.quiet = true;
    else if (option == "--script")
        c.script = CheckPath(option, value);
    else if (option == "--save")
        c.savePath = CheckPath(option, value);
    else if (option == "--data-dir")
        c.dataDir = CheckPath(option, value);
    else if (option == "--channel")
        c.channel = CheckChannel(value);
    else if (option == "--lang")
        c.language = CheckLanguage(value);
    else if (option == "--date")
        c.date = ParseDate(value);
    else if (option == "--seed")
        c.seed = ParseSeed(value);
    else if (option == "--ads")
        c.ads = ParseAds(value, c.ads);
    else if (option == "--screen") {
        c.screen = ParseScreen(value);
        // Records that the size was asked for, which the size alone cannot show when it equals the
        // default.
        c.screenGiven = true;
    }
    else if (option == "--scene")
        c.scene = CheckScene(value);
    else
        throw ConfigError("unknown option " + Quote(option));
}

// Uses the machine's time zone and gives the same YYYY-MM-DD form that ParseDate accepts.
std::string LocalDate() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

}  // namespace loo
