/*
 * Fills a composite format in one pass from left to right. Literal text is copied, doubled braces
 * shrink to one, and each placeholder is read in a fixed order: argument number, width, number
 * format, closing brace. The argument is then turned into text, padded and appended. An argument's
 * plain text is made when the FormatArg is built, so its numeric value matters only when a number
 * format asks for it. The first fault ends the pass and drops the partial result.
 */
#include "services/CompositeFormat.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

namespace loo {

// Formatted as a float before widening, so 0.1f reads "0.1" and not the longer digits of its
// double value.
FormatArg::FormatArg(float f) : m_text(fmt::format("{}", f)), m_number(double(f)) {}
FormatArg::FormatArg(double d) : m_text(fmt::format("{}", d)), m_number(d) {}

namespace {

// Caps that keep a damaged text from asking for a huge string.
constexpr int kMaxIndex = 999;
constexpr int kMaxWidth = 1000;
constexpr int kMaxPrecision = 30;

// Plain ASCII, independent of the locale and valid for negative char values, which the bytes of
// Chinese text can have.
bool Digit(char c) {
    return c >= '0' && c <= '9';
}

// Reads a decimal number of at most `max` at `i`; false when there is none.
bool ReadNumber(std::string_view s, size_t& i, int max, int& out) {
    if (i >= s.size() || !Digit(s[i])) return false;
    long v = 0;
    while (i < s.size() && Digit(s[i])) {
        v = v * 10 + (s[i] - '0');
        // Checked after each digit, so a long run of digits stops before `v` can overflow. On
        // failure `i` may already have moved; callers give up then.
        if (v > max) return false;
        ++i;
    }
    out = int(v);
    return true;
}

void SkipSpaces(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ') ++i;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a Chinese character of
// three bytes counts as one towards the width.
size_t CodePoints(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::optional<std::string> CompositeFormat(std::string_view f, const std::vector<FormatArg>& args,
                                           std::string* why) {
    // The position is a byte offset into the format; for a faulty placeholder it is that of its
    // opening brace.
    auto fail = [&](std::string msg, size_t at) -> std::optional<std::string> {
        if (why) *why = fmt::format("{} at {}", msg, at);
        return std::nullopt;
    };
    std::string out;
    out.reserve(f.size() + 16);
    size_t i = 0;
    while (i < f.size()) {
        char c = f[i];
        if (c == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            return fail("a lone '}'", i);
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        // Tested before a placeholder is opened: "{{0}}" becomes "{", "0", "}" and never looks up
        // argument 0.
        if (i + 1 < f.size() && f[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        size_t start = i++;
        SkipSpaces(f, i);
        int index = 0;
        if (!ReadNumber(f, i, kMaxIndex, index)) return fail("no argument number", start);
        SkipSpaces(f, i);
        int width = 0;
        bool left = false;
        if (i < f.size() && f[i] == ',') {
            ++i;
            SkipSpaces(f, i);
            if (i < f.size() && f[i] == '-') {
                left = true;
                ++i;
            }
            if (!ReadNumber(f, i, kMaxWidth, width)) return fail("a bad width", start);
            SkipSpaces(f, i);
        }
        std::string_view numberFormat;
        if (i < f.size() && f[i] == ':') {
            size_t s = ++i;
            while (i < f.size() && f[i] != '}' && f[i] != '{') ++i;
            // The view stops at either brace, so a nested '{' fails the closing check below.
            // "{0:}" leaves it empty and gives the plain text.
            numberFormat = f.substr(s, i - s);
        }
        if (i >= f.size() || f[i] != '}') return fail("an unclosed '{'", start);
        ++i;
        if (size_t(index) >= args.size())
            return fail(fmt::format("argument {{{}}} with only {} given", index, args.size()), start);

        const FormatArg& a = args[size_t(index)];
        std::string piece;
        if (numberFormat.empty()) {
            piece = a.m_text;
        } else {
            char kind = char(numberFormat[0] & ~0x20);  // upper case
            size_t p = 1;
            // -1 means no count was given: "D" then adds no zeros and "F" uses two decimals.
            int digits = -1;
            if (p < numberFormat.size() && !ReadNumber(numberFormat, p, kMaxPrecision, digits))
                return fail("a bad number format", start);
            if (p != numberFormat.size()) return fail("a bad number format", start);
            if (kind == 'D' && a.m_integral) {
                // Zeros go between sign and digits, and the sign is not counted: -5 with "D3"
                // gives "-005".
                bool negative = a.m_text[0] == '-';
                std::string n = a.m_text.substr(negative ? 1 : 0);
                if (digits > int(n.size())) n.insert(0, size_t(digits) - n.size(), '0');
                piece = (negative ? "-" : "") + n;
            } else if (kind == 'F' && a.m_number && std::isfinite(*a.m_number)) {
                piece = fmt::format("{:.{}f}", *a.m_number, digits < 0 ? 2 : digits);
            } else {
                return fail(fmt::format("format \"{}\" does not suit argument {}", numberFormat, index),
                            start);
            }
        }
        // Width is a minimum: longer text is never cut, and 0 adds nothing. 42 in "{0,5}" gets
        // three spaces in front, in "{0,-5}" three behind.
        if (size_t cps = CodePoints(piece); size_t(width) > cps) {
            std::string pad(size_t(width) - cps, ' ');
            piece = left ? piece + pad : pad + piece;
        }
        out += piece;
    }
    return out;
}

}  // namespace loo
