/*
 * Lays out a label, draws it and sends clicks to its ranges. marked() turns the raw text into
 * plain text with runs, and layout() cuts that into lines and pieces of one look, measured in
 * pixels. Drawing, PreferredSize and CharIndexAt read the same layout, so a click lands on the
 * character that was drawn there. Character positions are code points of the plain text, not
 * bytes.
 */
#include "engine/gui/Text.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/gui/EventSystem.h"
#include "engine/gui/GuiDraw.h"
#include "engine/render/Font.h"

namespace loo {

void Text::Bind(TypeBuilder<Text>& b) {
    b.property("text", &Text::GetText, &Text::SetText)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("richText", &Text::richText)
        .field("lineSpacing", &Text::lineSpacing)
        .field("bold", &Text::bold)
        .op("SetText", &Text::SetText);
}

LOO_REGISTER(Text)

Text::Text() { raycastTarget = false; }

// No cache is cleared here: marked() compares the text with the copy it parsed, and layout() has
// it in its key.
void Text::SetText(std::string t) { m_text = std::move(t); }

// The reference points into the cache, so a call after a change of text or richText overwrites
// what an earlier caller still holds.
const MarkedText& Text::marked() const {
    if (!m_markedValid || m_markedFrom != m_text || m_markedRich != richText) {
        m_marked = richText ? ParseMarkup(m_text) : PlainMarkup(m_text);
        m_markedFrom = m_text;
        m_markedRich = richText;
        m_markedValid = true;
    }
    return m_marked;
}

const std::string& Text::plainText() const { return marked().plain; }

// Returns the link's index, or -1 when refused. The end is not checked against the text, which may
// change later; readers of the range clip it.
int Text::AddLink(int start, int length, LinkFn fn, std::optional<Color> linkColor) {
    if (!fn || start < 0 || length <= 0) return -1;
    m_links.push_back({start, length, std::move(fn), linkColor});
    // Link colours are stored in the laid-out pieces, so the version is part of the layout key.
    // Without this step a new colour would not show until something else changed.
    ++m_linkVersion;
    return int(m_links.size()) - 1;
}

void Text::RemoveLinks() {
    m_links.clear();
    ++m_linkVersion;
}

int Text::Find(std::string_view s) const {
    if (s.empty()) return -1;
    // Searching decoded text gives a position that AddLink can take: in "é=1" the "1" is at 2,
    // though its byte offset is 3.
    std::u32string all = DecodeUtf8(plainText());
    size_t pos = all.find(DecodeUtf8(s));
    return pos == std::u32string::npos ? -1 : int(pos);
}

bool Text::HasLinks() const { return !m_links.empty() || !marked().links.empty(); }

const Text::Layout& Text::layout() const {
    const MarkedText& mt = marked();
    RectTransform* rt = rectTransform();
    Vec3 ls = rt->transform()->lossyScale();
    // PreferredSize divides by this scale, so a flattened label falls back to 1.
    float scale = std::fabs(ls.y) > 0 ? std::fabs(ls.y) : 1;
    int px = std::max(1, int(std::lround(float(fontSize) * scale)));
    float rectW = rt->rect().w * std::fabs(ls.x);
    // Whatever the layout depends on has to be in this key, or a change to it leaves the old
    // layout in use. The text comes last, so a '|' inside it cannot be mistaken for a separator.
    std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}|{}", px, rectW, wrap, lineSpacing, richText, bold,
                                  m_linkVersion, m_text);
    if (key == m_layoutKey) return m_layout;
    m_layoutKey = std::move(key);

    Layout& L = m_layout;
    L = {};
    L.px = px;
    L.scale = scale;
    L.lineHeight = float(Font::LineHeight(px)) * lineSpacing;

    std::u32string all = DecodeUtf8(mt.plain);
    size_t n = all.size();
    // What each code point looks like: markup runs, then code links' colours on top.
    std::vector<std::optional<Color>> col(n);
    std::vector<TextStyle> sty(n, bold ? TextStyle::Bold : TextStyle::Normal);
    for (auto& r : mt.runs)
        for (int i = r.start; i < r.start + r.length && size_t(i) < n; ++i) {
            col[size_t(i)] = r.color;
            TextStyle s = r.style;
            // The label's bold adds to the run's style: italic becomes bold italic, the rest bold.
            if (bold) s = (s == TextStyle::Italic || s == TextStyle::BoldItalic) ? TextStyle::BoldItalic : TextStyle::Bold;
            sty[size_t(i)] = s;
        }
    // AddLink refuses negative starts, so only the end needs a check. Where ranges overlap, the
    // colour of the later link wins.
    for (auto& l : m_links)
        if (l.color)
            for (int i = l.start; i < l.start + l.length && size_t(i) < n; ++i) col[size_t(i)] = l.color;

    std::vector<std::string> lines;
    TextStyle base = bold ? TextStyle::Bold : TextStyle::Normal;
    if (wrap && rectW > 0) {
        lines = Font::Wrap(mt.plain, px, rectW, base);
    } else {
        size_t a = 0;
        // A trailing newline yields a last empty line, and empty text yields one empty line.
        for (;;) {
            size_t b = mt.plain.find('\n', a);
            lines.push_back(mt.plain.substr(a, b == std::string::npos ? std::string::npos : b - a));
            if (b == std::string::npos) break;
            a = b + 1;
        }
    }
    // Find each line back in the plain text (wrapping drops the spaces it breaks at).
    size_t cursor = 0;
    for (auto& s : lines) {
        std::u32string l32 = DecodeUtf8(s);
        Line line;
        // Searching from the cursor skips dropped spaces and keeps a repeated word from matching
        // an earlier line. For "a b" cut into "a" and "b", the second search starts at 1 and finds
        // 2.
        size_t pos = l32.empty() ? cursor : all.find(l32, cursor);
        if (pos == std::u32string::npos) pos = cursor;
        line.start = int(pos);
        // The inner min keeps the unsigned subtraction from wrapping when pos is past the end.
        line.length = int(std::min(l32.size(), n - std::min(n, pos)));
        cursor = pos + l32.size();
        float x = 0;
        int i = line.start, end = line.start + line.length;
        // Each turn takes the longest stretch with one colour and style, and places it where the
        // measured width of the previous piece ends.
        while (i < end) {
            int j = i + 1;
            while (j < end && col[size_t(j)] == col[size_t(i)] && sty[size_t(j)] == sty[size_t(i)]) ++j;
            Piece p;
            p.text = EncodeUtf8(std::u32string_view(all).substr(size_t(i), size_t(j - i)));
            p.start = i;
            p.length = j - i;
            p.style = sty[size_t(i)];
            // A piece without its own colour takes the label's when drawn, so recolouring the
            // label needs no new layout.
            p.ownColor = col[size_t(i)].has_value();
            if (p.ownColor) p.color = *col[size_t(i)];
            p.x = x;
            p.width = Font::Measure(p.text, px, p.style).x;
            x += p.width;
            line.pieces.push_back(std::move(p));
            i = j;
        }
        line.width = x;
        L.lines.push_back(std::move(line));
    }
    return L;
}

Vec2 Text::LineOrigin(const Layout& l, size_t i, float rectW, float rectH) const {
    // The value counts anchors row by row in threes: 5 is column 2 (right), row 1 (middle). Two
    // lines of 30 in a rect 100 high then start at 20 and 50. A block larger than its rect gets a
    // negative offset when centred, and overflows both sides.
    int a = int(alignment);
    int colAlign = a % 3, rowAlign = a / 3;
    float blockH = float(l.lines.size()) * l.lineHeight;
    float w = l.lines[i].width;
    float x = colAlign == 0 ? 0 : colAlign == 1 ? (rectW - w) / 2 : rectW - w;
    float y = rowAlign == 0 ? 0 : rowAlign == 1 ? (rectH - blockH) / 2 : rectH - blockH;
    return {x, y + float(i) * l.lineHeight};
}

Vec2 Text::PreferredSize() const {
    const Layout& l = layout();
    float w = 0;
    for (auto& line : l.lines) w = std::max(w, line.width);
    return {w / l.scale, float(l.lines.size()) * l.lineHeight / l.scale};
}

void Text::DrawGui(GuiDrawState& s) {
    if (m_text.empty()) return;
    Color base = DrawColor(s);
    if (base.a <= 0) return;
    RectTransform* rt = rectTransform();
    Vec3 ls = rt->transform()->lossyScale();
    // layout() would still give a flattened label a size through its fallback scale, so it is
    // stopped here.
    if (ls.x == 0 || ls.y == 0) return;
    // The rect on screen (a zero-sized rect still shows its text: it overflows).
    GuiRect r = rt->rect();
    Vec2 pw = s.ToPixel(rt->transform()->position().xy());
    float sx = std::fabs(ls.x), sy = std::fabs(ls.y);
    // The rect's y grows upward and pixels grow downward, so the top edge is r.y + r.h,
    // subtracted.
    RectF dst{pw.x + r.x * sx, pw.y - (r.y + r.h) * sy, r.w * sx, r.h * sy};
    const Layout& l = layout();
    for (size_t i = 0; i < l.lines.size(); ++i) {
        Vec2 o = LineOrigin(l, i, dst.w, dst.h);
        float x0 = std::round(dst.x + o.x), y0 = std::round(dst.y + o.y);
        for (auto& piece : l.lines[i].pieces) {
            Color c = base;
            // The label's alpha still applies, so fading the label fades its coloured words too.
            if (piece.ownColor) c = {piece.color.r, piece.color.g, piece.color.b, piece.color.a * base.a};
            s.ctx.DrawText(piece.text, {x0 + std::round(piece.x), y0}, l.px, c, piece.style);
        }
    }
}

int Text::CharIndexAt(Vec2 screen) const {
    RectTransform* rt = rectTransform();
    const Layout& l = layout();
    if (l.lines.empty() || l.lineHeight <= 0) return -1;
    GuiRect r = rt->rect();
    Vec2 local = rt->ScreenToLocal(screen);
    Vec3 ls = rt->transform()->lossyScale();
    float rectW = r.w * std::fabs(ls.x), rectH = r.h * std::fabs(ls.y);
    // Measured down from the rect's top in pixels, the same frame LineOrigin uses.
    float fx = (local.x - r.x) * std::fabs(ls.x), fy = (r.y + r.h - local.y) * std::fabs(ls.y);
    for (size_t i = 0; i < l.lines.size(); ++i) {
        Vec2 o = LineOrigin(l, i, rectW, rectH);
        if (fy < o.y || fy >= o.y + l.lineHeight) continue;
        float x = fx - o.x;
        if (x < 0 || x >= l.lines[i].width) return -1;
        for (auto& piece : l.lines[i].pieces) {
            if (x >= piece.x + piece.width) continue;
            std::u32string t = DecodeUtf8(piece.text);
            // Measures growing prefixes until one passes x. In a piece starting at 10 with prefix
            // widths 8, 17 and 25, a point 12 pixels in stops at k = 2 and gives 11.
            for (int k = 1; k <= piece.length; ++k) {
                float w = Font::Measure(EncodeUtf8(std::u32string_view(t).substr(0, size_t(k))), l.px, piece.style).x;
                if (x - piece.x < w) return piece.start + k - 1;
            }
            // Reached when rounding leaves the full prefix no wider than x; the point still
            // belongs to the last character.
            return piece.start + piece.length - 1;
        }
        return -1;
    }
    return -1;
}

void Text::OnPointerClick(const PointerEventData& e) {
    int idx = CharIndexAt(e.position);
    auto slice = [&](int start, int len) {
        std::u32string all = DecodeUtf8(plainText());
        // A range left beyond a shortened text yields an empty string, where substr would
        // otherwise throw.
        size_t a = std::min(all.size(), size_t(std::max(0, start)));
        return EncodeUtf8(std::u32string_view(all).substr(a, size_t(std::max(0, len))));
    };
    if (idx >= 0) {
        // Links added from code come before markup links, and the first added wins an overlap.
        for (size_t i = 0; i < m_links.size(); ++i) {
            const ApiLink& l = m_links[i];
            if (idx >= l.start && idx < l.start + l.length) {
                LinkFn fn = l.fn;  // the callback may change the links
                // The argument is built before fn runs. Do not use l after the call, since the
                // callback may have emptied m_links.
                fn(slice(l.start, l.length));
                return;
            }
        }
        for (const MarkupLink& l : marked().links)
            if (idx >= l.start && idx < l.start + l.length) {
                if (m_markupHandler) {
                    MarkupLinkFn fn = m_markupHandler;
                    fn(l.id, slice(l.start, l.length));
                }
                // A markup link takes the click even when no handler is set.
                return;
            }
    }
    // Not on a link: the click belongs to whatever the label sits on.
    if (Transform* p = transform()->parent()) gui::ExecuteUpwards<IPointerClickHandler>(p->gameObject(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
}

}  // namespace loo
