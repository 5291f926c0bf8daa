#include "common/dict/record_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace brambix {

IndexStream* IndexStream::open(const std::string& posix_path) {
    const int fd = ::open(posix_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    auto* stream = new IndexStream();
    stream->size_ = static_cast<std::size_t>(info.st_size);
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

bool IndexStream::read_record(std::int64_t offset, std::span<char> record) {
    if (offset < 0 || static_cast<std::uint64_t>(offset) + record.size() > size_) return false;
    std::memcpy(record.data(), data_ + offset, record.size());
    position_ = offset + static_cast<std::int64_t>(record.size());
    return true;
}

ExplainStream* ExplainStream::open(const std::string& posix_path) {
    const int fd = ::open(posix_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return new ExplainStream(fd);
}

ExplainStream::~ExplainStream() {
    if (fd_ >= 0) ::close(fd_);
}

std::string ExplainStream::read(std::uint32_t offset, std::int64_t count) const {
    std::string bytes;
    if (count <= 0) return bytes;
    bytes.resize(static_cast<std::size_t>(count));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done,
                                  static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace brambix
