// What every routine here does with the paths and streams it is given: suite
// paths ("..\tmpfile\x.txt", any case) become POSIX paths, resolved without regard
// to case against the current folder; deletions work on absolute paths.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace brambix::files_detail {

// The POSIX path of a suite path ("" when it names nothing usable).
std::string posix_path(std::string_view suite_path);
// The same made absolute against the current folder ("" when that fails).
std::string absolute_posix_path(std::string_view suite_path);

// Opens a suite path with a mode of the buffered file interface; only the modes
// r, w and a, with +, b and t in any order after them, are taken (nullptr
// otherwise). Text and binary mode are the same here.
std::FILE* open_stream(std::string_view suite_path, std::string_view mode);

// Closes a record's stream and forgets it; 0, or -1 when none was open or the close failed.
int close_stream(std::FILE*& stream);

// Reads one line of at most `max_bytes` bytes, its LF included when it fits, into
// `line`; false at the end of the file (nothing read).
bool read_line(std::FILE* stream, std::string& line, std::size_t max_bytes);

// One match of a wildcard pattern.
struct FolderEntry {
    std::string posix;       // the path on disk
    std::string suite_name;  // the name as GBK text
    bool is_folder = false;
    bool is_regular = false;
    bool is_link = false;  // the entry itself is a symbolic link (is_folder and is_regular follow it)
};

// The matches of a suite pattern ("..\tmpfile\tmp*.*") in its folder part, as a
// Windows folder search gives them ("." and ".." included); false when the folder
// cannot be searched.
bool list_matches(std::string_view suite_pattern, std::vector<FolderEntry>& entries);

// "Clears the attributes": the owner may write the file again.
void make_writable(const std::string& posix);

}  // namespace brambix::files_detail
