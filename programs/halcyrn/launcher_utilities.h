// The launcher's small services: a line-oriented text file, the readers and
// writers of its settings and of the suite's settings (through the settings
// store's registry table; a read creates nothing), its start-with-login entry,
// a file-search iterator, the leap-year test, the entry count of a selection
// file and the bounded run-and-wait of a program. All of them are plain
// functions over the current folder, the settings store and the clock.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Oldfunctions {

// A text file read and written line by line; lines end in CR LF when written.
class CLineFile {
public:
    // `path` is a POSIX path; `buffer_size` bounds a line read at once.
    CLineFile(std::string path, int buffer_size);
    ~CLineFile();  // closes a stream its user left open
    CLineFile(const CLineFile&) = delete;
    CLineFile& operator=(const CLineFile&) = delete;

    // 0 reading, 1 writing (created or emptied), 2 reading and writing, 3 appending,
    // all binary: 1 when open, -1 when not.
    int Open(int mode);
    void Close();
    // The length of the line as read (its line end included), -1 at the end of the
    // file; `text` gets the line without trailing CR, LF, tabs and blanks. A line
    // longer than the buffer comes back in pieces.
    int ReadLine(std::string& text);
    // Writes the text and CR LF; negative on failure.
    int WriteLine(std::string_view text);
    int LastLength() const { return last_length_; }

private:
    std::FILE* stream_ = nullptr;
    std::string path_;
    std::vector<char> buffer_;
    int last_length_ = 0;
};

// A registry value as text, at most `length` bytes of it (`length` becomes the
// bytes taken): 0 when read, -1 when there is none (`text` is then untouched).
int ReadRegistryString(std::string_view root, std::string_view key_path, std::string_view value_name,
                       std::string& text, int& length);
// A value of "kalvo7" (the suite's settings) through ReadRegistryString; the
// fallback when missing.
std::string ReadSuiteSetting(std::string_view section, std::string_view value_name, int most_bytes,
                             std::string_view fallback);

// The launcher's own values; a missing or empty value gives the default.
std::string ReadLauncherSetting(std::string_view value_name, std::string_view fallback);
void WriteLauncherSetting(std::string_view value_name, std::string_view value);
// A launcher setting read as a whole number: the default's number when it is missing or no number.
bool LauncherSettingIsOn(std::string_view value_name);

// The start-with-login entry of a name: written with a command line, or removed.
void SetRunEntry(std::string_view value_name, std::string_view command_line);
void DeleteRunEntry(std::string_view value_name);

// Walks the files matching a pattern (a suite path whose name part may hold '*'
// and '?', matched as a folder search does), in byte order of their names.
struct FindFileIterator {
    FindFileIterator() = default;
    explicit FindFileIterator(std::string search_pattern) : pattern(std::move(search_pattern)) {}
    std::string pattern;
    int count = 0;                    // steps taken
    std::vector<std::string> found;   // the names (GBK), taken at the first step
};
// The next file's name (without folder) in `name` and its length; 0 when none is left.
int NextMatchingFile(FindFileIterator& iterator, std::string& name);

bool IsLeapYear(int year);

// A file's size in bytes divided by 4; 0 when it cannot be opened.
int CountSelectionEntries(const std::string& path);

// Runs the program with its arguments from the current folder and waits for its
// end, for at most `limit`: 1 when it ran and ended, 0 when it could not be
// started, -1 when it overran the limit and was ended.
int RunAndWait(const std::string& program, const std::vector<std::string>& arguments,
               std::chrono::milliseconds limit);

}  // namespace Oldfunctions
