// Sound output and input: PCM and WAV files played through ALSA on channels,
// asynchronously or waiting, and PCM recorded from the default capture device.
//
// Each player of the suite is a SoundChannel of its own: a channel plays one
// sound at a time (a new one stops the one it plays), and its stop, pause and
// completion touch nothing else. The sounds of every channel are mixed into one
// output stream (44,100 Hz, 16-bit stereo; loud sums are clipped), so a word and
// an interface sound are heard together. The free functions below act on one
// default channel.
//
// Nothing touches the sound system until the first call. Which device serves:
//   KALVO_AUDIO=null    the null device, counted as one output and one input;
//   KALVO_AUDIO=nocard  as on a machine without a sound card (for tests);
//   otherwise           ALSA's "default" device (KALVO_ALSA_DEVICE names another);
//                       when there is no card (its open fails at once) the null
//                       device serves and the counts are 0.
// The null device keeps the real duration of every request itself and plays
// silence, so callers behave as with a card. It records silence too, or, when
// KALVO_NULL_MICROPHONE names a WAV file, that file's samples at their real pace
// (as much of them as the recording lasted, silence after their end), so tests
// use a WAV file as the microphone. ALSA's own error lines are
// silenced (snd_lib_error_set_handler).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/api.h"
#include "platform/audio/wav.h"

namespace platform {

enum class PlayMode { Wait, Async };

// Number of sound output (playback) and input (capture) devices: 0 without a card.
PLATFORM_API int audio_output_device_count();
PLATFORM_API int audio_input_device_count();

struct ChannelState;

// A player of its own. Its sound stops when it is destroyed.
class PLATFORM_API SoundChannel {
public:
    SoundChannel();
    ~SoundChannel();
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    // Plays 8- or 16-bit PCM of one or two channels at any rate up to 384 kHz,
    // in place of the sound this channel plays; false (and nothing stops) for
    // another format. A trailing partial frame is dropped; an empty sound ends
    // at once. The samples are copied. Wait returns when the sound has ended.
    bool play_pcm(const WavPcmFormat& format, std::span<const std::uint8_t> samples, PlayMode mode);
    // Plays a WAV file; false (and nothing stops) when it is missing or not playable.
    bool play_wav_file(const std::string& path, PlayMode mode);
    // Stops this channel's sound at once; nothing when nothing plays.
    void stop();
    // A paused sound still counts as playing.
    bool playing() const;
    // The number of this channel's last sound (0 before the first; numbers are
    // unique across channels), and whether sound `serial` played to its end.
    std::uint64_t serial() const;
    bool completed(std::uint64_t serial) const;
    // Holds the sound where it is, and goes on from there; nothing when nothing plays.
    void pause();
    void resume();
    bool paused() const;
    // How much of the current sound has gone to the output.
    std::chrono::microseconds played() const;
    // Returns when the current sound has ended or was stopped.
    void wait() const;

private:
    std::unique_ptr<ChannelState> state_;
};

// The channel of the short interface and effect sounds (buttons, right and
// wrong, the games' effects): a new interface sound stops the one before it only.
PLATFORM_API SoundChannel& interface_sound_channel();

// The same on the default channel.
PLATFORM_API bool play_pcm(const WavPcmFormat& format, std::span<const std::uint8_t> samples, PlayMode mode);
// Plays a WAV file; false (and nothing stops) when it is missing or not playable.
PLATFORM_API bool play_wav_file(const std::string& path, PlayMode mode);
// Stops what is playing, at once; nothing when nothing plays.
PLATFORM_API void stop_playback();
PLATFORM_API bool is_playing();
// The number of the last sound started (0 before the first), and whether sound
// number `serial` played to its end (false when it was stopped or replaced).
PLATFORM_API std::uint64_t playback_serial();
PLATFORM_API bool playback_completed(std::uint64_t serial);
// Holds the current sound where it is, and goes on from there; a paused sound
// still counts as playing. Both do nothing when nothing plays.
PLATFORM_API void pause_playback();
PLATFORM_API void resume_playback();
PLATFORM_API bool is_paused();
// Returns when the current sound has ended or was stopped.
PLATFORM_API void wait_for_playback();

// Records in the given format until stop_recording hands over the samples.
PLATFORM_API bool start_recording(const WavPcmFormat& format);
PLATFORM_API bool stop_recording(std::vector<std::uint8_t>& samples);
PLATFORM_API bool is_recording();

}  // namespace platform
