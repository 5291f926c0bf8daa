// Interface sounds (on the audio layer's interface channel) and the small media
// exports over platform/audio, brambix's help opener and platform/process.
#include "learning-data/caddock/load/media.h"

#include <cmath>
#include <cstdint>
#include <system_error>
#include <vector>

#include "common/system/desktop_open.h"
#include "common/system/launch.h"
#include "platform/audio/audio.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"

namespace caddock {
namespace {

// Plays the short sounds of the practice and game windows and wraps a few system helpers. Each
// sound export hands its constant entry to play(), which gives up without an output device,
// resolves the entry's path, then plays the file on the shared interface channel or, for an entry
// that asks for it, a generated beep. The learner's recording skips play() but uses the same
// channel. Others start a program, open help, compare text or rename a file, and turn the outcome
// into an integer result.
enum class Fallback { None, DefaultBeep };

struct InterfaceSound {
    const char* path;  // from the learner's folder
    platform::PlayMode mode;
    Fallback fallback;
};

constexpr InterfaceSound kButtonEnter{"..\\sound\\ButtonEnter.wav", platform::PlayMode::Async, Fallback::None};
constexpr InterfaceSound kButtonDown{"..\\sound\\ButtonDown.wav", platform::PlayMode::Async, Fallback::None};
constexpr InterfaceSound kButtonUp{"..\\sound\\ButtonUp.wav", platform::PlayMode::Async, Fallback::None};
// Played in Wait mode, unlike the other entries, so the caller is held until the sound ends.
constexpr InterfaceSound kRight{"..\\sound\\right.wav", platform::PlayMode::Wait, Fallback::None};
constexpr InterfaceSound kWrong{"..\\sound\\Wrong.wav", platform::PlayMode::Async, Fallback::None};
constexpr InterfaceSound kFire{"..\\sound\\fire.wav", platform::PlayMode::Async, Fallback::None};
constexpr InterfaceSound kExplode{"..\\sound\\Explode.wav", platform::PlayMode::Async, Fallback::None};
constexpr InterfaceSound kMiss{"..\\sound\\Miss.wav", platform::PlayMode::Async, Fallback::DefaultBeep};
constexpr InterfaceSound kOrder{"..\\sound\\Order.wav", platform::PlayMode::Async, Fallback::None};

constexpr const char* kRecordedVoice = "kalvomic.wav";
constexpr const char* kSorvProgram = "sorv2001.exe";
constexpr const char* kHelpFile = "kalvo.chm";

// The desktop's default sound stands in as a short beep: 880 Hz for 150 ms.
bool play_default_beep(platform::PlayMode mode) {
    // In whole numbers 11025 * 150 / 1000 gives 1653 samples, just under 150 ms.
    constexpr int kRate = 11025, kSamples = kRate * 150 / 1000;
    std::vector<std::uint8_t> samples(kSamples);
    // Unsigned 8-bit sound rests at 128; a swing of 60 keeps the samples within 68 to 188, so the
    // cast cannot wrap.
    for (int i = 0; i < kSamples; ++i)
        samples[i] = static_cast<std::uint8_t>(128 + 60 * std::sin(2 * M_PI * 880.0 * i / kRate));
    return platform::interface_sound_channel().play_pcm(platform::make_pcm_format(kRate, 8, 1), samples, mode);
}

int play(const InterfaceSound& sound) {
    // Asked first, so without a device the beep is skipped too.
    if (platform::audio_output_device_count() == 0) return 0;
    std::string path = platform::resolve_path(sound.path);
    // A file that exists but fails to play gives 0; the fallback is reached when there is no such
    // file.
    if (platform::is_regular_file(path)) return platform::interface_sound_channel().play_wav_file(path, sound.mode) ? 1 : 0;
    if (sound.fallback == Fallback::DefaultBeep) return play_default_beep(sound.mode) ? 1 : 0;
    return 0;
}

std::string current_folder() {
    std::error_code error;
    return platform::current_folder(error);
}

}  // namespace

// The recorded voice plays as the interface sounds do: on their channel, stopping the one before.
int vcPlayYourSound() {
    return platform::interface_sound_channel().play_wav_file(platform::resolve_path(kRecordedVoice),
                                                             platform::PlayMode::Wait)
               ? 1
               : 0;
}

int vcButtonEnterSound() { return play(kButtonEnter); }
int vcButtonDownSound() { return play(kButtonDown); }
int vcButtonUpSound() { return play(kButtonUp); }
int vcRightSound() { return play(kRight); }
int vcWrongSound() { return play(kWrong); }
int vcFireSound() { return play(kFire); }
int vcExplodeSound() { return play(kExplode); }
int vcMissSound() { return play(kMiss); }
int vcOrderSound() { return play(kOrder); }

int vcStartSorv() {
    std::string program = platform::suite_program_path(current_folder(), kSorvProgram);
    return brambix::system_detail::start_result_code(platform::start_detached(program, {}));
}

int vcHelp(platform::WindowRef*, int, int) { return brambix::vcHtmlHelp(kHelpFile) != 0 ? 1 : 0; }

int vcStrcmp(std::string_view a, std::string_view b) {
    return platform::ascii_lower(a).compare(platform::ascii_lower(b));
}

int vcChangeFileName(std::string_view old_path, std::string_view new_path) {
    std::string from = platform::resolve_path(old_path), to = platform::resolve_path(new_path);
    std::error_code error;
    // The source must be a regular file, so a folder is refused here.
    if (from.empty() || to.empty() || !platform::is_regular_file(from)) return -1;
    // The rename itself refuses an existing target, so no separate check is needed that another
    // program could slip past.
    return platform::rename_no_replace(from, to, error) ? 0 : -1;
}

int vcCanSpeak(std::string_view) { return 0; }
int vcGetSeaWordNum() { return 0; }

}  // namespace caddock
