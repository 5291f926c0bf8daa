// The suite's CD: the mounted volumes stand for CD-ROM drives, each under the
// drive letter platform/paths gives it, so "E:\snd\" built from an answer here
// reaches the same volume.
#pragma once

#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

// The character code of the first volume letter whose letter + ":\" + path
// exists (wildcards allowed), 0 when none.
BRAMBIX_API int vcIfCDROMReady(std::string_view relative_path);
// The same search; on success `drive` becomes the letter and ":" and the result
// is 1; else 0 with `drive` untouched.
BRAMBIX_API int vcIfCdFileReady(std::string_view relative_path, std::string& drive);

}  // namespace brambix
