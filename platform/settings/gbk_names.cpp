/*
 * Orders names and cuts registry paths by walking GBK bytes from the left, so a trail byte is
 * passed together with its lead byte and not judged alone. The database's collation uses this
 * order and existing tables are indexed by it, so changing it would break lookups in them.
 */
#include "platform/settings/gbk_names.h"

namespace platform::settings_detail {
namespace {

bool is_lead_byte(char c) { return static_cast<unsigned char>(c) >= 0x80; }

unsigned char fold(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

}  // namespace

int compare_names(std::string_view a, std::string_view b) {
    std::size_t i = 0;
    while (i < a.size() && i < b.size()) {
        if (is_lead_byte(a[i]) || is_lead_byte(b[i])) {
            // A double-byte character: both of its bytes compare exactly.
            std::size_t width = i + 1 < a.size() && i + 1 < b.size() ? 2 : 1;
            // Bytes C4 41 and C4 61 give -1 here, although A and a alone would match.
            for (std::size_t k = 0; k < width; ++k) {
                auto x = static_cast<unsigned char>(a[i + k]);
                auto y = static_cast<unsigned char>(b[i + k]);
                if (x != y) return x < y ? -1 : 1;
            }
            i += width;
            continue;
        }
        unsigned char x = fold(a[i]), y = fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
        ++i;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// The views point into path, which must outlive them. Bytes C4 5C 5C 42 give two parts, C4 5C and
// B.
std::vector<std::string_view> split_key_path(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0, i = 0;
    auto flush = [&](std::size_t end) {
        if (end > start) parts.push_back(path.substr(start, end - start));
    };
    while (i < path.size()) {
        if (is_lead_byte(path[i])) {
            i += 2;  // the trail byte may be 0x5C, which is no separator
        } else if (path[i] == '\\') {
            flush(i);
            start = ++i;
        } else {
            ++i;
        }
    }
    flush(path.size());
    return parts;
}

}  // namespace platform::settings_detail
