// The one wildcard matcher for folder searches, copies and deletes, with the
// meaning a Windows folder search gives a pattern: '*' any run (also empty),
// '?' any one character, letters without regard to case; "*.*" also matches a
// name without a dot, and a pattern ending in '.' ("zj*.") matches names
// without an extension.
#pragma once

#include <string_view>

#include "platform/api.h"

namespace platform {

PLATFORM_API bool match_wildcard(std::string_view name, std::string_view pattern);

}  // namespace platform
