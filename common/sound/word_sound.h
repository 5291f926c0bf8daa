// Word sound files and interface sounds: one word of a sound library made into
// a playable WAV file, the short sounds of buttons, whether the machine has a
// sound output, and one step of the event loop. Paths are suite paths.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/api.h"

namespace brambix {

// Looks the word up in sound folder + index name (the folder ends in a
// backslash) and writes its recording: a WAV entry to base + ".wav"; an MP3
// entry to base + ".mp3" and, decoded, to base + ".wav". 1 when base + ".wav"
// was made; 0 for a missing index, word or data file, or a WAV that could not
// be made, so that the caller falls back to speech.
BRAMBIX_API std::int32_t vcMakeWordSndFile(std::string_view word, std::string_view sound_folder,
                                           std::string_view index_name, std::string_view output_base);

// Plays the WAV file without waiting; the play result (1 playing, 0 not), or 0
// without a sound output.
BRAMBIX_API std::int32_t vcButtonEnterSound(std::string_view wav_path);
BRAMBIX_API std::int32_t vcButtonUpSound(std::string_view wav_path);
BRAMBIX_API std::int32_t vcButtonDownSound(std::string_view wav_path);  // the same as vcButtonUpSound

// The number of sound output devices; 0 when there is no sound output.
BRAMBIX_API std::int32_t vcIfAudioReady();

// Handles the pending window events through the program's event pump; 0 (the
// pump does not say whether anything was waiting).
BRAMBIX_API std::int32_t DoEvents();

}  // namespace brambix
