/*
 * Checks the hex digest against the RFC 1321 test strings and against input that is not plain
 * text.
 */
#include <gtest/gtest.h>

#include "engine/web/Md5.h"

namespace loo::test {
namespace {

TEST(Md5, Rfc1321TestSuite) {
    // The last two inputs, 62 and 80 bytes, need a second 64-byte block once padding and length
    // are added.
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto& [in, want] : vectors) EXPECT_EQ(Md5Hex(in), want) << '"' << in << '"';
}

// The explicit length keeps the bytes after the NUL.
TEST(Md5, HashesBytesNotCStrings) {
    // Embedded NUL and UTF-8: the digest covers every byte given.
    EXPECT_EQ(Md5Hex(std::string("a\0b", 3)), "70350f6027bce3713f6b76473084309b");
    // Two characters, but six bytes in UTF-8.
    EXPECT_EQ(Md5Hex("小明"), "4cf350692a4a3bb54d13daacfe8c683b");
}

}  // namespace
}  // namespace loo::test
