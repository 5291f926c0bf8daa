// Lengths, copies, trimming, classification and case of GBK texts.
// A text is the bytes of the string (GBK, no NUL inside). In-place routines
// change the caller's string; bytes of 0x80 or more are never changed or split.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

// Length in bytes.
BRAMBIX_API int vcStrlen(std::string_view text);
// Length in characters as the programs count them: bytes minus half the bytes of
// 0x80 or more (rounded down), plus 1 when that number is odd.
BRAMBIX_API int vcMystrlen(std::string_view text);
BRAMBIX_API int vcVbStrlen(std::string_view text);
BRAMBIX_API int vcVBStringLen(std::string_view text);
// Copies the source into the destination; returns its length + 1 (the NUL counted).
BRAMBIX_API int vcStrcpy(std::string& destination, std::string_view source);
// The low 16 bits as an unsigned number (a 16-bit signed value read as 0..65535).
BRAMBIX_API int vcVbIntegerToUnsigned(std::int32_t value);

// Leading blanks and tabs.
BRAMBIX_API void Ltrim(std::string& text);
// Trailing blanks only (tabs and line ends stay).
BRAMBIX_API void Rtrim(std::string& text);
// The text without its leading and trailing blanks (tabs stay).
BRAMBIX_API std::string TrimBlanks(std::string_view text);
// Trailing blanks, tabs, CR and LF.
BRAMBIX_API void StrongRtrim(std::string& text);
// Leading blanks, then trailing blanks, tabs, CR and LF.
BRAMBIX_API void NoBlankAndReturnChar(std::string& text);
// Cuts a text longer than `maximum` bytes to at most that many without splitting
// a double-byte character (one byte less when the cut falls inside a pair).
BRAMBIX_API void CStrRtrim(std::string& text, int maximum);

// 1 when no byte is 0x80 or more (also for an empty text), else 0.
BRAMBIX_API int IsEnglishWord(std::string_view text);
// 1 when every byte is a digit (also for an empty text), else 0.
BRAMBIX_API int vcIsAllDigit(std::string_view text);
// 1 when the text, right-trimmed of blanks, still holds a blank (several words).
// Only the first kExpressMaxBytes bytes are looked at.
inline constexpr int kExpressMaxBytes = 1199;
BRAMBIX_API int vcIsExpress(std::string_view text);
// 0 when the name holds one of \ " * / : < > ? |, else 1.
BRAMBIX_API int vcIsValidFileName(std::string_view name);

// Compares without regard to ASCII case: negative, 0 or positive.
BRAMBIX_API int vcStrcmp(std::string_view a, std::string_view b);
// ASCII letters to upper or lower case, in place (the second byte of a
// double-byte character stays as it is); returns the text.
BRAMBIX_API std::string& vcStrupr(std::string& text);
BRAMBIX_API std::string& vcStrlwr(std::string& text);

}  // namespace brambix
