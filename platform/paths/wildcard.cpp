#include "platform/paths/wildcard.h"

#include <string>

namespace platform {
namespace {

char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Classic glob with one back-tracking point; bytes of GBK names compare as they are.
bool glob(std::string_view name, std::string_view pattern) {
    std::size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || fold(pattern[p]) == fold(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace

bool match_wildcard(std::string_view name, std::string_view pattern) {
    if (pattern == "*.*" || pattern == "*") return true;
    // A trailing dot asks for names without an extension.
    if (!pattern.empty() && pattern.back() == '.') {
        if (name.find('.') != std::string_view::npos) return false;
        return glob(name, pattern.substr(0, pattern.size() - 1));
    }
    // "x*.*" also matches "x" and "xabc": the ".*" may match nothing.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos) {
        return glob(name, pattern.substr(0, pattern.size() - 2));
    }
    return glob(name, pattern);
}

}  // namespace platform
