// FindFileObj: wildcard searches of a folder ("..\bdclib\*.lib"), with the
// meaning a Windows folder search gives the pattern (platform::match_wildcard).
// Names come back as GBK text, folders (and "." and "..") included. A search
// takes its list of matches when it starts, so files deleted or added while a
// caller walks it do not disturb it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

namespace files_detail {
struct FolderSearch;
}

// What the search tells of the current match.
struct FindFileData {
    std::string name;  // GBK, no folder
    bool is_folder = false;
    std::uint64_t size = 0;
    std::int64_t last_write_time = 0;  // seconds since the epoch
};

struct FindFileObj {
    std::string pattern;  // a path with wildcards, filled by the caller
    int started = 0;      // the caller sets 0 before the first call
    FindFileData data;    // filled by the library
    files_detail::FolderSearch* handle = nullptr;

    FindFileObj() = default;
    FindFileObj(const FindFileObj&) = delete;
    FindFileObj& operator=(const FindFileObj&) = delete;
    BRAMBIX_API ~FindFileObj();
};

// With the flag 0 starts the search on the pattern (setting the flag when
// something matched); later calls go on with it. The next name and its length,
// 0 when there are no more; the search is closed as soon as it runs out.
BRAMBIX_API int FindFile(FindFileObj& record, std::string& name);
// Closes the record's search when it is still open.
BRAMBIX_API void MyFindClose(FindFileObj& record);
// 1 when a file or folder matches the path (with wildcards when the flag is
// non-zero, else the path as it is), else 0.
BRAMBIX_API int vcIfFileExist(std::string_view path, int wildcards_allowed);

}  // namespace brambix
