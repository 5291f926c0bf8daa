// Safe file operations on POSIX paths (resolve suite paths first with
// platform::resolve_path). Files are replaced through a temporary file in the same
// folder that is written, fsync'ed and renamed over the target, so a reader sees
// the old or the new contents, never a half-written file, and a failure leaves the
// old file as it was. Deletions take absolute paths, remove regular files only and
// never recurse. Every failure comes back as a std::error_code; nothing throws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/api.h"

namespace platform {

// Writes a file of the given bytes in place of the target (created when missing).
// An existing target keeps its permission bits; a new one gets 0666 less the umask.
// A target that is a link stays a link: the file it points to is replaced.
// The temporary file is removed on any failure.
PLATFORM_API bool replace_file_contents(const std::string& path, std::string_view contents,
                                        std::error_code& error);

// The streaming form: a temporary file beside the target takes the writes;
// commit() makes it the target; destruction without a successful commit removes it.
// After the first failed write every later write and the commit fail with the
// first error.
class PLATFORM_API AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string target_path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    bool is_open() const { return fd_ >= 0; }
    const std::error_code& error() const { return error_; }
    const std::string& target_path() const { return target_; }  // links followed

    bool write(std::string_view bytes);
    // The temporary file as a read-write stdio stream, for writers that seek back
    // (a header patched at the end); nullptr when the writer is not open. Once it
    // is taken, write() and the caller's own stdio calls share it.
    std::FILE* stream();
    // Flush, fsync, rename over the target, fsync the folder. The writer is closed
    // afterwards whatever the outcome.
    bool commit();
    // Flush, fsync and close, keeping the temporary file for a rename by the
    // caller (replace_files_together); on failure the temporary file goes.
    bool prepare();
    const std::string& temporary_path() const { return temporary_; }
    // The temporary file is the caller's from now on: the writer no longer removes it.
    void release() { temporary_.clear(); }
    // Gives up: removes the temporary file, the target stays untouched.
    void discard();

private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
    std::FILE* stream_ = nullptr;  // owns fd_ once taken
    std::error_code error_;

    void close_file();
};

// A file opened for appending and written piece by piece (each write goes on
// after an interruption or a short count); `create` makes a missing file.
// Closed by close() or at destruction.
class PLATFORM_API AppendFile {
public:
    AppendFile(const std::string& path, bool create);
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    bool is_open() const { return fd_ >= 0; }
    bool write(std::string_view bytes);
    bool close();

private:
    int fd_ = -1;
};

// Replaces several files as one change, all or nothing: every temporary file is
// written and synced, then a journal naming the renames is written and synced,
// then the renames are done and the journal removed. A process that ends before
// the journal exists leaves the old files (and temporary files that the next
// tidy_folder removes); one that ends after it leaves a journal that the next
// tidy_folder of any of the folders it names (record_sets.h) completes. The
// journal lies in the folder of the first file. A rename refused after the
// journal exists is tried once more; still refused, the call fails and the
// journal stays, to be completed by the next tidy.
struct FileReplacement {
    std::string path;
    std::string_view contents;
    bool remove = false;  // the file goes (a missing one is no failure) instead
};
PLATFORM_API bool replace_files_together(std::span<const FileReplacement> files, std::error_code& error);

// Moves files into place as one change, all or nothing, through the same journal
// (a source and its target on one file system): the copies of a backup or a
// restore, made in a folder of their own, become the records at once.
struct FileMove {
    std::string from;
    std::string to;
};
PLATFORM_API bool move_files_together(std::span<const FileMove> moves, std::error_code& error);

// fsync of a file or a folder (a folder's entries: a rename, a new or removed
// name); false when it cannot be opened or synced.
PLATFORM_API bool sync_to_disk(const std::string& path);

// Reads a whole file.
PLATFORM_API bool read_file_contents(const std::string& path, std::string& contents,
                                     std::error_code& error);

// chdir that reports its failure.
PLATFORM_API bool change_folder(const std::string& path, std::error_code& error);
// The current folder ("" with `error` set when it cannot be had).
PLATFORM_API std::string current_folder(std::error_code& error);

// Deletes one regular file (or a link to something that is not a folder, the link
// itself). Refuses relative paths (invalid_argument), folders and links to folders
// (is_a_directory) and anything else that is not a file (operation_not_permitted).
PLATFORM_API bool delete_regular_file(const std::string& absolute_path, std::error_code& error);

// Removes one empty folder (rmdir, never recursive). Refuses relative paths
// (invalid_argument) and links (not_a_directory).
PLATFORM_API bool delete_empty_folder(const std::string& absolute_path, std::error_code& error);

// The names of a folder's entries, "." and ".." left out, in byte order.
PLATFORM_API bool list_folder(const std::string& path, std::vector<std::string>& names,
                              std::error_code& error);

// Last-write time in nanoseconds since the epoch (links followed).
PLATFORM_API bool modification_time(const std::string& path, std::int64_t& nanoseconds,
                                    std::error_code& error);
// Gives the destination the source's last-access and last-write times.
PLATFORM_API bool copy_file_times(const std::string& source, const std::string& destination,
                                  std::error_code& error);

// Copies a regular file's bytes over the destination through replace_file_contents
// (a new destination gets 0666 less the umask; an existing one keeps its bits).
PLATFORM_API bool copy_file(const std::string& source, const std::string& destination,
                            std::error_code& error);

// Renames or moves a file or folder; refuses an existing target (file_exists).
// Between file systems a regular file is copied and its source deleted.
PLATFORM_API bool rename_no_replace(const std::string& from, const std::string& to,
                                    std::error_code& error);

// Queries on a suite path (or a POSIX one), resolved without regard to case
// against `base` (the current folder when empty). Links are followed.
PLATFORM_API bool file_exists(std::string_view path, std::string_view base = {});  // anything
PLATFORM_API bool is_regular_file(std::string_view path, std::string_view base = {});
PLATFORM_API bool is_folder(std::string_view path, std::string_view base = {});

}  // namespace platform
