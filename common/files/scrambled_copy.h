// The scrambled copy: every byte combined by exclusive or with a fixed table of 55
// bytes that repeats from the file's start (byte n with kScrambleTable[n mod 55]).
// The same call scrambles a plain file and unscrambles a scrambled one (the stored
// user recordings), so the table must never change.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/api.h"

namespace brambix {

inline constexpr std::array<std::uint8_t, 55> kScrambleTable = {
    0x5A, 0xC3, 0x17, 0x8E, 0x2B, 0xF4, 0x61, 0x09, 0xD7, 0x3C, 0xA5, 0x72, 0x1E, 0xB8,
    0x44, 0xE9, 0x06, 0x9D, 0x53, 0xCA, 0x28, 0x7F, 0xB1, 0x0D, 0xE6, 0x35, 0x98, 0x4F,
    0xC0, 0x1A, 0x83, 0x6E, 0xD2, 0x27, 0xF9, 0x50, 0xAB, 0x14, 0x7C, 0xE3, 0x3A, 0x95,
    0x08, 0xCF, 0x66, 0xB4, 0x21, 0xDA, 0x4C, 0x87, 0x3F, 0xF0, 0x12, 0xA9, 0x5D,
};

// Copies the source to the destination through the table; 1, or -1 when either
// file cannot be opened or the copy cannot be written (the old destination then
// stays as it was). The destination may be the source itself.
BRAMBIX_API int vcPrepareFontLib(std::string_view source, std::string_view destination);

}  // namespace brambix
