// The word buffer every process of the user shares: 100 bytes in a small file of
// the user's private runtime folder, mapped shared by each process that asks.
// The first process to map it writes the starting word "zzzz" (under a lock, so
// two first users agree). A word is kept up to its first NUL, at most 99 bytes,
// never cut inside a double-byte character.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <mutex>
#include <string>
#include <system_error>

#include "learning-data/caddock/records/record_text.h"
#include "learning-data/caddock/load/small_exports.h"
#include "platform/folders/folders.h"

namespace caddock {
namespace {

constexpr std::size_t kBufferSize = 100;
constexpr std::string_view kStartingWord = "zzzz";
constexpr const char* kBufferFile = "caddock-word-buffer";

// The mapped buffer, null when the runtime folder or the file cannot be had
// (the exports then keep a buffer of this process only).
char* mapped_buffer() {
    static char* buffer = [] () -> char* {
        std::error_code error;
        std::string folder = platform::ensure_runtime_folder(error);
        if (folder.empty()) return nullptr;
        std::string path = folder + "/" + kBufferFile;
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return nullptr;
        struct stat info {};
        void* mapped = MAP_FAILED;
        if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            bool fresh = info.st_size < static_cast<off_t>(kBufferSize);
            if (!fresh || ::ftruncate(fd, kBufferSize) == 0) {
                mapped = ::mmap(nullptr, kBufferSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
                if (mapped != MAP_FAILED && fresh) {
                    std::memset(mapped, 0, kBufferSize);
                    std::memcpy(mapped, kStartingWord.data(), kStartingWord.size());
                }
            }
        }
        // The mapping keeps the open file (and with it a flock) alive: unlock first.
        ::flock(fd, LOCK_UN);
        ::close(fd);
        return mapped == MAP_FAILED ? nullptr : static_cast<char*>(mapped);
    }();
    return buffer;
}

char* buffer() {
    static char own[kBufferSize] = "zzzz";
    char* shared = mapped_buffer();
    return shared ? shared : own;
}

}  // namespace

int vcSetGreEngineWord(std::string_view word) {
    word = word.substr(0, word.find('\0'));
    std::size_t length = 0;
    while (length < word.size()) {
        std::size_t next = length + detail::char_length(word, length);
        if (next > kBufferSize - 1) break;
        length = next;
    }
    char* shared = buffer();
    std::memcpy(shared, word.data(), length);
    std::memset(shared + length, 0, kBufferSize - length);
    return static_cast<int>(length) + 1;
}

int vcGetGreEngineWord(std::string& word) {
    const char* shared = buffer();
    word.assign(shared, strnlen(shared, kBufferSize - 1));
    return static_cast<int>(word.size()) + 1;
}

}  // namespace caddock
