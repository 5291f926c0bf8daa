// GBK text as the suite's files hold it, and its conversion to UTF-8 where
// text meets the screen, a file name or the terminal. Conversion goes through
// iconv's GB18030 code page, which round-trips every GBK byte pair; characters
// that GBK lacks are reported instead of being written as four-byte codes.
#pragma once

#include <string>
#include <string_view>

#include "platform/api.h"

namespace platform {

// What a conversion met that it could not carry over.
struct ConversionResult {
    std::string text;
    bool ok = true;          // false when something was replaced or dropped
    std::size_t bad_at = 0;  // byte offset in the input of the first problem
};

// GBK bytes to UTF-8. Invalid or truncated byte pairs become U+FFFD.
PLATFORM_API ConversionResult gbk_to_utf8_checked(std::string_view gbk);
PLATFORM_API std::string gbk_to_utf8(std::string_view gbk);

// UTF-8 to GBK. A character outside GBK (or invalid UTF-8) becomes `replacement`
// and makes the result not ok; it is never written as a GB18030 four-byte code.
PLATFORM_API ConversionResult utf8_to_gbk_checked(std::string_view utf8, std::string_view replacement = "?");
PLATFORM_API std::string utf8_to_gbk(std::string_view utf8);

// True when the bytes are valid GBK: ASCII, or pairs of a lead byte 0x81-0xFE and
// a trail byte 0x40-0xFE other than 0x7F.
PLATFORM_API bool is_valid_gbk(std::string_view gbk);

}  // namespace platform
