// The few ALSA calls the audio module makes, kept apart so that audio.cpp reads
// as the player it is. Only audio.cpp calls these.
#pragma once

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
    // Null when the device cannot be opened or does not take the format; the
    // device holds about `latency_microseconds` of sound queued.
    static std::unique_ptr<Device> open(const WavPcmFormat& format, bool capture, unsigned latency_microseconds);
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    // Queues whole frames, waiting while the device is full; false when the device failed.
    bool write(std::span<const std::uint8_t> pcm);
    // Fills up to `out.size()` bytes (whole frames); bytes read, or -1 on failure.
    long read(std::span<std::uint8_t> out);

private:
    Device(void* pcm, unsigned frame_bytes) : pcm_(pcm), frame_bytes_(frame_bytes) {}
    void* pcm_;  // snd_pcm_t, kept out of this header
    unsigned frame_bytes_;
};

}  // namespace platform::alsa
