#pragma once
// The game's one typeface (WenQuanYi Micro Hei, Chinese and Latin in one face),
// opened per pixel size on demand. Sizes are pixels: SDL_ttf's 72 dpi makes a
// point a pixel. Measuring needs no renderer, so the GUI can lay out anywhere.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/RenderTypes.h"

typedef struct _TTF_Font TTF_Font;

namespace loo {

class Font {
public:
    // Where the font file comes from, first found wins: SetFile(), env LOO_FONT,
    // assets/Fonts/*.tt[cf], `fc-match` for the family, then Debian's usual paths.
    static void SetFile(std::string path);
    // The file in use ("" when none was found; text then draws nothing and logs once).
    static const std::string& File();
    static bool Available();

    // The opened face at a pixel size (cached); nullptr when no font is available.
    static TTF_Font* Get(int px, TextStyle style = TextStyle::Normal);

    // Size of one line of text in pixels (no wrapping; '\n' is not interpreted).
    static Vec2 Measure(std::string_view utf8, int px, TextStyle style = TextStyle::Normal);
    // Distance between baselines of two lines.
    static int LineHeight(int px);
    // Whether the face has a glyph for the code point.
    static bool HasGlyph(char32_t cp);

    // Breaks text into lines no wider than maxWidth pixels: at '\n', at spaces,
    // and between any two CJK characters; a word too long for a line is cut.
    // Closing punctuation (，。！？ etc.) never starts a line when it can be avoided.
    static std::vector<std::string> Wrap(std::string_view utf8, int px, float maxWidth,
                                         TextStyle style = TextStyle::Normal);

    // Closes every opened size (tests; the process exit does it anyway).
    static void CloseAll();
};

// UTF-8 helpers shared by wrapping and glyph checks.
std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);

}  // namespace loo
