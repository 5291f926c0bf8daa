// The sound index handles and the word sound look-up; see sound_index.h.
#include "learning-data/ferranquist/sound_index.h"

#include "platform/paths/paths.h"

namespace ferranquist {

int vcOpenSoundIdx(SoundIndexHandle& handle, std::string_view index_path, std::string_view sound_folder) {
    // Closing comes first, because the assignment to handle.index below would otherwise lose a
    // stream that is still open.
    vcCloseSoundIdx(handle);
    handle.record = {};
    handle.index_path = std::string(index_path);
    handle.sound_folder = std::string(sound_folder);
    const std::string path = platform::resolve_path(index_path);
    handle.index = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    return handle.index != nullptr ? 1 : -1;
}

void vcCloseSoundIdx(SoundIndexHandle& handle) {
    if (handle.index != nullptr) std::fclose(handle.index);
    // Null marks the handle as closed, so neither a second close nor the destructor closes the
    // stream again.
    handle.index = nullptr;
}

int vcFindWordSndFile(SoundIndexHandle& handle, std::string_view word, std::string_view base, int convert) {
    namespace soundlib = brambix::soundlib;
    if (!soundlib::find_record(handle.index, word, false, handle.record)) return -1;
    // The name comes from the index record; only a bare file name may be joined to the sound
    // folder below, which keeps the look-up inside it.
    if (!soundlib::is_bare_file_name(handle.record.data_file)) return -1;
    // The folder is resolved at each look-up, not when the handle is opened.
    const std::string data_path = platform::resolve_path(handle.sound_folder + "\\" + handle.record.data_file);
    std::FILE* data = data_path.empty() ? nullptr : std::fopen(data_path.c_str(), "rb");
    if (data == nullptr) return -1;
    const std::string base_path(base);
    const soundlib::Extracted made =
        soundlib::extract_recording(data, handle.record, platform::resolve_path(base_path + ".wav"),
                                    platform::resolve_path(base_path + ".mp3"), convert != 0);
    // Closed before the result is judged, so the stream is released whether or not a recording was
    // made.
    std::fclose(data);
    return made == soundlib::Extracted::Nothing ? -1 : 1;
}

}  // namespace ferranquist
