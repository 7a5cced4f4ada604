/*
 * ParseMarkup turns a tagged string into plain text, a list of styled runs and a list of links,
 * and these tests compare all three with expected values. A table drives the run checks: each row
 * gives a source, the text left once recognised tags are removed, and the runs that must cover
 * that text in order. Run and link positions count code points while the text is UTF-8, so Slice
 * converts them to bytes before cutting. Links are checked separately.
 */
#include <gtest/gtest.h>

#include "engine/gui/TextMarkup.h"

namespace loo {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

// A missing colour means the run carries none of its own, which differs from any given colour.
// Normal is the default style, so most rows leave it out.
struct RunWant {
    std::string text;
    std::optional<Color> color;
    TextStyle style = TextStyle::Normal;
};

struct Case {
    const char* name;
    const char* src;
    const char* plain;
    std::vector<RunWant> runs;
};

// Cuts a run out of the UTF-8 text. In "你好吗" the run with start 1 and length 1 covers bytes 3 to
// 6, as each of these characters takes three bytes.
std::string Slice(const MarkedText& m, const TextRun& r) {
    size_t a = ByteOffset(m.plain, r.start), b = ByteOffset(m.plain, r.start + r.length);
    return m.plain.substr(a, b - a);
}

TEST(Markup, ParsesIntoRuns) {
    // A closer ends the innermost open tag of its own kind: in the crossed row, y loses the red
    // but stays bold.
    const Case cases[] = {
        {"plain", "hello", "hello", {{"hello", {}}}},
        {"one colour", "a<color=#FF0000>b</color>c", "abc", {{"a", {}}, {"b", kRed}, {"c", {}}}},
        {"nested", "<color=#FF0000>r<color=#00FF00>g</color>r</color>", "rgr", {{"r", kRed}, {"g", kGreen}, {"r", kRed}}},
        {"unclosed keeps its colour to the end", "x<color=#0000FF>yz", "xyz", {{"x", {}}, {"yz", kBlue}}},
        {"stray closer is shown", "a</color>b", "a</color>b", {{"a</color>b", {}}}},
        {"bad colour is shown", "<color=#GG0000>x</color>", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", {}}}},
        {"unknown tag is shown", "<size=40>big", "<size=40>big", {{"<size=40>big", {}}}},
        {"lone angle bracket", "1 < 2 <color=red>r", "1 < 2 r", {{"1 < 2 ", {}}, {"r", kRed}}},
        {"named and quoted", "<color=\"#00FF00\">q</color><color=blue>n</color>", "qn", {{"q", kGreen}, {"n", kBlue}}},
        {"alpha hex", "<color=#FF000080>h</color>", "h", {{"h", Color{1, 0, 0, 128 / 255.0f}}}},
        {"bold and italic", "<b>B<i>BI</i></b><i>I</i>", "BBII",
         {{"B", {}, TextStyle::Bold}, {"BI", {}, TextStyle::BoldItalic}, {"I", {}, TextStyle::Italic}}},
        {"crossed kinds close independently", "<color=#FF0000><b>x</color>y</b>z", "xyz",
         {{"x", kRed, TextStyle::Bold}, {"y", {}, TextStyle::Bold}, {"z", {}}}},
        {"Chinese", "你<color=#FF0000>好</color>吗", "你好吗", {{"你", {}}, {"好", kRed}, {"吗", {}}}},
        {"empty tags leave no runs", "<color=#FF0000></color>", "", {}},
    };
    for (const auto& c : cases) {
        MarkedText m = ParseMarkup(c.src);
        EXPECT_EQ(m.plain, c.plain) << c.name;
        // Must stop here on a mismatch, since the loop below indexes both lists by the expected
        // count.
        ASSERT_EQ(m.runs.size(), c.runs.size()) << c.name;
        int at = 0;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(Slice(m, m.runs[i]), c.runs[i].text) << c.name << " run " << i;
            EXPECT_EQ(m.runs[i].start, at) << c.name << " runs cover the text in order";
            at += m.runs[i].length;
            ASSERT_EQ(m.runs[i].color.has_value(), c.runs[i].color.has_value()) << c.name << " run " << i;
            if (c.runs[i].color) {
                EXPECT_NEAR(m.runs[i].color->r, c.runs[i].color->r, 1e-3) << c.name;
                EXPECT_NEAR(m.runs[i].color->g, c.runs[i].color->g, 1e-3) << c.name;
                EXPECT_NEAR(m.runs[i].color->b, c.runs[i].color->b, 1e-3) << c.name;
                EXPECT_NEAR(m.runs[i].color->a, c.runs[i].color->a, 1e-3) << c.name;
            }
            EXPECT_EQ(m.runs[i].style, c.runs[i].style) << c.name << " run " << i;
        }
        // Together with the start checks this proves there is no gap, overlap or uncovered tail.
        EXPECT_EQ(at, CodePointCount(m.plain)) << c.name;
    }
}

TEST(Markup, LinksAreRangesOfThePlainText) {
    MarkedText m = ParseMarkup("读<link=privacy>《隐私政策》</link>和<link=\"terms\"><color=#FF0000>协议</color>");
    EXPECT_EQ(m.plain, "读《隐私政策》和协议");
    ASSERT_EQ(m.links.size(), 2u);
    // 读 is code point 0, so the first link covers 1 to 6, brackets included; 和 is 7 and the second
    // starts at 8.
    EXPECT_EQ(m.links[0], (MarkupLink{"privacy", 1, 6}));
    EXPECT_EQ(m.links[1], (MarkupLink{"terms", 8, 2})) << "an unclosed link lasts to the end";
    // The coloured part of the second link carries both.
    const TextRun& last = m.runs.back();
    // The run's link is an index into links, so 1 means "terms".
    EXPECT_EQ(last.link, 1);
    EXPECT_TRUE(last.color.has_value());
}

}  // namespace
}  // namespace loo
