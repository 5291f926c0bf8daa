// How the store compares and splits names, which are GBK bytes: ASCII letters
// match without regard to case, the two bytes of a double-byte character (a lead
// byte of 0x80 or more and the byte after it) only exactly, so that a trail byte
// that happens to be an ASCII letter or a backslash is never folded or split on.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::settings_detail {

// <0, 0 or >0 as a is before, equal to or after b.
int compare_names(std::string_view a, std::string_view b);

// The parts of a registry path between backslashes; empty parts are dropped.
std::vector<std::string_view> split_key_path(std::string_view path);

}  // namespace platform::settings_detail
