#include "platform/text/gbk.h"

#include <gtest/gtest.h>

namespace {

TEST(Gbk, RoundTripsChineseAndTheFullWidthBlank) {
    // "你好" and A3A0, the pair GBK keeps for the full-width blank.
    const std::string gbk = "\xC4\xE3\xBA\xC3 ok \xA3\xA0";
    platform::ConversionResult utf8 = platform::gbk_to_utf8_checked(gbk);
    ASSERT_TRUE(utf8.ok);
    EXPECT_EQ(utf8.text.substr(0, 6), "\xE4\xBD\xA0\xE5\xA5\xBD");
    platform::ConversionResult back = platform::utf8_to_gbk_checked(utf8.text);
    EXPECT_TRUE(back.ok);
    EXPECT_EQ(back.text, gbk);
}

TEST(Gbk, InvalidBytesAreReportedWithTheirOffset) {
    struct Case {
        std::string gbk;
        std::size_t bad_at;
    } cases[] = {
        {"ab\x80", 2},          // 0x80 starts no pair
        {"ab\xC4", 2},          // a lead byte at the end
        {"\xC4\xE3z\xC4\x7F", 3},  // 0x7F is no trail byte
        {"\x81\x30\x81\x30", 0},   // a GB18030 four-byte code is not GBK
    };
    for (const Case& c : cases) {
        platform::ConversionResult r = platform::gbk_to_utf8_checked(c.gbk);
        EXPECT_FALSE(r.ok) << c.gbk;
        EXPECT_EQ(r.bad_at, c.bad_at) << c.gbk;
        EXPECT_FALSE(platform::is_valid_gbk(c.gbk));
    }
}

TEST(Gbk, CharactersOutsideGbkAreReplacedNotWrittenAsFourByteCodes) {
    // U+1F600 (an emoji) and U+0E01 (Thai) have no GBK code.
    platform::ConversionResult r = platform::utf8_to_gbk_checked("a\xF0\x9F\x98\x80" "b\xE0\xB8\x81");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.bad_at, 1u);
    EXPECT_EQ(r.text, "a?b?");
    EXPECT_TRUE(platform::is_valid_gbk(r.text));
}

TEST(Gbk, InvalidUtf8IsReplaced) {
    platform::ConversionResult r = platform::utf8_to_gbk_checked("x\xC3");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.text, "x?");
}

}  // namespace
