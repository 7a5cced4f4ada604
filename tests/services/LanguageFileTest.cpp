/*
 * Feeds whole language files as strings to ParseLanguageFile and checks the table that comes back,
 * both its entries and its report of a repeated key.
 */
#include <gtest/gtest.h>

#include <map>

#include "services/LanguageFile.h"

namespace loo::test {
namespace {

TEST(LanguageFile, ReadsKeysAndTextsLineByLine) {
    const std::string file =
        "\xEF\xBB\xBF# a comment without an equals sign\n"
        "a=b=c\n"
        "two_breaks = one\\ntwo\\nthree\n"
        "abc\n"
        "\n"
        "windows = line\r\n"
        "  padded\t=\t  text  \n"
        "\xE3\x80\x80wide\xE3\x80\x80=\xE3\x80\x80全角\xE3\x80\x80\n"
        "empty =\n"
        "last = no line feed";
    // Zero in repeatedAtLine means that no key was repeated.
    LanguageTable t = ParseLanguageFile(file);
    EXPECT_EQ(t.repeatedAtLine, 0);
    using Table = std::map<std::string, std::string>;
    const Table want{
        {"a", "b=c"},
        {"two_breaks", "one\ntwo\nthree"},
        {"windows", "line"},
        {"padded", "text"},
        {"wide", "全角"},
        {"empty", ""},
        {"last", "no line feed"},
    };
    // Comparing whole maps also catches extra entries, such as one made from the "abc" line, which
    // has no equals sign.
    EXPECT_EQ(Table(t.entries.begin(), t.entries.end()), want);
}

TEST(LanguageFile, ARepeatedKeyKeepsItsFirstTextAndReadingGoesOn) {
    LanguageTable t = ParseLanguageFile("one = 1\ntwo = 2\n\n one =again\nthree = 3\n");
    EXPECT_EQ(t.repeatedAtLine, 4);
    EXPECT_EQ(t.repeatedKey, "one");
    ASSERT_EQ(t.entries.size(), 3u);
    EXPECT_EQ(t.entries.at("one"), "1");  // the first text stays
    EXPECT_EQ(t.entries.at("three"), "3");  // and nothing after it is dropped
}

}  // namespace
}  // namespace loo::test
