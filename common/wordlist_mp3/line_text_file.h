// LineTextFile: the line-oriented text file of the word-list maker. Reading
// hands out lines of at most buffer size - 2 bytes (a longer line arrives in
// pieces), cut of trailing blanks, tabs, CRs and LFs and of leading blanks and
// tabs. Writing adds "\r\n" to every line; a written file replaces its target
// through a temporary file when it is closed. Paths are POSIX paths. Internal
// to brambix.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files/files.h"

namespace brambix::wordlist {

inline constexpr std::size_t kLineBufferBytes = 1000;

class LineTextFile {
public:
    LineTextFile() = default;
    LineTextFile(const LineTextFile&) = delete;
    LineTextFile& operator=(const LineTextFile&) = delete;
    ~LineTextFile();  // an unfinished written file is dropped

    // "rb" or "wb"; 1, or -1 when the file cannot be opened.
    int open(const std::string& path, std::string_view mode);
    // The line's length before cutting, or -1 at the end of the file.
    int read_line(std::string& line);
    bool write_line(std::string_view text);
    // "[mm:ss.hh]text\r\n" for a time in milliseconds.
    bool write_lrc_line(std::int64_t milliseconds, std::string_view text);
    // For a written file: false when anything it wrote was lost.
    bool close();

private:
    std::FILE* reader_ = nullptr;
    std::unique_ptr<platform::AtomicFileWriter> writer_;
};

// The LRC line of an entry.
std::string lrc_line(std::int64_t milliseconds, std::string_view text);

}  // namespace brambix::wordlist
