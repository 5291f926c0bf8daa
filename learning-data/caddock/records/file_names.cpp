// Checked file names and the pattern listing of the current folder.
#include "learning-data/caddock/records/file_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include "platform/files/files.h"
#include "platform/paths/wildcard.h"
#include "platform/text/gbk.h"

namespace caddock::detail {

bool is_safe_file_name(std::string_view name) {
    if (name.empty() || name == "." || !platform::is_valid_gbk(name)) return false;
    if (name.find("..") != std::string_view::npos) return false;  // '.' is never a GBK trail byte
    // Look for separators outside double-byte characters only: a trail byte may be 0x5C.
    for (std::size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c >= 0x80) {
            ++i;
            continue;
        }
        if (c == '\\' || c == '/' || c == ':' || c == '\0') return false;
    }
    return true;
}

BookTitleProblem book_title_problem(std::string_view title) {
    if (title.empty()) return BookTitleProblem::kEmpty;
    if (!platform::is_valid_gbk(title)) return BookTitleProblem::kUnusable;
    // The single-byte characters, in the order the checks are asked: a blank
    // anywhere first, then the reserved characters, then the rest.
    std::string single;
    for (std::size_t i = 0; i < title.size(); ++i) {
        if (static_cast<unsigned char>(title[i]) >= 0x80) ++i;  // a pair: its trail byte is no character of its own
        else single += title[i];
    }
    if (single.find_first_of(" \t") != std::string::npos) return BookTitleProblem::kBlank;
    if (single.find_first_of("\\/:*?|<>\"") != std::string::npos) return BookTitleProblem::kReservedCharacter;
    for (char c : single)
        if (c == '.' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return BookTitleProblem::kUnusable;
    return BookTitleProblem::kNone;
}

bool is_safe_pattern_part(std::string_view name) {
    return is_safe_file_name(name) && name.find_first_of("*?") == std::string_view::npos;
}

std::vector<std::string> matching_files(std::string_view pattern) {
    std::vector<std::string> names, found;
    std::error_code error;
    if (!platform::list_folder(".", names, error)) return found;
    for (const std::string& name : names) {
        struct stat st;  // names as they are on disk (UTF-8)
        if (::stat(name.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        auto gbk = platform::utf8_to_gbk_checked(name);
        if (!gbk.ok) continue;  // a name the suite cannot spell is none of its files
        if (platform::match_wildcard(gbk.text, pattern)) found.push_back(gbk.text);
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace caddock::detail
