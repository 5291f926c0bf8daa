// The review-notebook flag, book paths and the file helpers of the record files.
#include "learning-data/caddock/records/frame.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "platform/files/files.h"
#include "platform/files/record_sets.h"
#include "platform/paths/paths.h"

namespace caddock {
namespace {
// Holds the flag that decides where a book id points, and carries out file work on suite paths.
// book_path reads the flag at every call, so a change affects the next path built and not a file
// already open. The helpers pass their path through posix, and those that read, write or delete
// take an empty result as failure. Whole-file replacement is left to the platform layer, while
// append_file writes in place. OpenFile keeps a read-only descriptor for callers that read in
// several steps.
int g_review_notebook_flag = 0;
}

int vcSetReviewNoteBookFlag(int flag) {
    g_review_notebook_flag = flag;
    return flag;
}

namespace detail {

bool review_notebook_flag() { return g_review_notebook_flag != 0; }

std::string installed_book_path(std::string_view book, std::string_view extension) {
    std::string path(kBooksFolder);
    path.append(book).append(extension);
    return path;
}

std::string local_path(std::string_view name, std::string_view extension) {
    std::string path(name);
    path.append(extension);
    return path;
}

std::string book_path(std::string_view book, std::string_view extension) {
    // A book's library and index have to be opened under the same flag value, or they come from
    // different folders.
    return review_notebook_flag() ? local_path(book, extension) : installed_book_path(book, extension);
}

std::string posix(std::string_view suite_path) { return platform::resolve_path(suite_path); }

std::optional<std::int64_t> file_size(std::string_view suite_path) {
    struct stat st;
    std::string path = posix(suite_path);
    // An empty file gives 0 and a missing one nullopt, so callers test the optional itself to
    // learn whether the file exists.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return static_cast<std::int64_t>(st.st_size);
}

bool read_file(std::string_view suite_path, std::string& bytes) {
    std::error_code error;
    std::string path = posix(suite_path);
    return !path.empty() && platform::is_regular_file(path) && platform::read_file_contents(path, bytes, error);
}

bool replace_file(std::string_view suite_path, std::string_view bytes) {
    std::error_code error;
    std::string path = posix(suite_path);
    return !path.empty() && platform::replace_file_contents(path, bytes, error);
}

bool replace_files(std::span<const FileContents> files) {
    std::vector<platform::FileReplacement> replacements;
    for (const FileContents& file : files) {
        std::string path = posix(file.suite_path);
        // All paths are resolved before the platform call, so one bad path ends the work with no
        // file touched.
        if (path.empty()) return false;
        replacements.push_back({std::move(path), file.bytes, file.remove});
    }
    std::error_code error;
    return platform::replace_files_together(replacements, error);
}

void tidy_folder_of(std::string_view suite_path) {
    const std::string path = posix(suite_path);
    const std::size_t slash = path.rfind('/');
    // "/a/b/x.lib" gives "/a/b" and "x.lib" gives ".". "/x.lib" needs its own case, since cutting
    // at position 0 would leave an empty name.
    platform::tidy_folder(slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash));
}

bool append_file(std::string_view suite_path, std::string_view bytes) {
    std::string path = posix(suite_path);
    if (path.empty()) return false;
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = true;
    // write may take only part of the bytes: after 6 of 10, the loop goes on with the other 4. An
    // interrupted call is repeated, and a result of 0 counts as failure so the loop cannot run
    // forever. Bytes written before a failure stay in the file.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // close can report a write error that was delayed until then.
    if (::close(fd) != 0) ok = false;
    return ok;
}

bool delete_file(std::string_view suite_path) {
    std::string path = posix(suite_path);
    if (path.empty()) return false;
    // With no regular file there, the result is true if the path is free and false if something
    // else, such as a folder, holds the name.
    if (!file_size(suite_path)) return !platform::file_exists(path);
    std::error_code error;
    if (path[0] != '/') {
        std::string folder = platform::current_folder(error);
        if (error) return false;
        path = folder + "/" + path;
    }
    return platform::delete_regular_file(path, error);
}

bool OpenFile::open(std::string_view suite_path) {
    close();
    std::string path = posix(suite_path);
    if (path.empty()) return false;
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    // A folder can be opened read-only as well, so the type is checked on the descriptor; close()
    // sets fd_ to -1, which makes the result false.
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) close();
    return fd_ >= 0;
}

void OpenFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

std::int64_t OpenFile::size() const {
    struct stat st;
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return st.st_size;
}

std::string OpenFile::read_at(std::int64_t offset, std::size_t length) const {
    std::string bytes(length, '\0');
    std::size_t got = 0;
    while (fd_ >= 0 && offset >= 0 && got < length) {
        // pread takes its position as an argument and moves no shared file position, so reads do
        // not disturb one another.
        ssize_t n = ::pread(fd_, bytes.data() + got, length - got, offset + static_cast<std::int64_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Cuts the buffer to what arrived. End of file, a read error, a closed file and a negative
    // offset all show only as a shorter or empty result, so callers compare lengths.
    bytes.resize(got);
    return bytes;
}

}  // namespace detail
}  // namespace caddock
