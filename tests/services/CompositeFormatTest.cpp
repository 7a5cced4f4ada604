/*
 * Runs tables of format strings through CompositeFormat, one table that must produce text and one
 * that must be refused. Both share the FillCase row. A refusal shows as an empty result together
 * with a reason written to why.
 */
#include <gtest/gtest.h>

#include "services/CompositeFormat.h"

namespace loo::test {
namespace {

struct FillCase {
    const char* format;
    std::vector<FormatArg> args;
    const char* want;
};

TEST(CompositeFormat, FillsNumberedArguments) {
    // A positive width pads on the left and a negative one on the right. D counts digits without
    // the sign, so -5 under D3 becomes -005.
    const FillCase cases[] = {
        {"第{0}天", {3}, "第3天"},
        {"{1} before {0}", {"a", "b"}, "b before a"},
        {"{0}{0}", {7}, "77"},
        {"no arguments", {}, "no arguments"},
        {"{{0}} is {0}", {5}, "{0} is 5"},
        {"[{0,3}|{0,-3}]", {7}, "[  7|7  ]"},
        {"[{0,4}]", {"中文"}, "[  中文]"},  // width counts characters, not bytes
        {"{0:D2}:{1:D2}", {7, 30}, "07:30"},
        {"{0:D3}", {-5}, "-005"},
        {"{0:F2}", {0.5f}, "0.50"},
        {"{0}", {0.2f}, "0.2"},  // a float is not widened into 0.20000000298…
        {"{0}/{1}", {true, 'x'}, "True/x"},
    };
    for (auto& c : cases) {
        std::string why;
        auto got = CompositeFormat(c.format, c.args, &why);
        // Must be an ASSERT, because the next line dereferences got.
        ASSERT_TRUE(got) << c.format << ": " << why;
        EXPECT_EQ(*got, c.want) << c.format;
    }
}

TEST(CompositeFormat, MalformedFormatsGiveNothingAndSayWhy) {
    // The wanted text stays empty here and is never compared.
    const FillCase cases[] = {
        {"{", {1}, ""},         {"}", {1}, ""},         {"{0", {1}, ""},          {"{a}", {1}, ""},
        {"{0}}", {1}, ""},      {"{1}", {1}, ""},       {"{0}", {}, ""},          {"{0:Q}", {1}, ""},
        {"{0:D2}", {"x"}, ""},  {"{0:D}", {1.5}, ""},   {"{0,}", {1}, ""},        {"{99999}", {1}, ""},
        {"{0,99999}", {1}, ""}, {"{0:F99}", {1.0}, ""}, {"a {0{1}}", {1, 2}, ""},
    };
    for (auto& c : cases) {
        std::string why;
        EXPECT_FALSE(CompositeFormat(c.format, c.args, &why)) << c.format;
        EXPECT_FALSE(why.empty()) << c.format;
    }
}

}  // namespace
}  // namespace loo::test
