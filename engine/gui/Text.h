#pragma once
// A GUI label: font size in canvas units (drawn at fontSize x the canvas scale
// pixels), colour, alignment in its rect, wrapping at the rect's width (at
// spaces and between CJK characters, the render module's rules), line spacing,
// and the colour markup of TextMarkup.h (richText). No best fit: text that does
// not fit overflows its rect. Drawn unrotated.
//
// Clickable ranges: <link=id>…</link> in the markup (reported to the link
// handler with the id), and ranges added from code with AddLink (positions in
// code points of the visible text; they stay until RemoveLinks, whatever the
// text becomes). A click inside a range calls it; a click elsewhere on the label
// goes on to the receiver above it (a button the label sits on). A label with
// links catches pointers even when raycastTarget is off; without links it only
// does with raycastTarget on (off by default, so labels never block a press).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/Graphic.h"
#include "engine/gui/PointerEvents.h"
#include "engine/gui/TextMarkup.h"
#include "engine/render/TextMesh.h"

namespace loo {

class Text : public Graphic, public IPointerDownHandler, public IPointerClickHandler {
    LOO_COMPONENT(Text, Graphic)
public:
    static void Bind(TypeBuilder<Text>& b);
    Text();

    using LinkFn = std::function<void(const std::string& linkText)>;
    using MarkupLinkFn = std::function<void(const std::string& id, const std::string& linkText)>;

    int fontSize = 28;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool richText = true;
    float lineSpacing = 1;
    bool bold = false;

    const std::string& text() const { return m_text; }
    void SetText(std::string t);
    const std::string& GetText() const { return m_text; }
    // The text as shown: markup removed.
    const std::string& plainText() const;
    const MarkedText& marked() const;

    // A clickable range [start, start + length) of the visible text; coloured when a colour is given.
    int AddLink(int start, int length, LinkFn fn, std::optional<Color> linkColor = std::nullopt);
    // The first occurrence of `s` in the visible text, in code points; -1 when absent.
    int Find(std::string_view s) const;
    void RemoveLinks();
    size_t linkCount() const { return m_links.size(); }
    void SetMarkupLinkHandler(MarkupLinkFn fn) { m_markupHandler = std::move(fn); }

    // The code point of the visible text under a screen point; -1 when none.
    int CharIndexAt(Vec2 screen) const;
    // Size of the laid-out text in canvas units (lines x line height, widest line).
    Vec2 PreferredSize() const;

    void DrawGui(GuiDrawState& s) override;
    bool IsRaycastTarget() const override { return raycastTarget || HasLinks(); }
    bool AcceptsPointerEvents() const override { return HasLinks(); }
    void OnPointerDown(const PointerEventData&) override {}
    void OnPointerClick(const PointerEventData& e) override;

    struct Piece {
        std::string text;
        float x = 0, width = 0;  // pixels from the line's start
        int start = 0, length = 0;
        Color color;
        bool ownColor = false;
        TextStyle style = TextStyle::Normal;
    };
    struct Line {
        int start = 0, length = 0;
        float width = 0;  // pixels
        std::vector<Piece> pieces;
    };
    struct Layout {
        int px = 0;           // pixel size it was laid out at
        float lineHeight = 0; // pixels
        float scale = 1;      // pixels per canvas unit
        std::vector<Line> lines;
    };
    // The layout at the label's current scale and rect (cached).
    const Layout& layout() const;

private:
    bool HasLinks() const;
    struct ApiLink {
        int start, length;
        LinkFn fn;
        std::optional<Color> color;
    };
    // Top-left of line i and x of its start, in pixels from the rect's top-left.
    Vec2 LineOrigin(const Layout& l, size_t i, float rectW, float rectH) const;

    std::string m_text;
    std::vector<ApiLink> m_links;
    MarkupLinkFn m_markupHandler;

    mutable MarkedText m_marked;
    mutable std::string m_markedFrom;
    mutable bool m_markedRich = true;
    mutable bool m_markedValid = false;
    mutable Layout m_layout;
    mutable std::string m_layoutKey;
    mutable int m_linkVersion = 0;
};

}  // namespace loo
