/*
 * Finds a font file once, opens it on demand for each pixel size and style, and measures and wraps
 * text with the opened faces. The chosen path and the open faces live in one function-local
 * static, which SetFile, File, Get and CloseAll share. Get asks File for the path, and File runs
 * the search on first use. Wrap decodes UTF-8 to code points so that it can cut between
 * characters, then encodes each candidate piece again to measure it.
 */
#include "engine/render/Font.h"

#include <algorithm>

#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace loo {

namespace {

constexpr const char* kFamily = "WenQuanYi Micro Hei";
constexpr char32_t kCjkProbe = U'\u4E2D';  // 中

struct FontState {
    std::string explicitFile;
    std::string file;
    bool searched = false;
    bool reportedMissing = false;
    std::map<std::pair<int, int>, TTF_Font*> open;  // (px, style)
    // Faces have to be closed before TTF_Quit, which tears down the library that owns their
    // internals.
    ~FontState() {
        for (auto& [k, f] : open) TTF_CloseFont(f);
        if (TTF_WasInit()) TTF_Quit();
    }
};

FontState& State() {
    static FontState s;
    return s;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error("text: SDL_ttf does not start: {}", TTF_GetError());
        return false;
    }
    return true;
}

bool IsFile(const std::string& p) {
    // The error_code overload turns an unreadable or missing path into false instead of an
    // exception.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

// Opens a candidate and checks it carries Chinese: fc-match answers with its
// nearest face even when the family is not installed.
bool HasCjk(const std::string& file) {
    if (!IsFile(file) || !EnsureTtf()) return false;
    // Face 0 is also the one Get opens, so the probe tests the face that will draw. The size does
    // not affect which glyphs exist.
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), 16, 0);
    if (!f) return false;
    bool ok = TTF_GlyphIsProvided32(f, kCjkProbe) != 0;
    TTF_CloseFont(f);
    return ok;
}

// Returns the path printed by fc-match, or an empty string when the command cannot start or prints
// nothing. Trailing line ends are stripped because they would otherwise count as part of the file
// name.
std::string FcMatch() {
    // A fixed command line: nothing from outside goes into it.
    FILE* p = popen("fc-match -f '%{file}' 'WenQuanYi Micro Hei' 2>/dev/null", "r");
    if (!p) return {};
    std::string out;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

std::string Search() {
    std::vector<std::string> tried;
    // A candidate counts only if it is a regular file, opens as a font and has the probe glyph.
    // This holds for the explicit file and LOO_FONT too: one that fails is passed over and the
    // search goes on.
    auto accept = [&](const std::string& f) {
        if (f.empty()) return false;
        tried.push_back(f);
        return HasCjk(f);
    };
    FontState& s = State();
    if (accept(s.explicitFile)) return s.explicitFile;
    if (const char* env = std::getenv("LOO_FONT"); env && accept(env)) return env;
    // A font shipped with the assets.
    std::error_code ec;
    std::filesystem::path shipped = std::filesystem::path(RenderAssets::Root()) / "Fonts";
    if (std::filesystem::is_directory(shipped, ec))
        for (auto& e : std::filesystem::directory_iterator(shipped, ec)) {
            auto ext = e.path().extension().string();
            if ((ext == ".ttc" || ext == ".ttf" || ext == ".otf") && accept(e.path().string()))
                return e.path().string();
        }
    std::string fc = FcMatch();
    if (accept(fc)) return fc;
    for (const char* p :
         {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc",
          "/usr/share/fonts/truetype/wqy-microhei/wqy-microhei.ttc",
          "/usr/local/share/fonts/wqy-microhei.ttc"})
        if (accept(p)) return p;
    // Nothing with Chinese: a Latin-only face is still better than no text.
    if (IsFile(fc)) {
        Log::Warn("text: no font with Chinese found ({} not installed); using {}", kFamily, fc);
        return fc;
    }
    // An empty path is a valid result; File remembers it and Available reports false.
    return {};
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x20000 && c <= 0x2FFFF);
}
bool IsClosing(char32_t c) {
    static const std::u32string_view k = U"，。！？、；：”’）》」』】〉,.!?;:)]}%";
    return k.find(c) != std::u32string_view::npos;
}
bool IsOpening(char32_t c) {
    static const std::u32string_view k = U"“‘（《「『【〈([{";
    return k.find(c) != std::u32string_view::npos;
}
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// May a line end between cps[i-1] and cps[i]?
bool BreakBefore(const std::u32string& cps, size_t i) {
    // The order of the tests matters. A break is allowed only after the last space of a run, so
    // the next line starts with a visible character. The bracket and punctuation rule comes before
    // the CJK rule, so 中。 stays together while 中文 may split. Two Latin letters never split here.
    if (i == 0 || i >= cps.size()) return false;
    char32_t a = cps[i - 1], b = cps[i];
    if (IsSpace(a)) return !IsSpace(b);
    if (IsClosing(b) || IsOpening(a)) return false;
    return IsCjk(a) || IsCjk(b);
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = (unsigned char)s[i];
        char32_t cp;
        int n;
        if (c < 0x80)
            cp = c, n = 1;
        else if ((c >> 5) == 6)
            cp = c & 0x1F, n = 2;
        else if ((c >> 4) == 14)
            cp = c & 0x0F, n = 3;
        else if ((c >> 3) == 30)
            cp = c & 0x07, n = 4;
        else {
            // A byte that cannot start a sequence becomes one replacement character, and decoding
            // resumes at the next byte.
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The sequence runs past the end of the input: one replacement character stands for all
        // the remaining bytes.
        if (i + size_t(n) > s.size()) {
            out.push_back(U'\uFFFD');
            break;
        }
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            unsigned char d = (unsigned char)s[i + size_t(k)];
            if ((d >> 6) != 2) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: E4 B8 AD gives 4, then 0x138, then 0x4E2D.
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Only the lead byte is skipped, so a valid character that begins inside the broken
            // sequence is still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(n);
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

void Font::SetFile(std::string path) {
    // The cache key holds size and style but not the file, so faces of the old file must go before
    // the path changes. Pointers handed out earlier by Get are invalid after this.
    CloseAll();
    FontState& s = State();
    s.explicitFile = std::move(path);
    s.searched = false;
    s.reportedMissing = false;
}

const std::string& Font::File() {
    FontState& s = State();
    if (!s.searched) {
        // Set before the search and whatever its outcome, so a failed search is not repeated on
        // each call. SetFile clears it.
        s.searched = true;
        s.file = Search();
        if (!s.file.empty()) Log::Info("text: font {}", s.file);
    }
    return s.file;
}

bool Font::Available() {
    return !File().empty();
}

TTF_Font* Font::Get(int px, TextStyle style) {
    if (px <= 0) return nullptr;
    // Caps the size before the key is built, so all larger requests share the 1024 entry.
    px = std::min(px, 1024);
    FontState& s = State();
    // Style is part of the key because italic and outline are set on the face itself; sharing one
    // face would change text of the other styles.
    auto key = std::make_pair(px, int(style));
    if (auto it = s.open.find(key); it != s.open.end()) return it->second;
    const std::string& file = File();
    if (file.empty() || !EnsureTtf()) {
        // The flag is shared with the open failure below, so only the first of either error is
        // logged until SetFile resets it.
        if (!s.reportedMissing) {
            s.reportedMissing = true;
            Log::Error("text: no font found (set LOO_FONT or install fonts-wqy-microhei); text is not drawn");
        }
        return nullptr;
    }
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), px, 0);
    if (!f) {
        if (!s.reportedMissing) {
            s.reportedMissing = true;
            Log::Error("text: cannot open {}: {}", file, TTF_GetError());
        }
        return nullptr;
    }
    int st = TTF_STYLE_NORMAL;
    if (style == TextStyle::Italic || style == TextStyle::BoldItalic) st |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(f, st);
    // The face has no bold of its own, and FreeType's synthetic bold punches holes
    // into the bowls of large letters; a stroked outline thickens cleanly instead.
    if (style == TextStyle::Bold || style == TextStyle::BoldItalic) TTF_SetFontOutline(f, std::max(1, px / 22));
    s.open[key] = f;
    return f;
}

Vec2 Font::Measure(std::string_view utf8, int px, TextStyle style) {
    TTF_Font* f = Get(px, style);
    if (!f) return {};
    // Empty text still has the height of a line, so an empty label or input field keeps its place
    // in a layout.
    if (utf8.empty()) return {0, float(TTF_FontHeight(f))};
    int w = 0, h = 0;
    // SDL_ttf needs a terminated string, which a string_view does not guarantee.
    std::string s(utf8);
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return {float(w), float(h)};
}

int Font::LineHeight(int px) {
    TTF_Font* f = Get(px);
    // Without a font the pixel size stands in, so line positions still advance.
    return f ? TTF_FontLineSkip(f) : px;
}

bool Font::HasGlyph(char32_t cp) {
    TTF_Font* f = Get(16);
    return f && TTF_GlyphIsProvided32(f, uint32_t(cp)) != 0;
}

std::vector<std::string> Font::Wrap(std::string_view utf8, int px, float maxWidth, TextStyle style) {
    std::vector<std::string> lines;
    std::u32string all = DecodeUtf8(utf8);
    size_t start = 0;
    // Measures the whole piece rather than adding up characters. Without a font this is 0, so for
    // a maxWidth of 0 or more, lines break only at '\n'.
    auto width = [&](size_t a, size_t b) {
        return Measure(EncodeUtf8(std::u32string_view(all).substr(a, b - a)), px, style).x;
    };
    auto trimmed = [&](size_t a, size_t b) {
        while (b > a && IsSpace(all[b - 1])) --b;
        return EncodeUtf8(std::u32string_view(all).substr(a, b - a));
    };
    // The <= lets a start at the very end through: empty text gives one empty line, and "a\n"
    // gives "a" and an empty line.
    while (start <= all.size()) {
        size_t nl = all.find(U'\n', start);
        size_t end = nl == std::u32string::npos ? all.size() : nl;
        // Lay out one paragraph [start, end).
        size_t ls = start;
        while (ls < end) {
            size_t lastBreak = 0;
            size_t i = ls + 1;
            for (; i <= end; ++i) {
                // Spaces at the end of a line do not count: they vanish at the break.
                size_t e = i;
                while (e > ls && IsSpace(all[e - 1])) --e;
                // The last condition accepts the first character even if it alone is too wide.
                // Each line thus takes at least one character and the loop always moves on.
                if (e > ls && width(ls, e) > maxWidth && i - 1 > ls) break;
                if (i < end && BreakBefore(all, i)) lastBreak = i;
            }
            if (i > end) {  // the rest fits
                lines.push_back(trimmed(ls, end));
                ls = end;
                break;
            }
            // With room for four equal-width characters, "ab cd" overflows at i = 5 with lastBreak
            // = 3, giving "ab" and then "cd". An unbroken "abcde" is cut at i - 1 = 4, the longest
            // prefix that fitted.
            size_t cut = lastBreak > ls ? lastBreak : i - 1;  // no break point: cut the word
            lines.push_back(trimmed(ls, cut));
            ls = cut;
            while (ls < end && IsSpace(all[ls])) ++ls;
        }
        if (start == end) lines.emplace_back();  // an empty paragraph is an empty line
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    return lines;
}

// Closes the faces but keeps the chosen path, so the next Get reopens the same file without
// searching. Pointers from earlier Get calls become invalid.
void Font::CloseAll() {
    FontState& s = State();
    for (auto& [k, f] : s.open) TTF_CloseFont(f);
    s.open.clear();
}

}  // namespace loo
