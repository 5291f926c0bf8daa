// The recorder's open sound libraries: a SoundIndexHandle per library (the
// English word library "kalvonewsnd.idx" and the Chinese meaning library
// "kalvocsnd.idx" of the sound folder), and the copy of one word's recording out
// of the library's data file into a temporary sound file. The index is brambix's
// sound-library index (96-byte records, 64-byte keys, compared without regard to
// ASCII case); a data file is looked for in the handle's sound folder only.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "common/sound/sound_lib_index.h"
#include "learning-data/ferranquist/api.h"

namespace ferranquist {

// Owned by the caller, one per open library, from vcOpenSoundIdx to vcCloseSoundIdx.
// Not copied, so that one index stream is closed once; it is closed at the latest
// when the handle goes.
struct SoundIndexHandle {
    SoundIndexHandle() = default;
    SoundIndexHandle(const SoundIndexHandle&) = delete;
    SoundIndexHandle& operator=(const SoundIndexHandle&) = delete;
    ~SoundIndexHandle() {
        if (index != nullptr) std::fclose(index);
    }

    brambix::soundlib::SoundRecord record;  // the record found last
    std::string index_path;                 // as given
    std::FILE* index = nullptr;             // open for reading; null when closed
    std::string sound_folder;               // the data files' folder, as given
};

// Stores both paths and opens the index for reading (a handle still open is
// closed first); 1, -1.
FERRANQUIST_API int vcOpenSoundIdx(SoundIndexHandle& handle, std::string_view index_path,
                                   std::string_view sound_folder);
FERRANQUIST_API void vcCloseSoundIdx(SoundIndexHandle& handle);

// Copies the word's recording to base + ".wav" (a WAV entry) or base + ".mp3" (an
// MP3 entry, decoded to base + ".wav" as well when `convert` is set). 1; -1 when
// the word is not in the index, its data file cannot be read or nothing was made.
FERRANQUIST_API int vcFindWordSndFile(SoundIndexHandle& handle, std::string_view word, std::string_view base,
                                      int convert);

}  // namespace ferranquist
