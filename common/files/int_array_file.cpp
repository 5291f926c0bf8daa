/*
 * Stores each number as four bytes, lowest first, built and taken apart by shifts so that the
 * host's byte order plays no part. A write assembles the whole file in memory and replaces the old
 * one in one call; a read goes value by value and stops at the first incomplete one.
 */
#include "common/files/int_array_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

#include "common/files/suite_files.h"
#include "platform/files/files.h"

namespace brambix {
namespace {

constexpr std::size_t kValueBytes = 4;

}  // namespace

int vcWriteIntArrayToFile(std::string_view path, std::span<const std::int32_t> array, int count) {
    if (count < 0) return -1;
    std::size_t n = std::min(array.size(), static_cast<std::size_t>(count));
    std::string bytes;
    bytes.reserve(n * kValueBytes);
    for (std::size_t i = 0; i < n; ++i) {
        auto v = static_cast<std::uint32_t>(array[i]);
        // The value 0x01020304 is written as 04 03 02 01, and -2 as FE FF FF FF.
        for (std::size_t b = 0; b < kValueBytes; ++b) bytes += static_cast<char>((v >> (8 * b)) & 0xFF);
    }
    std::string posix = files_detail::posix_path(path);
    std::error_code error;
    return !posix.empty() && platform::replace_file_contents(posix, bytes, error) ? 0 : -1;
}

int vcReadIntArrayFromFile(std::string_view path, std::span<std::int32_t> array, int count) {
    // This returns before the open, so -1 gives 0 even for a missing file; other negative counts
    // still open it.
    if (count == -1) return 0;
    std::FILE* stream = files_detail::open_stream(path, "rb");
    if (!stream) return -1;
    std::size_t wanted = count < 0 ? 0 : std::min(array.size(), static_cast<std::size_t>(count));
    std::size_t read = 0;
    unsigned char value[kValueBytes];
    while (read < wanted && std::fread(value, 1, kValueBytes, stream) == kValueBytes) {
        // The top byte is widened to unsigned first, as shifting 128 or more by 24 would not fit a
        // signed int.
        array[read++] = static_cast<std::int32_t>(value[0] | (value[1] << 8) | (value[2] << 16) |
                                                  (static_cast<std::uint32_t>(value[3]) << 24));
    }
    std::fclose(stream);
    return static_cast<int>(read);
}

int vcGetIntArrayFileElements(std::string_view path) {
    std::string posix = files_detail::posix_path(path);
    struct stat st {};
    if (posix.empty() || stat(posix.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<int>(std::min<off_t>(st.st_size / static_cast<off_t>(kValueBytes), INT32_MAX));
}

}  // namespace brambix
