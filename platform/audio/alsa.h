// The few ALSA calls the audio module makes, kept apart so that audio.cpp reads
// as the player it is. Only audio.cpp calls these.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/wav.h"

namespace platform::alsa {

// Makes libasound keep its error lines to itself; call before any other function here.
void install_quiet_error_handler();

// Playback or capture devices of every card (0 without a card).
int count_devices(bool capture);

// Whether the device opens at all (a sound server without a card of its own).
bool default_device_opens(bool capture);

// An open device ("default" or KALVO_ALSA_DEVICE) set to one interleaved 8- or 16-bit format.
class Device {
public:
    // Null when the device cannot be opened or does not take the format.
    static std::unique_ptr<Device> open(const WavPcmFormat& format, bool capture);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Plays the whole buffer, returning early (and dropping what is queued) once
    // `stop` turns true, and holding while `pause` is true; false when the device
    // failed on the way.
    bool play(std::span<const std::uint8_t> pcm, const std::atomic<bool>& stop, const std::atomic<bool>& pause);
    // Fills up to `out.size()` bytes (whole frames); bytes read, or -1 on failure.
    long read(std::span<std::uint8_t> out);

private:
    Device(void* pcm, unsigned frame_bytes, unsigned rate) : pcm_(pcm), frame_bytes_(frame_bytes), rate_(rate) {}
    void* pcm_;  // snd_pcm_t, kept out of this header
    unsigned frame_bytes_;
    unsigned rate_;
};

}  // namespace platform::alsa
