// The names and the journal format shared by the writers and the tidy-up of
// platform/files (not exported).
// Every name of a work file begins ".kalvo-":
//   temporary files   ".kalvo-tmp-<pid>-<n>" beside their target
//   journals          ".kalvo-journal-<pid>-<n>" in the folder of the first target:
//                     "kalvo-journal 1\n", then for each file its temporary and its
//                     target path (absolute), each ended by a NUL, then "end\n";
//                     an empty temporary path means the target is removed.
//   guards            ".kalvo-guard-<pid>-<n>" in every other folder the journal
//                     names: the journal's absolute path. A folder's tidy finds
//                     through it a journal kept elsewhere that needs its files.
// A journal exists only once every temporary file it names is whole and synced
// and every guard is in place; its writer holds an flock on it until the renames
// are done and it is unlinked. A journal acts only on paths of its own folder and
// of folders holding its guard, so one planted in a folder changes nothing else.
#pragma once

#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace platform::journal {

inline constexpr std::string_view kWorkPrefix = ".kalvo-";  // every work file's name begins so
inline constexpr std::string_view kTemporaryPrefix = ".kalvo-tmp-";
inline constexpr std::string_view kJournalPrefix = ".kalvo-journal-";
inline constexpr std::string_view kGuardPrefix = ".kalvo-guard-";
inline constexpr std::string_view kHeader = "kalvo-journal 1\n";
inline constexpr std::string_view kEnd = "end\n";

using Renames = std::vector<std::pair<std::string, std::string>>;  // temporary, target

std::string encode(const Renames& renames);
bool decode(std::string_view bytes, Renames& renames);

// The process id in a temporary, journal or guard name; 0 when the name is none of them.
long owner_of(std::string_view name);

std::string folder_of(const std::string& path);

// The guard's path in `folder` for the journal at `journal_path`.
std::string guard_path(const std::string& folder, const std::string& journal_path);
// The folders a journal's guards go into: those of its paths other than its own.
std::vector<std::string> guarded_folders(const Renames& renames, const std::string& journal_path);

// Does what is left of a journal's renames and removals (a temporary already gone
// was renamed before); a refused rename is tried once more before it counts.
// Stops at the first one still refused: the journal then stays for the next tidy.
bool carry_out(const Renames& renames, std::error_code& error);

// Removes a journal whose renames are all done, then its guards.
void remove_journal(const std::string& journal_path, const Renames& renames);

}  // namespace platform::journal
