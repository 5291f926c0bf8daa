// Copying, appending, deleting and renaming files, and their times. Paths are
// suite paths resolved without regard to case. Deletions remove regular files only
// and never recurse; the folder-wide deletes refuse an empty path, the root and a
// drive's root. Copies replace their destination through a temporary file, so a
// failed copy leaves the old destination as it was.
#pragma once

#include <string_view>

#include "common/api.h"

namespace brambix {

// Copies over any existing destination and makes both files writable again
// ("normal" attributes); non-zero on success, 0 on failure.
BRAMBIX_API int vcCopyFile(std::string_view source, std::string_view destination);

// Copies every regular file matching the pattern (a path with a folder part and
// wildcards) to the prefix followed by its name, overwriting, and makes each copy
// writable; links are left out. -1 when nothing matches, 0 when a copy failed, else 1.
BRAMBIX_API int vcCopyGroupFile(std::string_view destination_prefix, std::string_view source_pattern);

// Copies every regular file of the source folder to the destination folder (both
// ending in a backslash), overwriting. -1 when nothing matches, 0 when a copy
// failed, else 1.
BRAMBIX_API int vcCopyAllFile(std::string_view destination_folder, std::string_view source_folder);

// Appends the source's bytes to the destination (created when missing);
// 0, or -1 when a file cannot be opened or the append fails.
BRAMBIX_API int vcAppendFile(std::string_view source, std::string_view destination);

// Deletes a regular file (making it writable first); 0, or -1.
BRAMBIX_API int vcDeleteFile(std::string_view path);

// Deletes every regular file of the folder (ending in a backslash), then the folder
// itself. -1 when the folder cannot be searched or is refused (nothing is removed);
// 0 when something could not be removed (a file, a sub-folder left in it); else 1.
BRAMBIX_API int vcDeleteAllFile(std::string_view folder);

// Deletes every regular file matching the pattern in its folder part. -1 when
// nothing matches or the folder is refused, 0 when a delete failed, else 1.
BRAMBIX_API int vcBatDeleteFile(std::string_view pattern);

// Deletes the file of that name (a plain name) in the Windows folder; 0, or -1.
BRAMBIX_API int vcDeleteWinPathFile(std::string_view name);

// Deletes a regular file as it is; 0, or -1.
BRAMBIX_API int vcUnlink(std::string_view path);

// Renames or moves a file; fails when the new path exists. 0, or -1.
BRAMBIX_API int vcRename(std::string_view old_path, std::string_view new_path);

// Gives the destination the source's last-access and last-write times (a creation
// time cannot be set here); 0, or -1 when either file cannot be had.
BRAMBIX_API int vcSetSameFileTime(std::string_view source, std::string_view destination);

// 1 when both files have the same last-write time (a missing file counts as time 0).
BRAMBIX_API int vcIsSameTimeFiles(std::string_view file1, std::string_view file2);

}  // namespace brambix
