/*
 * Opens a regular file, maps all of it read-only and unmaps it when the object goes.
 */
#include "dictionary-engine/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrel {

std::unique_ptr<MappedFile> MappedFile::open(const std::string& posix_path) {
    const int fd = ::open(posix_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<MappedFile> file(new MappedFile());
    file->size_ = static_cast<std::size_t>(info.st_size);
    // mmap refuses a length of 0, so an empty file stays unmapped with its empty default data.
    if (file->size_ > 0) {
        // The mapping outlives the descriptor, which can therefore be closed below.
        void* map = ::mmap(nullptr, file->size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (map == MAP_FAILED) {
            ::close(fd);
            return nullptr;
        }
        file->data_ = static_cast<const char*>(map);
        file->mapped_ = true;
    }
    ::close(fd);
    return file;
}

MappedFile::~MappedFile() {
    if (mapped_) ::munmap(const_cast<char*>(data_), size_);
}

}  // namespace ombrel
