// Outside web pages named by the suite's data (news links, detail pages) open
// in the default browser through the kit's web-page opener, and only when
// they are web pages: an address with the scheme http or https, or a bare
// address ("www.x.cn/a"), which is taken as http. Anything else (a local file,
// a program's own scheme) is refused, so shared data cannot open or run things.
#pragma once

#include <string_view>

#include "programs/common/api.h"

// True when the address went to the opener.
KALVO_MODULES_API bool OpenOutsidePage(std::string_view address);
