/*
 * Turns tagged text into plain text, runs of colour and style, and link ranges. ParseMarkup scans
 * for tags while its helpers share one State and the count cp: append lays text down with the
 * current state, and tag changes that state. Text before a tag must therefore be appended before
 * the tag is applied. Scanning works on bytes, but the positions handed out are code points.
 */
#include "engine/gui/TextMarkup.h"

#include <algorithm>
#include <cctype>

namespace loo {

int CodePointCount(std::string_view s) {
    int n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting the others counts characters:
    // "é" is two bytes and adds 1.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

// In "aéb", code point 2 is at byte 3. An index at or past the end gives the size, and one of zero
// or less gives 0.
size_t ByteOffset(std::string_view s, int codePoint) {
    if (codePoint <= 0) return 0;
    int n = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == codePoint) return i;
            ++n;
        }
    return s.size();
}

namespace {

std::string Lower(std::string_view s) {
    std::string o(s);
    // The cast matters: tolower is undefined for the negative values a plain char can hold.
    for (char& c : o) c = char(std::tolower(static_cast<unsigned char>(c)));
    return o;
}

std::string_view Unquote(std::string_view v) {
    // Only a matching pair is removed. The size check keeps a single quote character from counting
    // as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// Colours and links need stacks, because a closer brings back the outer value. Bold and italic
// only need a depth.
struct State {
    std::vector<Color> colors;
    int bold = 0, italic = 0;
    std::vector<int> links;  // open link indices
    std::vector<int> linkStart;
};

}  // namespace

std::optional<Color> ParseMarkupColor(std::string_view v) {
    v = Unquote(v);
    if (!v.empty() && v.front() == '#') return Color::FromHex(v);
    static const std::pair<const char*, Color> kNames[] = {
        {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}}, {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"white", {1, 1, 1, 1}}, {"black", {0, 0, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
        {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}},
    };
    // Names match in any letter case; an empty value matches none.
    std::string l = Lower(v);
    for (auto& [n, c] : kNames)
        if (l == n) return c;
    return std::nullopt;
}

MarkedText PlainMarkup(std::string_view src) {
    MarkedText m;
    m.plain = std::string(src);
    int n = CodePointCount(src);
    if (n > 0) m.runs.push_back({0, n, std::nullopt, TextStyle::Normal, -1});
    return m;
}

MarkedText ParseMarkup(std::string_view src) {
    MarkedText m;
    State st;
    int cp = 0;  // code points of plain so far

    auto current = [&] {
        TextRun r;
        r.start = cp;
        if (!st.colors.empty()) r.color = st.colors.back();
        r.style = st.bold && st.italic ? TextStyle::BoldItalic
                  : st.bold           ? TextStyle::Bold
                  : st.italic         ? TextStyle::Italic
                                      : TextStyle::Normal;
        r.link = st.links.empty() ? -1 : st.links.back();
        return r;
    };
    auto append = [&](std::string_view text) {
        if (text.empty()) return;
        int n = CodePointCount(text);
        m.plain.append(text);
        TextRun r = current();
        if (!m.runs.empty()) {
            TextRun& last = m.runs.back();
            // Text that continues with the same look extends the last run, so "a<b></b>b" ends as
            // one run of 2.
            if (last.color == r.color && last.style == r.style && last.link == r.link &&
                last.start + last.length == cp) {
                last.length += n;
                cp += n;
                return;
            }
        }
        r.length = n;
        m.runs.push_back(r);
        cp += n;
    };
    // Applies a tag; false when it is not one we honour (then it is shown as text).
    auto tag = [&](std::string_view body) -> bool {
        if (body.empty()) return false;
        bool closing = body.front() == '/';
        if (closing) body.remove_prefix(1);
        auto eq = body.find('=');
        std::string name = Lower(body.substr(0, eq));
        std::string_view value = eq == std::string_view::npos ? std::string_view{} : body.substr(eq + 1);
        if (closing) {
            // A closer takes no value, so "</color=red>" is shown as written.
            if (eq != std::string_view::npos) return false;
            if (name == "color" && !st.colors.empty()) return st.colors.pop_back(), true;
            if (name == "b" && st.bold > 0) return --st.bold, true;
            if (name == "i" && st.italic > 0) return --st.italic, true;
            if (name == "link" && !st.links.empty()) {
                int idx = st.links.back();
                // The text before the closer is already laid down, so cp is the end of the link.
                m.links[size_t(idx)].length = cp - m.links[size_t(idx)].start;
                st.links.pop_back();
                return true;
            }
            return false;
        }
        if (name == "color") {
            auto c = ParseMarkupColor(value);
            if (!c) return false;
            st.colors.push_back(*c);
            return true;
        }
        if (name == "b" && eq == std::string_view::npos) return ++st.bold, true;
        if (name == "i" && eq == std::string_view::npos) return ++st.italic, true;
        if (name == "link" && eq != std::string_view::npos) {
            std::string id(Unquote(value));
            if (id.empty()) return false;
            // Length -1 marks the link as open until its closer, or the end of the text, sets the
            // real one.
            m.links.push_back({id, cp, -1});
            st.links.push_back(int(m.links.size()) - 1);
            return true;
        }
        return false;
    };

    size_t i = 0, textStart = 0;
    while (i < src.size()) {
        if (src[i] != '<') {
            ++i;
            continue;
        }
        size_t close = src.find('>', i + 1);
        size_t nextOpen = src.find('<', i + 1);
        // In "a < b <b>c</b>" the first '<' meets another '<' before any '>', so it stays text and
        // the real tag is still found.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // a lone '<' is text
            continue;
        }
        std::string_view body = src.substr(i + 1, close - i - 1);
        // Text before the tag is laid down with the state before it.
        append(src.substr(textStart, i - textStart));
        // For "a<b>b</b>", "a" is already stored as a normal run at 0 when the tag raises the bold
        // depth, and "b" becomes a bold run at 1.
        if (tag(body)) {
            textStart = close + 1;
        } else {
            textStart = i;  // shown as written: it joins the text that follows
            append(src.substr(i, close + 1 - i));
            textStart = close + 1;
        }
        i = close + 1;
    }
    append(src.substr(textStart));
    for (auto& l : m.links)
        if (l.length < 0) l.length = cp - l.start;  // unclosed: to the end
    // Malformed text made only of continuation bytes counts as 0 code points and would leave an
    // empty run.
    std::erase_if(m.runs, [](const TextRun& r) { return r.length == 0; });
    return m;
}

}  // namespace loo
