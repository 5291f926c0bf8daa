// Any bytes as a WAV file: the layout reader must never read out of bounds or hang.
#include <cstdio>

#include "platform/audio/wav.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
    if (file == nullptr) return 0;
    platform::WavLayout layout;
    platform::read_wav_layout(file, layout);
    std::fclose(file);
    return 0;
}
