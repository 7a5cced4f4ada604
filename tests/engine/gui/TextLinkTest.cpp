/*
 * Taps are sent to points over chosen characters of a label, and the tests check which link
 * handler or button answers. LabelScene builds the label and works out the screen point of a
 * character from font widths, so a tap runs the whole way from pointer through hit test to
 * callback. Links come either from AddLink with a code point range or from link tags in the text.
 * The last test looks at line wrapping instead. Without a font nothing can be measured, so the
 * tests skip.
 */
#include <gtest/gtest.h>

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"
#include "engine/render/Font.h"
#include "tests/engine/gui/GuiFixture.h"

namespace loo::test {
namespace {

// A scene with one wide label in the middle of the canvas. PointOnChar relies on the upper-left
// alignment, because it measures from the rect's left and top edges.
struct LabelScene : GuiScene {
    Text* label = nullptr;
    LabelScene() {
        GameObject* g = Element("Terms", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200});
        label = g->AddComponent<Text>();
        label->fontSize = 28;
        label->alignment = TextAnchor::UpperLeft;
    }
    // The screen point over the middle of code point `i` of the first line.
    Vec2 PointOnChar(int i) {
        // The middle of character i lies between the width of the text before it and the width
        // including it. Cutting is done on code points so that a Chinese character is not split.
        // Screen y points up, so the first line hangs from r.y + r.h.
        const Text::Layout& l = label->layout();
        std::u32string all = DecodeUtf8(label->plainText());
        float x0 = Font::Measure(EncodeUtf8(all.substr(0, size_t(i))), l.px).x;
        float x1 = Font::Measure(EncodeUtf8(all.substr(0, size_t(i) + 1)), l.px).x;
        GuiRect r = RectTransform::Of(label->gameObject())->WorldRect();
        return {r.x + (x0 + x1) / 2, r.y + r.h - l.lineHeight / 2};
    }
    // Press and release go into separate frames, and the release happens where the press was.
    void Tap(Vec2 at) {
        Down(0, at);
        Frame();
        Up(0);
        Frame();
    }
};

TEST(GuiText, ClickInsideALinkCallsItAndOutsideDoesNot) {
    if (!Font::Available()) GTEST_SKIP() << "no font";
    LabelScene s;
    s.label->SetText("Read the 《隐私政策》 and the 《用户协议》.");
    std::vector<std::string> opened;
    int p = s.label->Find("《隐私政策》");
    int u = s.label->Find("《用户协议》");
    // "Read the " is nine code points long, so the link starts at 9; Find counts characters, not
    // bytes.
    ASSERT_EQ(p, 9);
    ASSERT_GT(u, p);
    s.label->AddLink(p, 6, [&](const std::string& t) { opened.push_back("privacy:" + t); }, Color{0, 0, 1, 1});
    s.label->AddLink(u, 6, [&](const std::string& t) { opened.push_back("terms:" + t); });
    s.Frame();
    // Checks the hit test by itself first: the point made for character 11 must map back to 11.
    EXPECT_EQ(s.label->CharIndexAt(s.PointOnChar(p + 2)), p + 2);

    s.Tap(s.PointOnChar(p + 2));
    s.Tap(s.PointOnChar(2));      // "a" of Read: no link
    s.Tap(s.PointOnChar(p - 1));  // the space just before
    s.Tap(s.PointOnChar(u + 5));  // the last character of the second link
    // Four taps but two entries: the taps on plain text called nothing, and each handler received
    // just the text its range covers.
    EXPECT_EQ(opened, (std::vector<std::string>{"privacy:《隐私政策》", "terms:《用户协议》"}));
    EXPECT_EQ(s.gui().Raycast(s.PointOnChar(2)), s.label->gameObject()) << "a label with links catches pointers";
}

TEST(GuiText, MarkupLinksReportTheirId) {
    if (!Font::Available()) GTEST_SKIP() << "no font";
    LabelScene s;
    s.label->SetText("ab<link=first><color=#FF0000>cd</color></link>ef");
    std::vector<std::string> got;
    s.label->SetMarkupLinkHandler([&](const std::string& id, const std::string& text) { got.push_back(id + "=" + text); });
    s.Frame();
    // The plain text is "abcdef" with the link on characters 2 and 3, so this tap hits "d" and the
    // next one falls on "e", just past the end.
    s.Tap(s.PointOnChar(3));
    s.Tap(s.PointOnChar(4));
    EXPECT_EQ(got, (std::vector<std::string>{"first=cd"}));
}

// The label covers the button and catches the pointer, so a tap that misses the link has to be
// passed on to the parent, while a tap on the link must not press the button as well.
TEST(GuiText, ClickBesideALinkGoesToTheButtonBelow) {
    if (!Font::Available()) GTEST_SKIP() << "no font";
    LabelScene s;
    // The label on a button: text outside the link still presses the button.
    GameObject* button = s.Box("Button", {0, -250}, {800, 100});
    auto* btn = button->AddComponent<Button>();
    int clicks = 0, links = 0;
    btn->onClick.AddListener(nullptr, "count", [&] { ++clicks; });
    s.label->gameObject()->transform()->SetParent(button->transform(), false);
    RectTransform::Of(s.label->gameObject())->SetAnchoredPosition({0, 0});
    RectTransform::Of(s.label->gameObject())->SetSizeDelta({800, 100});
    s.label->SetText("tap here or <link=x>there</link>");
    s.label->SetMarkupLinkHandler([&](const std::string&, const std::string&) { ++links; });
    s.Frame();
    s.Tap(s.PointOnChar(1));
    // Character 13 is the "h" of "there", which begins at 12.
    s.Tap(s.PointOnChar(13));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(links, 1);
}

TEST(GuiText, WrapsAtTheRectWidthAndKeepsRunColours) {
    if (!Font::Available()) GTEST_SKIP() << "no font";
    LabelScene s;
    RectTransform::Of(s.label->gameObject())->SetSizeDelta({160, 400});
    s.label->SetText("one two <color=#FF0000>three four</color> five");
    s.Frame();
    const Text::Layout& l = s.label->layout();
    ASSERT_GE(l.lines.size(), 2u);
    std::string joined;
    bool sawRed = false;
    for (auto& line : l.lines) {
        // Half a pixel of slack for rounding in the measured widths.
        EXPECT_LE(line.width, 160.0f + 0.5f);
        for (auto& p : line.pieces) {
            joined += p.text;
            if (p.ownColor) {
                sawRed = true;
                // Wrapping may split the red run over two lines, so a coloured piece may hold
                // either word or both.
                EXPECT_TRUE(p.text.find("three") != std::string::npos || p.text.find("four") != std::string::npos) << p.text;
            }
        }
        joined += "|";
    }
    EXPECT_TRUE(sawRed);
    // The bar added after each line breaks up the sentence unless it all stayed on one line.
    EXPECT_EQ(joined.find("one two three four five"), std::string::npos) << "it did wrap: " << joined;
    // Not wrapping: one line.
    s.label->wrap = false;
    // No frame runs in between, so layout() itself has to notice the changed setting.
    EXPECT_EQ(s.label->layout().lines.size(), 1u);
}

}  // namespace
}  // namespace loo::test
