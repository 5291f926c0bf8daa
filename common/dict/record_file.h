// The open files behind the dictionary handles. An index file is mapped
// read-only and searched in place, so the halving search reads its records
// without a system call or a copy; it keeps the position
// after the last record read, as a stream would, for the neighbour lists. An
// explanation file is read where a section starts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace brambix {

class IndexStream {
public:
    // nullptr when the file cannot be opened or mapped.
    static IndexStream* open(const std::string& posix_path);
    ~IndexStream();
    IndexStream(const IndexStream&) = delete;
    IndexStream& operator=(const IndexStream&) = delete;

    std::span<const char> bytes() const { return {data_, size_}; }
    // The sorted-record searches over this index; the key is cut to key_length - 1
    // bytes. Exact: the record's offset or -1. Closest: the match, else the
    // insertion point (-1 for an empty index).
    std::int64_t find_exact(std::string_view key, int record_size, int key_length) const;
    std::int64_t find_closest(bool& found, std::string_view key, int record_size, int key_length) const;
    // Copies the record at `offset` (false when it lies beyond the file's whole
    // records) and stands behind it.
    bool read_record(std::int64_t offset, std::span<char> record);
    std::int64_t position() const { return position_; }

private:
    IndexStream() = default;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
    std::int64_t position_ = 0;
};

class ExplainStream {
public:
    static ExplainStream* open(const std::string& posix_path);
    ~ExplainStream();
    ExplainStream(const ExplainStream&) = delete;
    ExplainStream& operator=(const ExplainStream&) = delete;

    // Up to `count` bytes from `offset`; fewer at the end of the file or on error.
    std::string read(std::uint32_t offset, std::int64_t count) const;

private:
    ExplainStream(int fd, std::int64_t size) : fd_(fd), size_(size) {}
    int fd_ = -1;
    std::int64_t size_ = 0;
};

}  // namespace brambix
