// The MP3 conversions of the sound routines; see mp3_conversions.h.
#include "common/sound/mp3_conversions.h"

#include "common/mp3/mp3_encode.h"
#include "common/mp3/mp3_to_wav.h"

namespace brambix::soundlib {

// vcMp3ToWav reports success as 0, whereas the encoder below reports it as 1, so each wrapper
// compares with its own code.
bool decode_mp3_to_wav(const std::string& mp3_path, const std::string& wav_path) {
    return vcMp3ToWav(mp3_path, wav_path) == 0;
}

bool encode_wav_to_mp3(const std::string& wav_path, const std::string& mp3_path, int kbit_per_second,
                       const platform::ProgressBar& progress) {
    return vcEncodeWavToMp3ShowProgress(wav_path, mp3_path, kbit_per_second, progress) == 1;
}

// Zero and negative lengths both become -1, so a caller gets either a positive length or -1.
std::int32_t mp3_length_ms(const std::string& mp3_path) {
    const std::int32_t length = vcGetMp3FileLengthInTime(mp3_path);
    return length > 0 ? length : -1;
}

}  // namespace brambix::soundlib
