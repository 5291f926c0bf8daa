// XDG desktop entries (".desktop" files), as start-with-login entries and
// shortcuts are kept here, and the translation of a suite command line
// ("C:\Kalvo7\kalvo.exe" /x) into the program and arguments an entry starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/api.h"

namespace brambix::system_detail {

// Whether the text holds a control character (below 0x20, or DEL).
BRAMBIX_API bool has_control_character(std::string_view text);

// A file name from a caller's plain name (GBK): UTF-8, or nullopt when the name
// is empty, ".", "..", holds a separator or a control character, or is not GBK.
BRAMBIX_API std::optional<std::string> plain_file_name(std::string_view gbk_name);

// The binary that a suite program path names, as a POSIX path: its folder
// resolved without regard to case (the current folder when it has none) and
// "kalvo.exe" meaning the binary "kalvo" there.
BRAMBIX_API std::string program_binary(std::string_view suite_program);

// A suite command line as an argument list: the program (program_binary) first,
// then its arguments as the suite splits them, all UTF-8. Empty for an empty line.
BRAMBIX_API std::vector<std::string> command_arguments(std::string_view suite_command_line);

// The Exec value of an argument list: every argument quoted and escaped as the
// desktop entry rules say. nullopt when an argument holds a control character.
BRAMBIX_API std::optional<std::string> exec_value(const std::vector<std::string>& arguments);

// Key-value pairs of the "[Desktop Entry]" group, in order; values are written
// with the rules' string escapes (\\, \n, \t, \r, \s for a leading blank).
using EntryFields = std::vector<std::pair<std::string, std::string>>;
// Writes the entry in place of the file (atomically); `mode` as chmod gives it.
BRAMBIX_API bool write_desktop_entry(const std::string& path, const EntryFields& fields, unsigned mode);
// One key's unescaped value, nullopt when the file or the key is missing.
BRAMBIX_API std::optional<std::string> read_desktop_key(const std::string& path, std::string_view key);

}  // namespace brambix::system_detail
