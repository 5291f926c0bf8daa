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

// GBK names of the regular files of the current folder that match the pattern
// (platform::match_wildcard), sorted.
std::vector<std::string> matching_files(std::string_view pattern);

}  // namespace caddock::detail
