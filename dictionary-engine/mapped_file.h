// A data file of the engine mapped read-only: the word lists and the
// Chinese-English index are searched in place, without a read per record.
// Only whole records count; a cut record at the end is never read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ombrel {

class MappedFile {
public:
    // nullptr when the path is not a regular file or cannot be mapped.
    static std::unique_ptr<MappedFile> open(const std::string& posix_path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::string_view bytes() const { return {data_, size_}; }
    std::size_t size() const { return size_; }
    // The number of whole records of `record_size` bytes.
    std::int64_t record_count(int record_size) const {
        return static_cast<std::int64_t>(size_ / static_cast<std::size_t>(record_size));
    }
    const char* record(std::int64_t index, int record_size) const {
        return data_ + index * record_size;
    }

private:
    MappedFile() = default;
    const char* data_ = "";
    std::size_t size_ = 0;
    bool mapped_ = false;
};

}  // namespace ombrel
