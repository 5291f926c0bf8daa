// The sound center: numbered objects (handles 1 to 19) that hold four ordered
// groups of sound libraries (0 words, 1 meanings, 2 sentences, 3 spare) and turn
// a word, a meaning or a sentence into a sound file: the learner's recording of
// a sentence first, then the libraries of the group in the order they were
// added, finally speech. Outputs are the base path followed by ".wav" or ".mp3";
// paths are suite paths. Handles are checked: one that is not open gives -1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

inline constexpr int kSndCenterSlots = 19;

enum SndRequestKind : std::int32_t {
    kSndWord = 0,
    kSndMeaning = 1,
    kSndSentence = 2,
    kSndChineseSpeech = 3,
};

// The separators of a meaning request: key, separator, Chinese text.
inline constexpr char kMeaningKeyFirst = 1;    // search the key, then speak
inline constexpr char kMeaningSpeechFirst = 2;  // speak, the key only when speaking fails

// The handle, or -1 when every slot is taken.
BRAMBIX_API std::int32_t vcSndCenter_Open(std::int32_t use_speech, std::int32_t bits, std::int32_t samples_per_sec,
                                          std::int32_t channels);
// 1, or -1 for a bad handle or group or an index that cannot be opened; 1
// without effect for an empty index path. The data folder ends in a backslash or not.
BRAMBIX_API std::int32_t vcSndCenter_AddSndLib(std::int32_t handle, std::string_view index_path,
                                               std::string_view data_folder, std::int32_t group);
// 1 a WAV output is ready, 2 an MP3 output is ready, -1 nothing was made. `spoken`,
// when given, becomes 1 when speech made the file and 0 when a recording did.
BRAMBIX_API std::int32_t vcSndCenter_GetSndFile(std::int32_t handle, std::string_view text, std::int32_t kind,
                                                std::string_view output_base, std::int32_t decode,
                                                std::int32_t speech, std::int32_t* spoken,
                                                std::int32_t no_user_sound);
// 0, or -1 for a handle that is not open.
BRAMBIX_API std::int32_t vcSndCenter_Close(std::int32_t handle);

// A sentence through a center of its own with the one sentence library
// folder + index name (data files in the folder): user recordings allowed,
// speech not. The result of that request.
BRAMBIX_API std::int32_t vcMakeSentenceSndFile(std::string_view sentence, std::string_view sound_folder,
                                               std::string_view index_name, std::string_view output_base,
                                               std::int32_t decode);

// The file-name form of a sentence, in place: '?' '@', '"' '^', ':' '#', '/' '&'.
BRAMBIX_API void vcConvertToSearchingSentence(std::string& text);

}  // namespace brambix
