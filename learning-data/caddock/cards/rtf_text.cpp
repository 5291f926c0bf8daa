// The RTF pieces and escaping; see rtf_text.h.
#include "learning-data/caddock/cards/rtf_text.h"

#include <cstdio>

#include "learning-data/caddock/records/record_text.h"

namespace caddock::detail {

// The first stop that fits wins, so the stops must be in ascending order. With the default table 6
// bytes give three tabs, 7 give two, 15 give one and 23 give a blank.
std::string rtf_tabs_after(std::size_t length, std::span<const TabStop> stops) {
    for (const TabStop& stop : stops) {
        if (length <= stop.up_to) {
            std::string tabs;
            for (int i = 0; i < stop.tabs; ++i) tabs += RtfPieces::kTab;
            return tabs;
        }
    }
    return " ";
}

// The limit is tested only between characters, so no escape is ever cut in half but the result can
// pass it: at 394 bytes a double-byte character still goes in and makes 402.
std::string rtf_escaped(std::string_view text, std::size_t limit) {
    std::string escaped;
    for (std::size_t at = 0; at < text.size() && escaped.size() < limit;) {
        const std::size_t length = char_length(text, at);
        for (std::size_t i = 0; i < length; ++i) {
            const auto byte = static_cast<unsigned char>(text[at + i]);
            // The length tests keep the second byte of a double-byte character, which can equal a
            // backslash or brace, from being escaped as one.
            if (length == 1 && byte == '\t') {
                escaped += RtfPieces::kTab;
            } else if (length == 1 && (byte == '\\' || byte == '{' || byte == '}')) {
                escaped += '\\';
                escaped += static_cast<char>(byte);
            } else if (length == 1 && byte >= 0x20 && byte < 0x7F) {
                escaped += static_cast<char>(byte);
            } else {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\'%02x", byte);
                escaped += hex;
            }
        }
        at += length;
    }
    return escaped;
}

}  // namespace caddock::detail

