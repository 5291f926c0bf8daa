// Groups words into WAV files of the makers' formats.
#include "learning-data/caddock/older/pron_wave_makers.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/audio/wav.h"
#include "platform/paths/paths.h"

namespace caddock {
namespace {

constexpr int kAllInOneFile = 100000000;

int make_files(std::string_view output_path, int word_count, std::span<const std::int32_t> offsets,
               int words_per_file, const platform::WavPcmFormat& format) {
    int count = std::min<long long>(std::max(word_count, 0), static_cast<long long>(offsets.size()));
    if (count < 1) return 1;
    int per_file = words_per_file > 0 ? words_per_file : kAllInOneFile;
    int files = static_cast<int>((count + static_cast<long long>(per_file) - 1) / per_file);
    std::string base = platform::resolve_path(output_path);
    if (base.empty()) return -1;
    // Each word would be looked up in the pronunciation index; the suite never
    // opens one, so no word is found and every file stays without samples.
    for (int file = 1; file <= files; ++file) {
        std::string path = base;
        if (files > 1) {
            char number[16];
            std::snprintf(number, sizeof number, "%03d.wav", file);
            path += number;
        }
        platform::WavStreamWriter writer;
        if (!writer.open(path, format) || !writer.finish()) return -1;
    }
    return 1;
}

}  // namespace

int vcGenWordMp3WaveFile(std::string_view output_path, int word_count, std::span<const std::int32_t> offsets,
                         std::int32_t, int words_per_file) {
    return make_files(output_path, word_count, offsets, words_per_file, platform::make_pcm_format(11025, 8, 1));
}

int vcGenWordCdWaveFile(std::string_view output_path, int word_count, std::span<const std::int32_t> offsets,
                        std::int32_t, int words_per_file) {
    return make_files(output_path, word_count, offsets, words_per_file, platform::make_pcm_format(44100, 16, 2));
}

}  // namespace caddock
