// The MP3 conversions of the sound routines; see mp3_conversions.h.
#include "common/sound/mp3_conversions.h"

#include "common/mp3/mp3_encode.h"

namespace brambix::soundlib {

// The suite's MP3-to-WAV routines are not part of this build yet: no WAV is
// made, so callers fall through to their next source (another library, speech).
bool decode_mp3_to_wav(const std::string& /*mp3_path*/, const std::string& /*wav_path*/) { return false; }

bool encode_wav_to_mp3(const std::string& wav_path, const std::string& mp3_path, int kbit_per_second,
                       const platform::ProgressBar& progress) {
    return vcEncodeWavToMp3ShowProgress(wav_path, mp3_path, kbit_per_second, progress) == 1;
}

std::int32_t mp3_length_ms(const std::string& /*mp3_path*/) { return -1; }

}  // namespace brambix::soundlib
