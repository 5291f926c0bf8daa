// The one place where the sound routines turn an MP3 file into a WAV file, so
// that every extraction decodes the same way. Internal to brambix.
#pragma once

#include <string>

namespace brambix::soundlib {

// Decodes the MP3 file into the WAV file (POSIX paths); false when no WAV was made.
bool decode_mp3_to_wav(const std::string& mp3_path, const std::string& wav_path);

}  // namespace brambix::soundlib
