// The lock and the repair before use of notebooks, and the note of an append.
#include "learning-data/caddock/notebooks/notebook_access.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/frame.h"
#include "platform/files/files.h"

namespace caddock::detail {
namespace {

constexpr std::string_view kNotePrefix = ".kalvo-append-";
constexpr std::string_view kNoteHeader = "kalvo-append 1";

std::set<std::string> g_held;  // the sets this process holds, by lock path

std::string folder_of(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string note_path_of(std::string_view name) {
    const std::string path = posix(name);
    std::string base = path.substr(path.rfind('/') + 1);
    for (char& c : base)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folder_of(path) + "/" + std::string(kNotePrefix) + base;
}

// The notebook's three files, in the order the note lists their sizes.
struct Files {
    std::string library, index, tags;
};
Files files_of(std::string_view name) {
    return {local_path(name, ".lib"), std::string(name), local_path(name, ".tag")};
}

long long size_or_missing(const std::string& suite_path) { return file_size(suite_path).value_or(-1); }

void cut_to(const std::string& suite_path, long long size) {
    if (size < 0) {
        delete_file(suite_path);
        return;
    }
    auto now = file_size(suite_path);
    if (!now || *now <= size) return;
    const std::string path = posix(suite_path);
    if (::truncate(path.c_str(), static_cast<off_t>(size)) == 0) platform::sync_to_disk(path);
}

// An append whose writer ended before it was whole: back to the noted sizes.
void roll_back_interrupted_append(std::string_view name) {
    const std::string note_path = note_path_of(name);
    std::string note;
    if (!read_file(note_path, note)) return;
    long long sizes[3];
    char header[32] = {};
    if (std::sscanf(note.c_str(), "%31s %*d %lld %lld %lld", header, &sizes[0], &sizes[1], &sizes[2]) == 4 &&
        note.starts_with(kNoteHeader)) {
        const Files files = files_of(name);
        cut_to(files.library, sizes[0]);
        cut_to(files.index, sizes[1]);
        cut_to(files.tags, sizes[2]);
    }
    ::unlink(note_path.c_str());  // a torn note: the append had not begun
}

// What older writers could leave out of step, mended when all three files are there.
void mend(std::string_view name) {
    const Files files = files_of(name);
    std::string index, tags;
    if (!file_size(files.library) || !read_file(files.index, index)) return;
    const std::size_t words = index.size() / 4;
    if (!file_size(files.tags)) {
        // Words without a tag file keep their words: blank tags for each.
        if (words > 0) replace_file(files.tags, blank_tag_file(words));
        return;
    }
    if (!read_file(files.tags, tags)) return;
    bool changed = false;
    if (index.size() % 4 != 0) {
        index.resize(words * 4);
        changed = true;
    }
    // Two writers that both found no tag file each wrote a header: the second
    // header stands where the first word's tags belong.
    constexpr std::size_t kHeader = WordTagLayout::kHeaderBytes;
    if (tags.size() / 4 * 4 == kHeader * 2 + words * 4 &&
        tags.find_first_not_of('\0', kHeader) >= kHeader * 2) {
        tags.erase(kHeader, kHeader);
        changed = true;
    }
    if (changed) {
        const FileContents contents[] = {{files.index, index}, {files.tags, tags}};
        if (!replace_files(contents)) return;
    }
    restore_notebook_files(name);
}

}  // namespace

NotebookAccess::NotebookAccess(std::string_view name, Repair repair)
    : key_(platform::record_set_lock_path(posix(name))), lock_(posix(name)) {
    if (!g_held.insert(key_).second) return;
    outermost_ = true;
    platform::tidy_folder(folder_of(posix(name)));
    roll_back_interrupted_append(name);
    if (repair == Repair::Full) mend(name);
}

NotebookAccess::~NotebookAccess() {
    if (outermost_) g_held.erase(key_);
}

NotebookPairAccess::NotebookPairAccess(std::string_view first, std::string_view second) {
    if (platform::record_set_lock_path(posix(second)) < platform::record_set_lock_path(posix(first))) std::swap(first, second);
    a_.emplace(first);
    b_.emplace(second);
}

AppendIntent::AppendIntent(std::string_view name) : name_(name), note_path_(note_path_of(name)) {
    const Files files = files_of(name);
    const std::string note = std::string(kNoteHeader) + " " + std::to_string(size_or_missing(files.library)) + " " +
                             std::to_string(size_or_missing(files.index)) + " " +
                             std::to_string(size_or_missing(files.tags)) + "\n";
    // Written whole and synced, with its folder entry, before the first byte of
    // the append: after a power cut the appended bytes may be on the disk, and the
    // note must be there to undo them.
    int fd = ::open(note_path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::size_t done = 0;
    while (done < note.size()) {
        ssize_t n = ::write(fd, note.data() + done, note.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::fsync(fd);
    ::close(fd);
    platform::sync_to_disk(folder_of(note_path_));
}

AppendIntent::~AppendIntent() {
    // The appended bytes reach the disk before the note that would undo them goes.
    const Files files = files_of(name_);
    for (const std::string* file : {&files.library, &files.index, &files.tags}) platform::sync_to_disk(posix(*file));
    ::unlink(note_path_.c_str());
}

void AppendIntent::cut_back() { roll_back_interrupted_append(name_); }

void prepare_notebook_for_reading(std::string_view name) { NotebookAccess access(name); }

}  // namespace caddock::detail
