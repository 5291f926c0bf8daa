// The detail page of a word or an expression: a GB2312 HTML file with one
// anchored block per section, sound links on example sentences and save links on
// their translations, which the programs' viewers intercept.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

// `lengths` holds the seven section lengths (0: the section is absent) of the
// sections that follow one another in `text`. `sound_link_flag` 1: the caller can
// speak, so "**" sentences get sound links too. Writes the page through a
// temporary file; 0 when written, -1 when the page could not be written (the old
// page is then left as it was).
BRAMBIX_API int vcCreateHtmlDetail(std::span<const std::int32_t> lengths, std::string_view text,
                                   std::string_view page_path, int sound_link_flag);

}  // namespace brambix
