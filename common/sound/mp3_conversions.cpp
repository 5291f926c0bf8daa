// The MP3 conversions of the sound routines; see mp3_conversions.h.
#include "common/sound/mp3_conversions.h"

namespace brambix::soundlib {

// The suite's MP3 decoder and encoder routines are not part of this build yet:
// nothing is made, so callers fall through to their next source (another
// library, speech) or report the failure.
bool decode_mp3_to_wav(const std::string& /*mp3_path*/, const std::string& /*wav_path*/) { return false; }

bool encode_wav_to_mp3(const std::string& /*wav_path*/, const std::string& /*mp3_path*/, int /*kbit_per_second*/,
                       const platform::ProgressBar& /*progress*/) {
    return false;
}

std::int32_t mp3_length_ms(const std::string& /*mp3_path*/) { return -1; }

}  // namespace brambix::soundlib
