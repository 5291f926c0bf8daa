// The names and the journal format shared by the writers and the tidy-up of
// platform/files (not exported).
// Every name of a work file begins ".kalvo-":
//   temporary files   ".kalvo-tmp-<pid>-<n>" beside their target
//   journals          ".kalvo-journal-<pid>-<n>" in the folder of the first target:
//                     "kalvo-journal 1\n", then for each file its temporary and its
//                     target path (absolute), each ended by a NUL, then "end\n";
//                     an empty temporary path means the target is removed.
// A journal exists only once every temporary file it names is whole and synced;
// its writer holds an flock on it until the renames are done and it is unlinked.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::journal {

inline constexpr std::string_view kWorkPrefix = ".kalvo-";  // every work file's name begins so
inline constexpr std::string_view kTemporaryPrefix = ".kalvo-tmp-";
inline constexpr std::string_view kJournalPrefix = ".kalvo-journal-";
inline constexpr std::string_view kHeader = "kalvo-journal 1\n";
inline constexpr std::string_view kEnd = "end\n";

using Renames = std::vector<std::pair<std::string, std::string>>;  // temporary, target

std::string encode(const Renames& renames);
bool decode(std::string_view bytes, Renames& renames);

// The process id in a temporary or journal name; 0 when the name is neither.
long owner_of(std::string_view name);

}  // namespace platform::journal
