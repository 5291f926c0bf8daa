// Word sound files and interface sounds; see word_sound.h.
#include "common/sound/word_sound.h"

#include <cstdio>
#include <string>

#include "common/sound/sound_lib_index.h"
#include "platform/audio/audio.h"
#include "platform/paths/paths.h"
#include "platform/ui/events.h"

namespace brambix {
namespace {

std::int32_t play_interface_sound(std::string_view wav_path) {
    // Checked before the path is resolved, so a machine without a sound output does no file work.
    if (platform::audio_output_device_count() == 0) return 0;
    const std::string path = platform::resolve_path(wav_path);
    // A missing file plays nothing (no default sound in its place). Button sounds
    // share the interface channel with the other interface sounds.
    return !path.empty() && platform::interface_sound_channel().play_wav_file(path, platform::PlayMode::Async) ? 1 : 0;
}

}  // namespace

std::int32_t vcMakeWordSndFile(std::string_view word, std::string_view sound_folder, std::string_view index_name,
                               std::string_view output_base) {
    // An empty base would otherwise produce files named just ".wav" and ".mp3".
    if (output_base.empty()) return 0;
    // The two parts are joined without adding a separator, so a folder without its closing slash
    // would name a different file.
    const std::string index_path = platform::resolve_path(std::string(sound_folder) + std::string(index_name));
    std::FILE* index = index_path.empty() ? nullptr : std::fopen(index_path.c_str(), "rb");
    if (index == nullptr) return 0;
    soundlib::SoundRecord record;
    const bool found = soundlib::find_record(index, word, false, record);
    // Closed before the result is tested, so that neither return below leaves the index open. The
    // record holds all that is needed from here on.
    std::fclose(index);
    // The data file's name comes from the index. Only a bare name may be joined to the folder,
    // since one such as "../x.wav" would reach outside it.
    if (!found || !soundlib::is_bare_file_name(record.data_file)) return 0;

    const std::string data_path = platform::resolve_path(std::string(sound_folder) + record.data_file);
    std::FILE* data = data_path.empty() ? nullptr : std::fopen(data_path.c_str(), "rb");
    if (data == nullptr) return 0;
    const std::string base(output_base);
    // An MP3 entry stays beside its decoded WAV.
    const soundlib::Extracted made = soundlib::extract_recording(data, record, platform::resolve_path(base + ".wav"),
                                                                 platform::resolve_path(base + ".mp3"), true);
    std::fclose(data);
    // A decoded MP3 also ends as Wav and gives 1. When decoding fails the result is 0, even though
    // base + ".mp3" has been written.
    return made == soundlib::Extracted::Wav ? 1 : 0;
}

std::int32_t vcButtonEnterSound(std::string_view wav_path) { return play_interface_sound(wav_path); }
std::int32_t vcButtonUpSound(std::string_view wav_path) { return play_interface_sound(wav_path); }
// Passes through vcButtonUpSound, so a change there also changes the sound for pressing a button.
std::int32_t vcButtonDownSound(std::string_view wav_path) { return vcButtonUpSound(wav_path); }

std::int32_t vcIfAudioReady() { return platform::audio_output_device_count(); }

std::int32_t DoEvents() {
    platform::pump_events();
    return 0;
}

}  // namespace brambix
