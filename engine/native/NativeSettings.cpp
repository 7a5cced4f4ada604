#include "engine/native/NativeSettings.h"

#include <charconv>
#include <cmath>
#include <functional>

namespace loo {

namespace {

// Splits "k=v,k=v" and hands each pair to `apply`; stops at the first error.
bool ForEachPair(const std::string& text,
                 const std::function<bool(const std::string&, const std::string&, std::string&)>& apply,
                 std::string& error) {
    size_t i = 0;
    // Empty text gives no pairs and succeeds. A comma at the end is accepted, but an empty item
    // before another comma is an error.
    while (i < text.size()) {
        size_t end = text.find(',', i);
        if (end == std::string::npos) end = text.size();
        std::string item = text.substr(i, end - i);
        // Splits at the first '=', so "msg=a=b" has the value "a=b". A value cannot hold a comma.
        size_t eq = item.find('=');
        if (eq == std::string::npos || eq == 0) {
            error = "expected key=value, got \"" + item + "\"";
            return false;
        }
        if (!apply(item.substr(0, eq), item.substr(eq + 1), error)) return false;
        i = end + 1;
    }
    return true;
}

bool Number(const std::string& key, const std::string& v, float lo, float hi, float& out,
            std::string& error) {
    float x = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
    // The whole text must be used up, so "0.5s" is refused, as is an empty value. from_chars
    // accepts "nan", which would pass both range tests because its comparisons are false; isfinite
    // stops it. Both limits are allowed values.
    if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(x) || x < lo || x > hi) {
        error = key + " must be a number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                ", got \"" + v + "\"";
        return false;
    }
    out = x;
    return true;
}

}  // namespace

bool ParseAdSettings(const std::string& text, AdSettings& out, std::string& error) {
    AdSettings s = out;
    bool ok = ForEachPair(
        text,
        [&](const std::string& k, const std::string& v, std::string& err) {
            if (k == "fill") return Number(k, v, 0, 1, s.fill, err);
            if (k == "latency") return Number(k, v, 0, 600, s.latency, err);
            if (k == "reward") return Number(k, v, 0, 600, s.rewardSeconds, err);
            if (k == "inter") return Number(k, v, 0, 600, s.interstitialSeconds, err);
            err = "unknown ad setting \"" + k + "\" (fill, latency, reward, inter)";
            return false;
        },
        error);
    if (ok) out = s;
    return ok;
}

bool ParseAntiAddictionSettings(const std::string& text, AntiAddictionSettings& out, std::string& error) {
    AntiAddictionSettings s = out;
    bool ok = ForEachPair(
        text,
        [&](const std::string& k, const std::string& v, std::string& err) {
            if (k == "code") {
                int c = 0;
                auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), c);
                // Refuses trailing text such as "10x" and numbers too big for an int; there is no
                // other range limit.
                if (ec != std::errc() || p != v.data() + v.size()) {
                    err = "code must be an integer, got \"" + v + "\"";
                    return false;
                }
                s.code = c;
                return true;
            }
            if (k == "delay") return Number(k, v, 0, 600, s.delay, err);
            if (k == "msg") {
                // Taken as it is; "msg=" sets an empty message.
                s.message = v;
                return true;
            }
            err = "unknown anti-addiction setting \"" + k + "\" (code, delay, msg)";
            return false;
        },
        error);
    if (ok) out = s;
    return ok;
}

}  // namespace loo
