// Fuzzes the sound-library look-up on arbitrary index and data bytes: the first
// input byte picks how many records the index takes, the rest split into the
// index and the data file "d". A record may name any data file and range; the
// look-up must never read or write outside the library's folder or its data.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "common/sound/word_sound.h"

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / ("sound_index_fuzz." + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return path;
}

void write(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::size_t index_bytes = std::min<std::size_t>(size - 1, std::size_t(data[0] % 8) * 96 + data[0] / 8);
    write(folder() / "i.idx", data + 1, index_bytes);
    write(folder() / "d", data + 1 + index_bytes, size - 1 - index_bytes);
    const std::string word(reinterpret_cast<const char*>(data + 1), std::min<std::size_t>(index_bytes, 8));
    brambix::vcMakeWordSndFile(word, folder().string() + "/", "i.idx", (folder() / "out").string());
    return 0;
}
