// The suite's own paths ("..\bdclib\x.lib", "tmpfile\", "C:\dir\f.wav") and the
// POSIX paths they stand for.
//
// A suite path is GBK text; '\' and '/' both separate; "X:" at the start names a
// drive; a leading separator makes the path absolute (a POSIX absolute path such as
// "/home/ann/kalvo7/x" passes through as it is). Resolution matches every component
// that exists on disk without regard to ASCII case; a component that does not exist
// keeps exactly the given name (converted to UTF-8, the file names' encoding on disk).
//
// Drive letters: an ordered list of mount roots gets the letters from "C" on. The
// first root is the system drive; the others are mounted volumes (what the suite
// calls CD-ROM drives). By default the list is "/", then the mount points found
// below /media/$USER, /run/media/$USER and /mnt, each group sorted by name; tests
// inject their own list. Both directions use the same list, so a routine that
// answers a drive letter and a caller that builds "X:\..." from it meet at the same
// folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"

namespace platform {

// A suite path taken apart, without any look-up on disk. Components stay GBK.
struct SuitePath {
    char drive = 0;                       // 'C'..'Z' (upper case), 0 when none
    bool absolute = false;                // starts at a root (a drive's or "/")
    std::vector<std::string> components;  // empty components dropped; "." and ".." kept
    bool trailing_separator = false;      // "tmpfile\" names a folder
};
PLATFORM_API SuitePath parse_suite_path(std::string_view suite_path);

// The POSIX path of a suite path, without looking at the disk: separators become
// '/', names become UTF-8, a drive letter becomes its mount root. Empty when the
// drive letter has no root.
PLATFORM_API std::string to_posix_path(std::string_view suite_path);

// The POSIX path of a suite path, matching each existing component without regard
// to ASCII case. A relative suite path is taken relative to `base` (a POSIX path,
// used as it is); with an empty base it is relative to the current folder and the
// result stays relative ("..\BdcLib\X.LIB" -> "../bdclib/x.lib" when those exist).
// Empty when the drive letter has no root or the suite path is empty.
PLATFORM_API std::string resolve_path(std::string_view suite_path, std::string_view base = {});

// The reverse, for routines that answer a path: a POSIX path (UTF-8) as suite text
// (GBK, '\' separators); an absolute path gets the drive-letter form of the longest
// mount root it lies under ("/media/ann/CD/snd" -> "D:\snd", "/" -> "C:\").
// Characters that GBK lacks become '?'; the checked form says so.
PLATFORM_API std::string to_suite_path(std::string_view posix_path);
PLATFORM_API bool to_suite_path_checked(std::string_view posix_path, std::string& suite_path);

// The folder part of a suite path, up to and including its last separator ("" when
// none; "C:" for "C:x"), and the name after it (a file name or a wildcard pattern).
PLATFORM_API std::string suite_folder_part(std::string_view suite_path);
PLATFORM_API std::string suite_name_part(std::string_view suite_path);

// Compare or fold without regard to ASCII case; other bytes compare as they are.
PLATFORM_API bool equal_ignoring_ascii_case(std::string_view a, std::string_view b);
PLATFORM_API std::string ascii_lower(std::string_view text);

// The binary that stands for a program name of the suite: "Kalvo.EXE" -> "kalvo",
// "ombrel.exe" -> "ombrel"; a name without ".exe" is only lowered.
PLATFORM_API std::string program_binary_name(std::string_view program_name);

// Drive letters.
PLATFORM_API std::vector<std::string> drive_roots();             // the roots lettered from 'C'
PLATFORM_API void set_drive_roots(std::vector<std::string> roots);  // inject (tests)
PLATFORM_API void use_default_drive_roots();                     // undo set_drive_roots
PLATFORM_API std::vector<std::string> default_drive_roots();     // "/" and the mounted volumes
PLATFORM_API std::string drive_root(char letter);                // "" when the letter has no root
PLATFORM_API char drive_letter_of(std::string_view posix_path);  // 0 when under no root
PLATFORM_API std::vector<char> volume_drive_letters();           // every letter but the system drive's
inline constexpr char kSystemDriveLetter = 'C';

}  // namespace platform
