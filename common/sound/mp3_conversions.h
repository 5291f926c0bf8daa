// The one place where brambix's sound routines reach the MP3 conversions:
// MP3 to WAV for extracted recordings, WAV to MP3 and the MP3's length for the
// word-list maker, so that every caller converts the same way. Paths are POSIX
// paths. Internal to brambix.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/progress.h"

namespace brambix::soundlib {

// Decodes the MP3 file into the WAV file; false when no WAV was made.
bool decode_mp3_to_wav(const std::string& mp3_path, const std::string& wav_path);

// Encodes the WAV file at the bit rate (kbit/s), driving the progress bar; false
// when no MP3 was made.
bool encode_wav_to_mp3(const std::string& wav_path, const std::string& mp3_path, int kbit_per_second,
                       const platform::ProgressBar& progress);

// The MP3's playing time in milliseconds, -1 when it cannot be read.
std::int32_t mp3_length_ms(const std::string& mp3_path);

}  // namespace brambix::soundlib
