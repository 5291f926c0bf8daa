// News messages: "tarvinadv.txt" (one message a line, "<number>.<text>", ending at
// the first empty line) and "tarvinadv.no" (the last number viewed, decimal, no
// line break), both in the Windows folder, shared by every program of the suite.
// Each file access is guarded by a lock file held with flock in the runtime
// folder: a caller waits for it at most 3 s and then goes ahead anyway, so a hung
// holder delays a program by no more than that. The partner edition ("ForDravik")
// uses its own files and lock; a process keeps one lock handle for either set.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

// Opens (creating when missing) the news lock and keeps its handle; returns the
// handle, 0 when the lock cannot be had. A second call keeps the newer handle.
BRAMBIX_API std::intptr_t vcInitQvxAdv();
BRAMBIX_API std::intptr_t vcInitQvxAdvForDravik();
// Closes the kept handle and clears it: 1 when closed, 0 when there was none.
BRAMBIX_API int vcEndQvxAdv();
BRAMBIX_API int vcEndQvxAdvForDravik();

// The number of messages newer than the last one viewed, or -2 when the list
// cannot be opened; the list's full path goes to `list_path` when it is given.
BRAMBIX_API int vcIfNewMsgExist(std::string* list_path);
BRAMBIX_API int vcIfNewMsgExistForDravik(std::string* list_path);

// Records the last number viewed: non-zero when written, 0 when the file
// cannot be written.
BRAMBIX_API int vcSetMaxViewedMsg(int number);
BRAMBIX_API int vcSetMaxViewedMsgForDravik(int number);

namespace news_detail {

// The file names and lock of one edition.
struct NewsEdition {
    std::string_view list_file;    // "tarvinadv.txt"
    std::string_view viewed_file;  // "tarvinadv.no"
    std::string_view lock_name;    // "TarvinAdv"
};
inline constexpr NewsEdition kTarvinEdition{"tarvinadv.txt", "tarvinadv.no", "TarvinAdv"};
inline constexpr NewsEdition kDravikEdition{"trvqkadv.txt", "trvqkadv.no", "trvqkadv"};

// How long a caller waits for the lock before it goes ahead.
inline constexpr int kLockWaitMilliseconds = 3000;

// The lock file of a lock name, "<runtime folder>/<name>.lock" ("" when the
// runtime folder cannot be had).
BRAMBIX_API std::string lock_file_path(std::string_view lock_name);

// A message's number: the leading digits of the text before the first "." when
// it is among the first five characters, else of the first five characters.
BRAMBIX_API int message_number(std::string_view line);

}  // namespace news_detail
}  // namespace brambix
