/*
 * Checks the text path from glyph coverage and measurement through line caching, wrapping and
 * UTF-8 conversion to a text block placed in a rendered frame. Tests that draw or use the cache
 * build a headless scene; the coverage, wrapping and UTF-8 tests call the functions directly.
 * Expected widths come from Font::Measure instead of fixed pixel counts, so they follow whatever
 * font is installed. The cache tests clear the cache before they count, because hits and misses
 * depend on what was drawn earlier.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "tests/engine/render/Pixels.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/TestWorld.h"

namespace loo::test {
namespace {

TEST(Font, TheFaceCoversChineseEnglishAndPunctuation) {
    ASSERT_TRUE(Font::Available()) << "install fonts-wqy-microhei or set LOO_FONT";
    const std::string lines[] = {"第三关：你好, world! 分数 1234", "“引号”、句号。感叹号！ — 等宽 0123",
                                 "关卡设置返回"};
    for (auto& line : lines)
        for (char32_t cp : DecodeUtf8(line))
            EXPECT_TRUE(Font::HasGlyph(cp)) << "U+" << std::hex << uint32_t(cp);
}

TEST(Font, MeasureMatchesWhatIsDrawnAndGrowsWithSize) {
    HeadlessScene s(64, 36);
    const std::string text = "Level 3 — 第三关";
    TexturePtr t = s.ctx().TextLine(text, 28);
    ASSERT_TRUE(t);
    Vec2 m = Font::Measure(text, 28);
    EXPECT_EQ(int(m.x), t->width());
    EXPECT_EQ(int(m.y), t->height());
    // Doubling the size should about double the width; 1.8 instead of 2 leaves room for rounding.
    EXPECT_GT(Font::Measure(text, 56).x, m.x * 1.8f);
    EXPECT_GE(Font::LineHeight(28), int(m.y) - 2);
}

TEST(TextCache, ALineIsRasterisedOnceWhateverItsColour) {
    HeadlessScene s(64, 36);
    TextCache& cache = s.ctx().text();
    cache.Clear();
    // A copy, not a reference: the differences below then count just the lookups made in this
    // test.
    auto before = cache.stats();
    s.ctx().DrawText("你好 Hello", {0, 0}, 28, Color::Red());
    s.ctx().DrawText("你好 Hello", {0, 0}, 28, Color::Green());
    TexturePtr a = s.ctx().TextLine("你好 Hello", 28);
    // Three lookups share text, size and style: the red draw misses, the green draw and TextLine
    // hit. Colour is therefore not part of the key.
    EXPECT_EQ(cache.stats().misses - before.misses, 1u);
    EXPECT_EQ(cache.stats().hits - before.hits, 2u);
    EXPECT_NE(s.ctx().TextLine("你好 Hello", 30), a);  // another size is another entry
    EXPECT_NE(s.ctx().TextLine("你好 Hello", 28, TextStyle::Bold), a);
    EXPECT_EQ(s.ctx().TextLine("", 28), nullptr);
}

TEST(TextCache, StaysWithinItsBoundDroppingTheLeastRecentlyUsed) {
    HeadlessScene s(64, 36);
    TextCache& cache = s.ctx().text();
    cache.Clear();
    // The bounds are bytes, then entries. Three short lines come nowhere near 32 MiB, so the limit
    // of 2 entries is what evicts here.
    cache.SetBounds(32u << 20, 2);
    TexturePtr one = cache.Line("one", 20);
    cache.Line("two", 20);
    cache.Line("one", 20);    // refreshes "one"
    cache.Line("three", 20);  // pushes out "two"
    EXPECT_EQ(cache.stats().entries, 2u);
    uint64_t misses = cache.stats().misses;
    EXPECT_EQ(cache.Line("one", 20), one);
    EXPECT_EQ(cache.stats().misses, misses);
    // Refreshing "one" left "two" as the oldest, so "three" displaced it and this lookup has to
    // rasterise again.
    cache.Line("two", 20);
    EXPECT_EQ(cache.stats().misses, misses + 1);

    // The new bounds apply at once, without waiting for another insert. The newest line stays even
    // though it is larger than the single byte allowed.
    cache.SetBounds(1, 100);  // bytes: only the newest is kept
    EXPECT_EQ(cache.stats().entries, 1u);
}

// Joins without a separator, so the result does not depend on where the breaks fell.
std::u32string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (auto& l : lines) all += l;
    return DecodeUtf8(all);
}

TEST(FontWrap, LinesFitBreakAtSpacesAndBetweenCjkNeverBeforeClosingPunctuation) {
    const int px = 24;
    struct Case {
        std::string text;
        std::string fitting;              // the width allowed is this text's width
        std::vector<std::string> expect;  // empty: check only the invariants
    };
    // In "好好好，世界" three characters fit but the comma does not, and it may not start a line, so the
    // third 好 moves down with it: "好好", "好，世", "界". The ten-letter word has no space to break at
    // and must be split inside to fit.
    const Case cases[] = {
        {"hello world foo", "hello world", {"hello world", "foo"}},
        {"hello world foo", "world", {"hello", "world", "foo"}},
        {"你好世界你好", "你好世界", {"你好世界", "你好"}},
        {"好好好，世界", "好好好", {"好好", "好，世", "界"}},
        {"a\n\nb", "abc", {"a", "", "b"}},
        {"abcdefghij", "abc", {}},
        {"点击 Start 开始游戏。Have fun!", "点击 Start", {}},
    };
    for (auto& c : cases) {
        // The limit is exactly the width of the fitting text, so a line that just reaches it has
        // to be accepted.
        float maxW = Font::Measure(c.fitting, px).x;
        auto lines = Font::Wrap(c.text, px, maxW);
        SCOPED_TRACE(c.text);
        if (!c.expect.empty()) {
            EXPECT_EQ(lines, c.expect);
        }
        std::u32string in;
        for (char32_t cp : DecodeUtf8(c.text))
            if (cp != U' ' && cp != U'\n') in.push_back(cp);
        // Newlines are not filtered here, so one left inside a returned line fails the comparison.
        std::u32string out;
        for (char32_t cp : Joined(lines))
            if (cp != U' ') out.push_back(cp);
        EXPECT_EQ(out, in);  // nothing lost but the spaces at the breaks
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_LE(Font::Measure(lines[i], px).x, maxW) << lines[i];
            // The first line begins where the text does, not at a break, and a blank line has no
            // first character to index.
            if (i > 0 && !lines[i].empty()) {
                char32_t first = DecodeUtf8(lines[i])[0];
                EXPECT_TRUE(std::u32string_view(U"，。！？、").find(first) == std::u32string_view::npos)
                    << lines[i];
            }
        }
    }
}

TEST(Utf8, RoundTripsAndReplacesBrokenBytes) {
    const std::string s = "a你好😀—";
    EXPECT_EQ(EncodeUtf8(DecodeUtf8(s)), s);
    // A three-byte sequence cut after two bytes becomes one replacement character, not one for
    // each byte.
    EXPECT_EQ(DecodeUtf8("\xE4\xBD"), std::u32string(U"\uFFFD"));
    // The literal is split because a hex escape takes in all hex digits that follow: the "b" would
    // become part of it.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              std::u32string(U"a\uFFFDb"));
}

// TextMesh: the anchor names the point of the text block on the object's position.
TEST(TextMesh, AnchorPlacesTheBlockOnThePosition) {
    struct Case {
        TextAnchor anchor;
        // where the drawn box sits around the centre pixel (160, 90)
        bool leftOfCentre, rightOfCentre, aboveCentre, belowCentre;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, false, true, false, true},
        {TextAnchor::MiddleCenter, true, true, true, true},
        {TextAnchor::LowerRight, true, false, true, false},
    };
    // Has to match the camera's background colour below, since the box is found by difference from
    // it.
    const Rgba bg{255, 255, 255, 255};
    for (auto& c : cases) {
        HeadlessScene s(320, 180);
        s.camera->backgroundColor = Color::White();
        s.camera->orthographicSize = 1.8f;  // 50 px per unit
        auto* t = s.Add<TextMesh>("Label");
        t->text = "你好 Hi\n第二行";
        t->fontSize = 40;
        t->characterSize = 0.1f;  // 40 x 0.1 x 0.1 = 0.4 units = 20 px per line
        t->anchor = c.anchor;
        t->color = Color::Black();
        RunFrames(s.world, 1);
        // The rect holds edges, not sizes: w is the right and h the bottom coordinate, hence h - y
        // for the height below.
        SDL_Rect b = Frame(s.ctx()).Bounds(bg, 60);
        SCOPED_TRACE(int(c.anchor));
        ASSERT_GE(b.x, 0);
        // Each side gets 5 px of slack around the centre (160, 90). An UpperLeft block starts near
        // x = 160, which is not below 155, so it does not count as left of centre.
        EXPECT_EQ(b.x < 155, c.leftOfCentre) << b.x;
        EXPECT_EQ(b.w > 165, c.rightOfCentre) << b.w;
        EXPECT_EQ(b.y < 85, c.aboveCentre) << b.y;
        EXPECT_EQ(b.h > 95, c.belowCentre) << b.h;
        EXPECT_NEAR(b.h - b.y, 40, 8);  // two lines of 20 px
        if (c.anchor == TextAnchor::MiddleCenter) {
            EXPECT_NEAR((b.x + b.w) / 2.0, 160, 3);
            EXPECT_NEAR((b.y + b.h) / 2.0, 90, 4);
        }
    }
}

}  // namespace
}  // namespace loo::test
