// Names from outside (book titles, learner names, book ids in re-test names)
// that become file names of the learner's folder or the books folder, and the
// listing of the current folder by a wildcard pattern. A name is safe when it is
// one component: not empty, no '\' or '/', no ':', no "..", no NUL, valid GBK
// (it is stored as UTF-8 on disk). Wildcard characters are refused where a name
// becomes a pattern, so a name can only ever match its own files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/api.h"

namespace caddock::detail {

// Exported: the main program checks a new learner's name with it.
CADDOCK_API bool is_safe_file_name(std::string_view name);
// A safe name without '*' or '?', fit to stand inside a search pattern.
bool is_safe_pattern_part(std::string_view name);

// A title a learner types for a book of his own, which names its files "zj" +
// title in the books folder. Stricter than a safe name: a blank or a '.' is
// refused too (a name with a dot would never be listed as a book), and so is any
// character a file name of the older editions could not hold. Characters are
// read as GBK pairs, so a trail byte 0x5C or 0x7C is no separator.
enum class BookTitleProblem {
    kNone,
    kEmpty,
    kBlank,              // a blank or a tab
    kReservedCharacter,  // one of \ / : * ? | < > "
    kUnusable,           // '.', a control character (NUL included) or not valid GBK
};
CADDOCK_API BookTitleProblem book_title_problem(std::string_view title);

// GBK names of the regular files of the current folder that match the pattern
// (platform::match_wildcard), sorted.
std::vector<std::string> matching_files(std::string_view pattern);

}  // namespace caddock::detail
