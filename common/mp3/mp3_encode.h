// WAV to MP3 through the outside encoder (platform/mp3enc): the encoder is
// loaded for every encoding; the samples of the WAV's "data" chunk, and only
// those, are handed to it in 16-bit chunks (8-bit samples widened); the MP3
// replaces its target through a temporary file only when the whole stream is
// written, so a failed encoding leaves no partial file.
// Results: 1, or -1 on any failure.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/api.h"
#include "common/wave/wave_file.h"
#include "platform/mp3enc/mp3_encoder.h"
#include "platform/ui/progress.h"

namespace brambix {

// The encoder's configuration for a WAV of this format at this bit rate: mode 3
// for one channel, 1 otherwise; every field not set by the rule is 0.
BRAMBIX_API platform::VqMp3Config MakeVqMp3Config(const WavePcmFormat& format, std::int32_t bit_rate_kbps);

// With a progress bar: range 0 to 100, position 0, then 10, 20, ... 100 as
// multiples of ten are reached (each at most once, increasing).
BRAMBIX_API std::int32_t vcEncodeWavToMp3ShowProgress(std::string_view wav_path, std::string_view mp3_path,
                                                      std::int32_t bit_rate_kbps,
                                                      const platform::ProgressBar& progress);
BRAMBIX_API std::int32_t vcEncodeWavToMp3(std::string_view wav_path, std::string_view mp3_path,
                                          std::int32_t bit_rate_kbps);

// Why the last encoding on this thread failed ("Error loading VqMp3Enc.dll",
// "Error opening encoding stream (5)", ...); empty after a success. The library
// prints nothing, so this is where the encoder's diagnostics go.
BRAMBIX_API std::string LastMp3EncodeDiagnostic();

}  // namespace brambix
