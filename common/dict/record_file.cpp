/*
 * Opens the index and explanation files of a dictionary and serves bytes from them. Both factories
 * get a descriptor and a size from one helper; the index is then mapped and its descriptor closed,
 * while the explanation stream keeps its descriptor until it is destroyed. Offsets found by the
 * searches go to read_record, which moves the stored position; explanation reads keep no position.
 */
#include "common/dict/record_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/files/sorted_records.h"

namespace brambix {

namespace {

// A read-only descriptor of a regular file and its size; -1 when it cannot be had.
int open_regular_file(const std::string& posix_path, struct stat& info) {
    const int fd = ::open(posix_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    // A folder also opens read-only, so the type is checked on the descriptor; for a regular file
    // st_size is the length.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

IndexStream* IndexStream::open(const std::string& posix_path) {
    struct stat info {};
    const int fd = open_regular_file(posix_path, info);
    if (fd < 0) return nullptr;
    auto* stream = new IndexStream();
    stream->size_ = static_cast<std::size_t>(info.st_size);
    // mmap refuses a length of zero, so an empty file becomes a valid stream with a null data_ and
    // nothing to unmap.
    if (stream->size_ > 0) {
        void* map = ::mmap(nullptr, stream->size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (map == MAP_FAILED) {
            ::close(fd);
            delete stream;
            return nullptr;
        }
        stream->data_ = static_cast<const char*>(map);
        stream->mapped_ = true;
    }
    ::close(fd);
    return stream;
}

IndexStream::~IndexStream() {
    if (mapped_) ::munmap(const_cast<char*>(data_), size_);
}

std::int64_t IndexStream::find_exact(std::string_view key, int record_size, int key_length) const {
    // Without this, key_length 0 would turn -1 into a huge unsigned length and keep the whole key.
    if (key_length <= 1) return -1;
    return FindSortedRecord(bytes(), key.substr(0, static_cast<std::size_t>(key_length - 1)), record_size,
                            key_length);
}

std::int64_t IndexStream::find_closest(bool& found, std::string_view key, int record_size, int key_length) const {
    found = false;
    if (key_length <= 1) return -1;
    int hit = 0;
    const int offset = FindClosestRecord(hit, bytes(), key.substr(0, static_cast<std::size_t>(key_length - 1)),
                                         record_size, key_length);
    found = hit == 1;
    return offset;
}

bool IndexStream::read_record(std::int64_t offset, std::span<char> record) {
    // The sign is checked before the cast. In a file of 96 bytes a 48-byte record fits at 48 but
    // not at 49, and a refusal leaves position_ alone.
    if (offset < 0 || static_cast<std::uint64_t>(offset) + record.size() > size_) return false;
    std::memcpy(record.data(), data_ + offset, record.size());
    position_ = offset + static_cast<std::int64_t>(record.size());
    return true;
}

ExplainStream* ExplainStream::open(const std::string& posix_path) {
    struct stat info {};
    const int fd = open_regular_file(posix_path, info);
    return fd < 0 ? nullptr : new ExplainStream(fd, static_cast<std::int64_t>(info.st_size));
}

ExplainStream::~ExplainStream() {
    if (fd_ >= 0) ::close(fd_);
}

std::string ExplainStream::read(std::uint32_t offset, std::int64_t count) const {
    std::string bytes;
    // A damaged length never asks for more than the file holds.
    count = std::min<std::int64_t>(count, size_ - static_cast<std::int64_t>(offset));
    // With 100 bytes and offset 90, a count of 50 becomes 10; offset 120 gives -20 and an empty
    // string.
    if (count <= 0) return bytes;
    bytes.resize(static_cast<std::size_t>(count));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done,
                                  static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        // An error or an early end keeps the bytes read so far.
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace brambix
