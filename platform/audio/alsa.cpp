// ALSA device counting, opening, playing and capturing; see alsa.h.
#include "platform/audio/alsa.h"

#include <alsa/asoundlib.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace platform::alsa {
namespace {

// Plays and captures sound through libasound. Opening a device fixes its format and frame size;
// after that, writing and reading move whole interleaved frames and block until ALSA has taken or
// delivered them, and destruction ends the stream. Callers count in bytes while ALSA counts in
// frames, so the stored frame size converts between the two. The counting and probing functions
// stand apart and keep nothing open.
constexpr char kDefaultDevice[] = "default";

void quiet(const char*, int, const char*, int, const char*, ...) {}

snd_pcm_stream_t stream_of(bool capture) { return capture ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK; }

snd_pcm_t* as_pcm(void* p) { return static_cast<snd_pcm_t*>(p); }

// KALVO_ALSA_DEVICE names another device than "default" (tests use ALSA's "null").
const char* device_name() {
    // Read once, at the first call: later changes to the environment have no effect, and an empty
    // value counts as unset.
    static const std::string name = [] {
        const char* chosen = std::getenv("KALVO_ALSA_DEVICE");
        return std::string(chosen != nullptr && *chosen != '\0' ? chosen : kDefaultDevice);
    }();
    return name.c_str();
}

}  // namespace

void install_quiet_error_handler() { snd_lib_error_set_handler(&quiet); }

int count_devices(bool capture) {
    int count = 0;
    snd_pcm_info_t* info = nullptr;
    if (snd_pcm_info_malloc(&info) < 0) return 0;
    int card = -1;
    while (snd_card_next(&card) == 0 && card >= 0) {
        char name[32];
        std::snprintf(name, sizeof name, "hw:%d", card);
        snd_ctl_t* ctl = nullptr;
        // A card that cannot be opened is skipped; the loop condition still moves on to the next
        // one.
        if (snd_ctl_open(&ctl, name, 0) < 0) continue;
        int device = -1;
        while (snd_ctl_pcm_next_device(ctl, &device) == 0 && device >= 0) {
            snd_pcm_info_set_device(info, unsigned(device));
            snd_pcm_info_set_subdevice(info, 0);
            snd_pcm_info_set_stream(info, stream_of(capture));
            // The query fails for a device without a stream in the asked direction, so a
            // playback-only device is not counted for capture.
            if (snd_ctl_pcm_info(ctl, info) >= 0) ++count;
        }
        snd_ctl_close(ctl);
    }
    snd_pcm_info_free(info);
    return count;
}

bool default_device_opens(bool capture) {
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, device_name(), stream_of(capture), SND_PCM_NONBLOCK) < 0) return false;
    snd_pcm_close(pcm);
    return true;
}

std::unique_ptr<Device> Device::open(const WavPcmFormat& format, bool capture, unsigned latency_microseconds) {
    snd_pcm_t* pcm = nullptr;
    // Opened without blocking, so a busy device fails at once instead of hanging.
    if (snd_pcm_open(&pcm, device_name(), stream_of(capture), SND_PCM_NONBLOCK) < 0) return nullptr;
    const snd_pcm_format_t sample = format.bits_per_sample == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE;
    // Blocking mode is restored because write and read rely on waiting. The 1 after the rate lets
    // ALSA resample when the hardware lacks that rate.
    if (snd_pcm_nonblock(pcm, 0) < 0 ||
        snd_pcm_set_params(pcm, sample, SND_PCM_ACCESS_RW_INTERLEAVED, format.channels, format.samples_per_sec, 1,
                           latency_microseconds) < 0) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    // 16-bit stereo gives 2 * 2 = 4 bytes.
    const unsigned frame_bytes = unsigned(format.bits_per_sample / 8) * format.channels;
    return std::unique_ptr<Device>(new Device(pcm, frame_bytes));
}

Device::~Device() {
    // Waits until queued playback has been heard, so destruction can block; the mixer releases its
    // lock first.
    snd_pcm_drain(as_pcm(pcm_));
    snd_pcm_close(as_pcm(pcm_));
}

bool Device::write(std::span<const std::uint8_t> pcm) {
    std::size_t frames_left = pcm.size() / frame_bytes_;
    const std::uint8_t* at = pcm.data();
    while (frames_left > 0) {
        snd_pcm_sframes_t written = snd_pcm_writei(as_pcm(pcm_), at, frames_left);
        // A successful recovery from an underrun returns 0, so nothing advances and the loop sends
        // the same frames again.
        if (written < 0) written = snd_pcm_recover(as_pcm(pcm_), int(written), 1);
        if (written < 0) return false;
        at += std::size_t(written) * frame_bytes_;
        frames_left -= std::size_t(written);
    }
    return true;
}

long Device::read(std::span<std::uint8_t> out) {
    const std::size_t frames = out.size() / frame_bytes_;
    if (frames == 0) return 0;
    snd_pcm_sframes_t got = snd_pcm_readi(as_pcm(pcm_), out.data(), frames);
    // After a recovered overrun this returns 0 bytes, which means try again, not the end of the
    // stream.
    if (got < 0) got = snd_pcm_recover(as_pcm(pcm_), int(got), 1);
    if (got < 0) return -1;
    return long(got) * long(frame_bytes_);
}

}  // namespace platform::alsa
