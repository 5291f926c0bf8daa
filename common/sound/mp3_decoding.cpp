// MP3 to WAV for the sound routines; see mp3_decoding.h.
#include "common/sound/mp3_decoding.h"

namespace brambix::soundlib {

// The suite's MP3 decoder is not part of this build yet: no WAV is made, so
// callers fall through to their next source (another library, speech).
bool decode_mp3_to_wav(const std::string& /*mp3_path*/, const std::string& /*wav_path*/) { return false; }

}  // namespace brambix::soundlib
