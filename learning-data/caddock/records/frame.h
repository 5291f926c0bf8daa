// What every record file of caddock shares: the result codes, the review-notebook
// flag, the paths built from a book id, the open files of the module (at most one
// of each kind per process) and the file helpers. Paths are suite paths relative
// to the current folder (the learner's folder); "..\bdclib\" holds the books.
// Every rewrite goes through platform::AtomicFileWriter: a temporary file beside
// the target, renamed over it, so a failure leaves the old file whole.
#pragma once

#include <bit>
#include <cstring>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/api.h"

namespace caddock {

// Results of every export that reports one.
inline constexpr int kResultOk = 0;
inline constexpr int kCannotOpen = -1;
inline constexpr int kShortRead = -2;
inline constexpr int kShortWrite = -3;

// While non-zero, book ids are paths relative to the current folder (a notebook
// studied like a book) instead of names in "..\bdclib\". Returns the flag.
CADDOCK_API int vcSetReviewNoteBookFlag(int flag);

}  // namespace caddock

namespace caddock::detail {

static_assert(std::endian::native == std::endian::little, "the record files are little-endian");

inline constexpr std::string_view kBooksFolder = "..\\bdclib\\";
inline constexpr char kSeparator = '$';  // opens and closes every library record

bool review_notebook_flag();

// <id><extension> in the current folder while the review-notebook flag is set,
// else "..\bdclib\<id><extension>".
std::string book_path(std::string_view book, std::string_view extension);
// "..\bdclib\<id><extension>", whatever the flag.
std::string installed_book_path(std::string_view book, std::string_view extension);
// <name><extension> in the current folder (a learner's record of a book, or a notebook's file).
std::string local_path(std::string_view name, std::string_view extension);

// The POSIX path of a suite path relative to the current folder (existing
// components matched without regard to case).
std::string posix(std::string_view suite_path);

// Size of a regular file, nullopt when it is missing or cannot be read.
std::optional<std::int64_t> file_size(std::string_view suite_path);
bool read_file(std::string_view suite_path, std::string& bytes);
// Replaces (or creates) the file atomically; false leaves the old file as it was.
bool replace_file(std::string_view suite_path, std::string_view bytes);
// Several files replaced together, all or nothing (platform::replace_files_together:
// a journal completes the renames should the process end part-way).
struct FileContents {
    std::string_view suite_path;
    std::string_view bytes;
    bool remove = false;  // the file goes instead (a missing one is no failure)
};
bool replace_files(std::span<const FileContents> files);
// Completes an interrupted replacement in the folder of a file before it is read
// (platform::tidy_folder).
void tidy_folder_of(std::string_view suite_path);
// Appends bytes (the file created when missing); false when not all were written.
bool append_file(std::string_view suite_path, std::string_view bytes);
// Deletes a regular file of the current folder; true also when it was missing.
bool delete_file(std::string_view suite_path);

// One file kept open between an open export and its read or close.
class OpenFile {
public:
    OpenFile() = default;
    ~OpenFile() { close(); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    bool open(std::string_view suite_path);  // read-only; closes what was open
    void close();
    bool is_open() const { return fd_ >= 0; }
    std::int64_t size() const;
    // Up to `length` bytes from `offset` (fewer at the end of the file).
    std::string read_at(std::int64_t offset, std::size_t length) const;

private:
    int fd_ = -1;
};

// An open file with the count of records its open found (-1 when none is open).
struct CountedFile {
    OpenFile file;
    int count = -1;
    void close() {
        file.close();
        count = -1;
    }
};

// 32-bit words and fixed records to and from file bytes.
template <typename T>
std::vector<T> records_from_bytes(std::string_view bytes) {
    std::vector<T> records(bytes.size() / sizeof(T));
    if (!records.empty()) std::memcpy(records.data(), bytes.data(), records.size() * sizeof(T));
    return records;
}
template <typename T>
std::string bytes_of(std::span<const T> records) {
    return std::string(reinterpret_cast<const char*>(records.data()), records.size_bytes());
}

}  // namespace caddock::detail
