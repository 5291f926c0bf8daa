// Desktop entries and suite command lines.
#include "common/system/desktop_entry.h"

#include <sys/stat.h>

#include <fstream>

#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/process/command_line.h"
#include "platform/process/process.h"
#include "platform/text/gbk.h"

namespace brambix::system_detail {

namespace {

constexpr std::string_view kGroupHeader = "[Desktop Entry]";

std::string escape_value(std::string_view value) {
    std::string escaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        switch (c) {
            case '\\': escaped += "\\\\"; break;
            case '\n': escaped += "\\n"; break;
            case '\t': escaped += "\\t"; break;
            case '\r': escaped += "\\r"; break;
            // Only the first blank needs this, because read_desktop_key strips blanks after the
            // '='. Two blanks and "a" are stored as "\s a" and read back whole.
            case ' ': escaped += i == 0 ? "\\s" : " "; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string unescape_value(std::string_view value) {
    std::string plain;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and is kept as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            plain += value[i];
            continue;
        }
        // Stepping past the escaped character keeps it from being read again: an escaped backslash
        // followed by "n" gives a backslash and "n", not a line break.
        switch (value[++i]) {
            case 'n': plain += '\n'; break;
            case 't': plain += '\t'; break;
            case 'r': plain += '\r'; break;
            case 's': plain += ' '; break;
            // Also the path for an escaped backslash; an unknown escape just loses its backslash.
            default: plain += value[i];
        }
    }
    return plain;
}

}  // namespace

bool has_control_character(std::string_view text) {
    // As unsigned char, the bytes of GBK and UTF-8 text from 0x80 up do not turn negative and pass
    // for control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

std::optional<std::string> plain_file_name(std::string_view gbk_name) {
    if (gbk_name.empty() || gbk_name == "." || gbk_name == ".." || has_control_character(gbk_name))
        return std::nullopt;
    if (!platform::is_valid_gbk(gbk_name)) return std::nullopt;
    // Separators: '/' always; '\' only as a byte of its own (never a GBK trail byte).
    if (platform::parse_suite_path(gbk_name).components.size() != 1 || gbk_name.find('/') != std::string_view::npos)
        return std::nullopt;
    std::string name = platform::gbk_to_utf8(gbk_name);
    // Checked again after the conversion, since the UTF-8 form is what becomes the file name.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return std::nullopt;
    return name;
}

std::string program_binary(std::string_view suite_program) {
    std::string folder_part = platform::suite_folder_part(suite_program);
    std::string folder;
    if (folder_part.empty()) {
        std::error_code error;
        folder = platform::current_folder(error);
    } else {
        folder = platform::resolve_path(folder_part);
    }
    return platform::suite_program_path(folder, platform::gbk_to_utf8(platform::suite_name_part(suite_program)));
}

std::vector<std::string> command_arguments(std::string_view suite_command_line) {
    std::vector<std::string> parts = platform::split_command_line(suite_command_line);
    std::vector<std::string> arguments;
    if (parts.empty()) return arguments;
    arguments.push_back(program_binary(parts[0]));
    // Only the program is resolved to a POSIX path. The arguments are merely converted, so a suite
    // path among them keeps its drive letter and backslashes.
    for (std::size_t i = 1; i < parts.size(); ++i) arguments.push_back(platform::gbk_to_utf8(parts[i]));
    return arguments;
}

// The argument a$b% becomes "a\$b%%", quotes included, and an empty one becomes a pair of quotes.
// This is only the quoting layer: write_desktop_entry escapes the backslashes once more, and
// read_desktop_key undoes just that outer layer.
std::optional<std::string> exec_value(const std::vector<std::string>& arguments) {
    std::string exec;
    for (const std::string& argument : arguments) {
        if (has_control_character(argument)) return std::nullopt;
        if (!exec.empty()) exec += ' ';
        exec += '"';
        for (char c : argument) {
            if (c == '"' || c == '`' || c == '$' || c == '\\') exec += '\\';
            // A single '%' would start a field code in an Exec value; doubled, it stands for
            // itself.
            if (c == '%') exec += '%';
            exec += c;
        }
        exec += '"';
    }
    return exec;
}

bool write_desktop_entry(const std::string& path, const EntryFields& fields, unsigned mode) {
    std::string text = std::string(kGroupHeader) + "\n";
    // Keys go out unescaped, so they must not contain '=' or a line break.
    for (const auto& [key, value] : fields) text += key + "=" + escape_value(value) + "\n";
    std::error_code error;
    if (!platform::replace_file_contents(path, text, error)) return false;
    // The mode is set once the new file is in place, so false from here means that the contents
    // were replaced but the mode was not applied.
    return ::chmod(path.c_str(), mode) == 0;
}

std::optional<std::string> read_desktop_key(const std::string& path, std::string_view key) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    bool in_group = false;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            // Any other group header switches matching off again, so a Name under an action's
            // group is not taken for the entry's own.
            in_group = line == kGroupHeader;
            continue;
        }
        if (!in_group) continue;
        std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string_view name = std::string_view(line).substr(0, equals);
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        // The whole name must match, so "Name[zh_CN]" does not answer for "Name", nor does a
        // commented "#Name". The first match wins.
        if (name != key) continue;
        std::string_view value = std::string_view(line).substr(equals + 1);
        while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
        return unescape_value(value);
    }
    return std::nullopt;
}

}  // namespace brambix::system_detail
