// Cutting GBK text inside the library: a cut never leaves half a double-byte
// character behind (a byte 0x81 or above and the byte after it are one character).
#pragma once

#include <cstddef>
#include <string_view>

namespace ombrel {

// The longest head of `text` of at most `limit` bytes that ends on a whole character.
inline std::string_view gbk_head(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t at = 0;
    while (at < limit) {
        const std::size_t step = static_cast<unsigned char>(text[at]) >= 0x81 ? 2 : 1;
        if (at + step > limit) break;
        at += step;
    }
    return text.substr(0, at);
}

}  // namespace ombrel
