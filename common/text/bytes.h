// Byte rules shared by the text routines (internal to brambix, not exported).
// Every byte of 0x80 or more belongs to a double-byte GBK character; consecutive
// such bytes count in pairs (first, second). A byte below 0x80 is always a
// single byte, even after a first byte: trail bytes below 0x80 are not looked at.
#pragma once

#include <string_view>

namespace brambix::text_bytes {

inline bool is_high(char c) { return static_cast<unsigned char>(c) >= 0x80; }
inline bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
inline char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
inline char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

enum class ByteKind { Single, FirstOfPair, SecondOfPair };

// Walks a text byte by byte, telling each byte's place in the pair rule.
class PairWalker {
public:
    ByteKind next(char c) {
        if (!is_high(c)) {
            after_first_ = false;
            return ByteKind::Single;
        }
        if (after_first_) {
            after_first_ = false;
            return ByteKind::SecondOfPair;
        }
        after_first_ = true;
        return ByteKind::FirstOfPair;
    }

private:
    bool after_first_ = false;
};

}  // namespace brambix::text_bytes
