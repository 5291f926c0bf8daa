// Atomic replacement, checked chdir, guarded delete, copy, rename without replace,
// and the existence queries over the case-insensitive resolver.
#include "platform/files/files.h"

#include <memory>
#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <cstdlib>
#include <cerrno>
#include <vector>

#include "platform/files/journal.h"
#include "platform/files/record_sets.h"
#include "platform/paths/paths.h"

namespace platform {
namespace {

constexpr mode_t kNewFileMode = 0666;  // less the umask, as for any new file
// Bounds the retries when a temporary name is already taken.
constexpr int kTemporaryNameAttempts = 100;
constexpr std::size_t kCopyChunk = 1 << 16;

// The default argument reads errno at the call, so call this before anything else can change it.
std::error_code errno_code(int value = errno) { return {value, std::generic_category()}; }

// Sets the error and answers false, the shape of every failure below.
bool fail(std::error_code& error, std::error_code code) {
    error = code;
    return false;
}
bool fail(std::error_code& error, std::errc code) { return fail(error, std::make_error_code(code)); }

// lstat of a path that must be absolute (deletions never guess the folder).
bool lstat_absolute(const std::string& path, struct stat& st, std::error_code& error) {
    // A relative path is refused, because its meaning would depend on the current folder.
    if (path.empty() || path[0] != '/') return fail(error, std::errc::invalid_argument);
    if (::lstat(path.c_str(), &st) != 0) return fail(error, errno_code());
    return true;
}

using journal::folder_of;

// Loops because write() may take only part of the bytes or be interrupted by a signal. On failure
// some of the bytes may already be in the file.
bool write_all(int fd, std::string_view bytes, std::error_code& error) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno_code();
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A fresh hidden file beside the target, created exclusively so that no other
// writer's temporary file (or a planted link) is ever opened.
int open_temporary(const std::string& target, std::string& temporary, std::error_code& error) {
    // Shared by all threads, so the process id and this number together give each call its own
    // names. A leftover file of an earlier process with the same id costs one more attempt.
    static std::atomic<unsigned> counter{0};
    const std::string folder = folder_of(target);
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
        // The root folder becomes an empty string here, so the path does not start with two
        // slashes.
        temporary = (folder == "/" ? "" : folder) + "/" + std::string(journal::kTemporaryPrefix) +
                    std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
        int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);  // readable for stream()
        if (fd >= 0) return fd;
        // Another name helps only against a clash; a missing folder or a lack of rights would fail
        // again.
        if (errno != EEXIST) break;
    }
    error = errno_code();
    // An empty name tells the callers that there is no file to unlink.
    temporary.clear();
    return -1;
}

}  // namespace

// Failures are kept in error_, and write() and commit() then answer false. The temporary file is
// made in the folder of the final target, after links are resolved, because rename() works only
// within one file system.
AtomicFileWriter::AtomicFileWriter(std::string target_path) : target_(std::move(target_path)) {
    if (target_.empty() || target_.back() == '/') {
        error_ = std::make_error_code(std::errc::invalid_argument);
        return;
    }
    struct stat st;
    // A link is kept: the file it points to is the one replaced.
    if (::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        // A link that leads nowhere cannot be resolved. The target then stays the link's own path,
        // and commit() replaces the link itself.
        if (char* real = ::realpath(target_.c_str(), nullptr)) {
            target_ = real;
            ::free(real);
        }
    }
    if (::stat(target_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        error_ = std::make_error_code(std::errc::is_a_directory);
        return;
    }
    // Done before this writer's own temporary file exists and before the target's rights are read
    // below.
    tidy_folder(folder_of(target_));
    fd_ = open_temporary(target_, temporary_, error_);
    // When there is no target yet, the temporary file keeps the rights it was created with.
    if (fd_ >= 0 && ::stat(target_.c_str(), &st) == 0) {
        ::fchmod(fd_, st.st_mode & 07777);  // the replaced file keeps its rights
    }
}

AppendFile::AppendFile(const std::string& path, bool create) {
    // O_APPEND places each write at the file's current end, even when another process has added to
    // it meanwhile. Without `create` a missing file is not made.
    if (!path.empty()) fd_ = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | (create ? O_CREAT : 0), 0666);
}

AppendFile::~AppendFile() { close(); }

bool AppendFile::write(std::string_view bytes) {
    while (fd_ >= 0 && !bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A result of 0 also counts as failure, since repeating it could loop forever.
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    // A closed file answers false even when there was nothing to write.
    return fd_ >= 0;
}

// A second call finds no descriptor and answers true. The descriptor is forgotten even when
// closing failed, so a number reused by another open is not closed by mistake.
bool AppendFile::close() {
    const bool ok = fd_ < 0 || ::close(fd_) == 0;
    fd_ = -1;
    return ok;
}

AtomicFileWriter::~AtomicFileWriter() { discard(); }

// The first error stays: later writes are refused and commit() fails, so a caller may write
// several pieces and check only at the end.
bool AtomicFileWriter::write(std::string_view bytes) {
    if (fd_ < 0) {
        if (!error_) error_ = std::make_error_code(std::errc::bad_file_descriptor);
        return false;
    }
    if (error_) return false;
    // Once stream() has been used, bytes must go through its buffer too, or they would land out of
    // order with what is still waiting there.
    if (stream_ == nullptr) return write_all(fd_, bytes, error_);
    if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) {
        // A failed fwrite() need not set errno, and a code of 0 would read as success.
        error_ = errno_code(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

// Made on the first call and the same afterwards. It takes over the descriptor, so a caller must
// not close it. Despite the "w" mode, fdopen() does not truncate the file.
std::FILE* AtomicFileWriter::stream() {
    if (fd_ < 0 || stream_ != nullptr) return stream_;
    stream_ = ::fdopen(fd_, "w+b");
    if (stream_ == nullptr && !error_) error_ = errno_code();
    return stream_;
}

void AtomicFileWriter::close_file() {
    if (stream_ != nullptr) {
        // fclose() closes the descriptor as well, so closing that too would be a second close. It
        // can also fail on the last buffered bytes, which is why its result is kept.
        if (std::fclose(stream_) != 0 && !error_) error_ = errno_code();
    } else if (fd_ >= 0 && ::close(fd_) != 0 && !error_) {
        error_ = errno_code();
    }
    stream_ = nullptr;
    fd_ = -1;
}

// Brings the temporary file whole to disk and closes it, but does not rename it.
// replace_files_together() uses this to have its new contents ready before any target changes.
bool AtomicFileWriter::prepare() {
    if (fd_ < 0 || error_) {
        if (!error_) error_ = std::make_error_code(std::errc::bad_file_descriptor);
        discard();
        return false;
    }
    // The order matters: fflush() hands the buffer to the system, and fsync() brings to disk what
    // the system has. The other way round, the buffered bytes would miss the sync.
    if (stream_ != nullptr && std::fflush(stream_) != 0) error_ = errno_code();
    if (!error_ && ::fsync(fd_) != 0) error_ = errno_code();
    close_file();
    if (error_) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    return true;
}

bool AtomicFileWriter::commit() {
    if (!prepare()) return false;
    // rename() swaps the name in one step, so a reader finds either the old file or the new one.
    // The contents were synced before, so the name does not reach disk ahead of them.
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error_ = errno_code();
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return false;
    }
    // The temporary name no longer exists, and clearing it keeps the destructor from unlinking
    // anything.
    temporary_.clear();
    // Makes the rename itself last through a power cut. Its result is not reported, because the
    // target has already been replaced.
    sync_to_disk(folder_of(target_));
    return true;
}

// Harmless after commit() or a second time, since descriptor, stream and name are then empty.
void AtomicFileWriter::discard() {
    const std::error_code kept = error_;
    close_file();
    error_ = kept;  // a close error while giving up is not the writer's error
    if (!temporary_.empty()) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
    }
}

bool replace_file_contents(const std::string& path, std::string_view contents, std::error_code& error) {
    error.clear();
    AtomicFileWriter writer(path);
    // If either step fails, the old file stays and the writer's destructor clears up.
    if (!writer.write(contents) || !writer.commit()) {
        error = writer.error();
        return false;
    }
    return true;
}

namespace {

// Journal entries need full names, because whoever completes them later may run in another folder.
std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    std::error_code error;
    return current_folder(error) + "/" + path;
}

// The journal of a change, written under a temporary name and renamed into place
// only when whole. The guards of the other folders it names come first, then
// every folder holding one of its temporaries or guards is synced, so that after
// a power cut a journal never names a file whose entry is lost. The returned
// descriptor holds the journal's lock until closed.
int write_journal(const journal::Renames& renames, const std::string& folder, std::string& path,
                  std::error_code& error) {
    std::string temporary;
    // open_temporary() uses just the folder of its target, so no file called x is created.
    int fd = open_temporary(folder + "/x", temporary, error);
    if (fd < 0) return -1;
    const std::string name = temporary.substr(temporary.rfind('/') + 1);
    // The number part of the temporary name is kept and the prefix exchanged, so the journal's
    // name is as distinct as the temporary one.
    path = temporary.substr(0, temporary.rfind('/') + 1) + std::string(journal::kJournalPrefix) +
           name.substr(journal::kTemporaryPrefix.size());
    std::vector<std::string> guards;
    auto give_up = [&] {
        // errno is read before the calls below can overwrite it, and an error already set by
        // write_all() has precedence.
        if (!error) error = errno_code();
        for (const std::string& guard : guards) ::unlink(guard.c_str());
        ::unlink(temporary.c_str());
        ::close(fd);
        return -1;
    };
    // Locked while still under its temporary name, so the journal is already locked when it
    // appears under its final one. The lock belongs to the open file and is kept through the
    // rename.
    if (::flock(fd, LOCK_EX) != 0) return give_up();
    // A set, so a folder shared by several files is synced once.
    std::set<std::string> folders{folder};
    for (const auto& [from, target] : renames)
        if (!from.empty()) folders.insert(folder_of(from));
    for (const std::string& other : journal::guarded_folders(renames, path)) {
        const std::string guard = journal::guard_path(other, path);
        // O_EXCL makes an existing guard a failure, so the guard of another journal is not
        // overwritten.
        const int guard_fd = ::open(guard.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (guard_fd < 0) return give_up();
        // Recorded before anything is written to it, so that give_up() also removes a half-written
        // guard.
        guards.push_back(guard);
        folders.insert(other);
        // The guard holds the journal's path, which leads from this folder to the journal.
        bool written = write_all(guard_fd, path, error);
        if (written && ::fsync(guard_fd) != 0) {
            error = errno_code();
            written = false;
        }
        ::close(guard_fd);
        if (!written) return give_up();
    }
    for (const std::string& one : folders) sync_to_disk(one);
    if (!write_all(fd, journal::encode(renames), error) || ::fsync(fd) != 0) return give_up();
    // The turning point: before it a failure undoes everything made here, after it the journal is
    // in force and nothing more is undone.
    if (::rename(temporary.c_str(), path.c_str()) != 0) return give_up();
    sync_to_disk(folder);
    return fd;
}

}  // namespace

// Journal, renames, journal gone: the common end of the two all-or-nothing changes.
// `committed` runs once the journal exists; from then on the change is made, and
// what a refused rename leaves undone stays in the journal for the next tidy of
// its folder or of a folder it guards (the call still reports the failure).
static bool rename_under_journal(const journal::Renames& renames, std::error_code& error,
                                 const std::function<void()>& committed = {}) {
    std::string journal_path;
    // The journal lies in the folder of the first target, so the list must not be empty.
    int journal_fd = write_journal(renames, folder_of(renames.front().second), journal_path, error);
    if (journal_fd < 0) return false;
    // Runs before the first rename, so the writers have given up their temporary files even if a
    // rename fails.
    if (committed) committed();
    const bool done = journal::carry_out(renames, error);
    // Removed only when the renames are done, and while its lock is still held.
    if (done) journal::remove_journal(journal_path, renames);
    ::close(journal_fd);
    return done;
}

// The names are checked before anything on disk is touched, so an invalid entry leaves the files
// as they were.
bool move_files_together(std::span<const FileMove> moves, std::error_code& error) {
    error.clear();
    journal::Renames renames;
    for (const FileMove& move : moves) {
        // In a journal an empty source means that the target is removed, so letting one through
        // would turn a move into a deletion.
        if (move.from.empty()) return fail(error, std::errc::invalid_argument);
        renames.emplace_back(absolute(move.from), absolute(move.to));
    }
    if (renames.empty()) return true;
    tidy_folder(folder_of(renames.front().second));
    return rename_under_journal(renames, error);
}

// First the new contents are written and synced beside their targets, then one journal lists the
// changes. A failure in the first part leaves all targets as they were.
bool replace_files_together(std::span<const FileReplacement> files, std::error_code& error) {
    error.clear();
    // The writers live until the function returns, since their destructors are what removes the
    // temporary files after an early failure.
    std::vector<std::unique_ptr<AtomicFileWriter>> writers;
    journal::Renames renames;  // an empty temporary: the target is removed
    for (const FileReplacement& file : files) {
        if (file.remove) {
            renames.emplace_back(std::string(), absolute(file.path));
            continue;
        }
        writers.push_back(std::make_unique<AtomicFileWriter>(file.path));
        AtomicFileWriter& writer = *writers.back();
        if (!writer.write(file.contents) || !writer.prepare()) {
            error = writer.error();
            return false;  // the writers remove their temporary files
        }
        // The writer's own target path is used, because its constructor may have followed a link
        // to another file.
        renames.emplace_back(absolute(writer.temporary_path()), absolute(writer.target_path()));
    }
    if (renames.empty()) return true;
    // Once the journal exists the change is made: the renames are completed by
    // whoever next tidies the folder, should this process end before they are done.
    return rename_under_journal(renames, error, [&writers] {
        // From here the temporary files belong to the journal. A destructor that unlinked one
        // would take away the source of a rename still to be done.
        for (auto& writer : writers) writer->release();
    });
}

// Works on a folder as well, where it makes created, renamed and removed entries last. Opening for
// reading is enough for fsync().
bool sync_to_disk(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A read error midway leaves the bytes read so far in `contents`, so the result has to be checked
// before they are used.
bool read_file_contents(const std::string& path, std::string& contents, std::error_code& error) {
    error.clear();
    contents.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(error, errno_code());
    std::vector<char> chunk(kCopyChunk);
    for (;;) {
        ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            error = errno_code();
            break;
        }
        if (n == 0) break;
        contents.append(chunk.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return !error;
}

// The current folder belongs to the whole process, so relative paths in other threads change their
// meaning too.
bool change_folder(const std::string& path, std::error_code& error) {
    error.clear();
    if (path.empty()) return fail(error, std::errc::invalid_argument);
    if (::chdir(path.c_str()) != 0) return fail(error, errno_code());
    return true;
}

// An empty result means failure, with the reason in `error`.
std::string current_folder(std::error_code& error) {
    error.clear();
    std::vector<char> buffer(4096);
    for (;;) {
        if (::getcwd(buffer.data(), buffer.size())) return buffer.data();
        if (errno != ERANGE) {
            error = errno_code();
            return {};
        }
        // ERANGE means the path did not fit, so the buffer doubles from 4096 to 8192 and so on
        // until it does.
        buffer.resize(buffer.size() * 2);
    }
}

// Removes regular files and links; a folder, device, pipe or socket is refused. For a link, the
// link goes and the file it points to stays.
bool delete_regular_file(const std::string& absolute_path, std::error_code& error) {
    error.clear();
    struct stat st;
    if (!lstat_absolute(absolute_path, st, error)) return false;
    if (S_ISLNK(st.st_mode)) {
        struct stat target;
        // A link to a folder is refused like the folder. If nothing is found behind the link, it
        // is deleted as a plain entry.
        if (::stat(absolute_path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) {
            return fail(error, std::errc::is_a_directory);
        }
    } else if (S_ISDIR(st.st_mode)) {
        return fail(error, std::errc::is_a_directory);
    } else if (!S_ISREG(st.st_mode)) {
        return fail(error, std::errc::operation_not_permitted);
    }
    if (::unlink(absolute_path.c_str()) != 0) return fail(error, errno_code());
    return true;
}

bool delete_empty_folder(const std::string& absolute_path, std::error_code& error) {
    error.clear();
    // With a trailing slash lstat() would follow a link to its folder, and the check below would
    // not see the link. "/a/b//" becomes "/a/b", while "/" stays.
    std::string path = absolute_path;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    struct stat st;
    if (!lstat_absolute(path, st, error)) return false;
    // A link to a folder is refused too, because lstat() describes the link.
    if (!S_ISDIR(st.st_mode)) return fail(error, std::errc::not_a_directory);
    // rmdir() itself refuses a folder that still has entries, so no separate check can go stale in
    // between.
    if (::rmdir(path.c_str()) != 0) return fail(error, errno_code());
    return true;
}

bool list_folder(const std::string& path, std::vector<std::string>& names, std::error_code& error) {
    error.clear();
    names.clear();
    // An empty path stands for the current folder.
    DIR* dir = ::opendir(path.empty() ? "." : path.c_str());
    if (!dir) return fail(error, errno_code());
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    ::closedir(dir);
    // readdir() promises no order; sorting by byte values gives the same list each time, with
    // capitals before small letters.
    std::sort(names.begin(), names.end());
    return true;
}

bool modification_time(const std::string& path, std::int64_t& nanoseconds, std::error_code& error) {
    error.clear();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return fail(error, errno_code());
    // Widened to 64 bits before multiplying: 2 seconds and 5 nanoseconds give 2000000005.
    nanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

// Access and modification time are both set, with the nanoseconds kept. Links are followed on both
// sides.
bool copy_file_times(const std::string& source, const std::string& destination, std::error_code& error) {
    error.clear();
    struct stat st;
    if (::stat(source.c_str(), &st) != 0) return fail(error, errno_code());
    const timespec times[2] = {st.st_atim, st.st_mtim};
    if (::utimensat(AT_FDCWD, destination.c_str(), times, 0) != 0) return fail(error, errno_code());
    return true;
}

// The source is opened and checked before the writer exists, so a missing or unsuitable source
// leaves the destination alone.
bool copy_file(const std::string& source, const std::string& destination, std::error_code& error) {
    error.clear();
    int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return fail(error, errno_code());
    struct stat st;
    // Asks about the open descriptor, so the type checked belongs to the very file that is read,
    // even if the path changes meanwhile.
    if (::fstat(in, &st) != 0) {
        error = errno_code();
    } else if (S_ISDIR(st.st_mode)) {
        error = std::make_error_code(std::errc::is_a_directory);
    } else if (!S_ISREG(st.st_mode)) {
        error = std::make_error_code(std::errc::operation_not_permitted);
    }
    if (error) {
        ::close(in);
        return false;
    }
    AtomicFileWriter writer(destination);
    std::vector<char> chunk(kCopyChunk);
    // Ends early when the writer could not open its file or a write failed.
    while (writer.is_open() && !writer.error()) {
        ssize_t n = ::read(in, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno_code();
            break;
        }
        if (n == 0) break;
        // The result is not checked here: the writer keeps its error, which ends the loop and
        // makes commit() fail below.
        writer.write(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
    }
    ::close(in);
    if (error) return false;  // the writer removes its temporary file
    if (!writer.commit()) {
        error = writer.error();
        return false;
    }
    return true;
}

// Tries the atomic rename first. Between file systems it copies and deletes, and where the flag is
// not supported it uses a hard link or a checked rename.
bool rename_no_replace(const std::string& from, const std::string& to, std::error_code& error) {
    error.clear();
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EXDEV) {
        struct stat st;
        // copy_file() replaces its destination, so an existing one must be found beforehand.
        if (::lstat(to.c_str(), &st) == 0) return fail(error, std::errc::file_exists);
        if (::lstat(from.c_str(), &st) != 0) return fail(error, errno_code());
        // Folders, links and special files are not copied; the caller gets the error of the first
        // attempt back.
        if (!S_ISREG(st.st_mode)) return fail(error, errno_code(EXDEV));
        if (!copy_file(from, to, error)) return false;
        // A moved file keeps its rights and times.
        ::chmod(to.c_str(), st.st_mode & 07777);
        // Failing to carry over the times does not fail the move; the error it may leave is
        // cleared below.
        copy_file_times(from, to, error);
        // The source goes last, once the copy is complete. If it cannot be removed, both files
        // remain and the call fails.
        if (::unlink(from.c_str()) != 0) return fail(error, errno_code());
        error.clear();
        return true;
    }
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without RENAME_NOREPLACE: a hard link refuses an existing
        // target atomically; folders fall back to a check, then rename.
        if (::link(from.c_str(), to.c_str()) == 0) {
            // For a moment both names lead to the same file. If the old one cannot be removed, the
            // new one is taken away again, which restores the starting state.
            if (::unlink(from.c_str()) == 0) return true;
            error = errno_code();
            ::unlink(to.c_str());
            return false;
        }
        if (errno == EEXIST) return fail(error, std::errc::file_exists);
        struct stat st;
        // Reached when no hard link could be made, as for folders. A plain rename() would replace
        // an existing target, hence the check.
        if (::lstat(to.c_str(), &st) == 0) return fail(error, std::errc::file_exists);
        if (::rename(from.c_str(), to.c_str()) == 0) return true;
    }
    // The code comes from the last call that failed, here rename() or the first attempt. An
    // existing target found by the first attempt is reported this way as well.
    error = errno_code();
    return false;
}

namespace {

// An empty answer from the resolver counts as not found. stat() follows links, so the three
// queries below describe what a link leads to, and a broken link does not exist for them.
bool stat_resolved(std::string_view path, std::string_view base, struct stat& st) {
    std::string resolved = resolve_path(path, base);
    return !resolved.empty() && ::stat(resolved.c_str(), &st) == 0;
}

}  // namespace

// Any kind of entry counts, folders and devices included.
bool file_exists(std::string_view path, std::string_view base) {
    struct stat st;
    return stat_resolved(path, base, st);
}

// False for a missing path as well as for another kind of entry, so false alone does not mean that
// the name is free.
bool is_regular_file(std::string_view path, std::string_view base) {
    struct stat st;
    return stat_resolved(path, base, st) && S_ISREG(st.st_mode);
}

bool is_folder(std::string_view path, std::string_view base) {
    struct stat st;
    return stat_resolved(path, base, st) && S_ISDIR(st.st_mode);
}

}  // namespace platform
