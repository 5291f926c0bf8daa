// The older makers of word-pronunciation WAV files from a pronunciation index
// (52-byte records: a 40-byte word key, then the offset, length and data-file
// number of 8-bit 11 025 Hz sounds). The suite opens no such index, so every
// word counts as absent and the files come out without samples; the grouping of
// words into files and the formats stand. The card-and-audio library has its
// own, different makers of these names.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "learning-data/caddock/api.h"

namespace caddock {

// words_per_file 0 puts every word in one file at output_path; otherwise file k
// (from 1) is output_path followed by "%03d.wav" when there is more than one.
// 1, or -1 when a WAV cannot be created. The count is bounded by the offsets given.
CADDOCK_API int vcGenWordMp3WaveFile(std::string_view output_path, int word_count,
                                     std::span<const std::int32_t> offsets, std::int32_t ignored,
                                     int words_per_file);  // 11 025 Hz, 8-bit, mono
CADDOCK_API int vcGenWordCdWaveFile(std::string_view output_path, int word_count,
                                    std::span<const std::int32_t> offsets, std::int32_t ignored,
                                    int words_per_file);  // 44 100 Hz, 16-bit, stereo

}  // namespace caddock
