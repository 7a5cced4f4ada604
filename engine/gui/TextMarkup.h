#pragma once
// The colour markup of GUI text, parsed into runs of plain text:
//
//   <color=#RRGGBB>…</color>  (#RRGGBBAA, or a name: red, green, blue, yellow, white, black,
//                               grey, orange, cyan, magenta; quotes allowed)
//   <b>…</b>  <i>…</i>        bold, italic
//   <link=id>…</link>          a clickable range named id (Text reports clicks on it)
//
// Tags nest; each kind keeps its own stack, so a closer ends the innermost open
// tag of its own kind. An unclosed tag lasts to the end of the text. Anything
// that is not a well-formed tag of this list is shown as written: unknown tags,
// a colour that does not parse, and stray closers (a </color> with no open
// <color>), so a mistake in a language file is visible rather than silently lost.
//
// Positions are code points of the plain (visible) text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/RenderTypes.h"

namespace loo {

struct TextRun {
    int start = 0;   // code points into the plain text
    int length = 0;
    std::optional<Color> color;  // none: the label's own colour
    TextStyle style = TextStyle::Normal;
    int link = -1;   // index into links, or -1
    bool operator==(const TextRun&) const = default;
};

struct MarkupLink {
    std::string id;
    int start = 0;
    int length = 0;
    bool operator==(const MarkupLink&) const = default;
};

struct MarkedText {
    std::string plain;  // UTF-8, tags removed
    std::vector<TextRun> runs;  // cover the plain text in order; empty for empty text
    std::vector<MarkupLink> links;
};

MarkedText ParseMarkup(std::string_view src);
// The whole text as one run (rich text off).
MarkedText PlainMarkup(std::string_view src);

// A colour value as markup writes it; none when it does not parse.
std::optional<Color> ParseMarkupColor(std::string_view v);

// Code points in a UTF-8 string, and the byte offset of a code point index.
int CodePointCount(std::string_view s);
size_t ByteOffset(std::string_view s, int codePoint);

}  // namespace loo
