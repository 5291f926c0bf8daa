// The player and the recorder of the audio module; see audio.h. One worker thread
// plays the current sound; the null device "plays" by waiting out its duration.
#include "platform/audio/audio.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/alsa.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// The devices found on first use.
struct SoundSystem {
    int outputs = 0;
    int inputs = 0;
    bool alsa_playback = false;  // false: the null device serves every request
    bool alsa_capture = false;
};

SoundSystem probe_sound_system() {
    const char* mode = std::getenv("KALVO_AUDIO");
    const std::string chosen = mode != nullptr ? mode : "";
    if (chosen == "null") return {1, 1, false, false};
    if (chosen == "nocard") return {0, 0, false, false};
    alsa::install_quiet_error_handler();
    SoundSystem s;
    s.outputs = alsa::count_devices(false);
    s.inputs = alsa::count_devices(true);
    // A sound server may offer "default" without a card of its own.
    s.alsa_playback = s.outputs > 0 || alsa::default_device_opens(false);
    s.alsa_capture = s.inputs > 0 || alsa::default_device_opens(true);
    if (s.outputs == 0 && s.alsa_playback) s.outputs = 1;
    if (s.inputs == 0 && s.alsa_capture) s.inputs = 1;
    return s;
}

const SoundSystem& sound_system() {
    static const SoundSystem system = probe_sound_system();
    return system;
}

bool playable(const WavPcmFormat& f) {
    return (f.bits_per_sample == 8 || f.bits_per_sample == 16) && (f.channels == 1 || f.channels == 2) &&
           f.samples_per_sec > 0 && f.samples_per_sec <= 384000;
}

std::size_t frame_bytes(const WavPcmFormat& f) { return std::size_t(f.bits_per_sample / 8) * f.channels; }

Clock::duration duration_of(const WavPcmFormat& f, std::size_t bytes) {
    const double seconds = double(bytes / frame_bytes(f)) / f.samples_per_sec;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

class Player {
public:
    ~Player() { stop(); }

    void play(const WavPcmFormat& format, std::vector<std::uint8_t> pcm, PlayMode mode) {
        std::uint64_t mine;
        {
            std::lock_guard control(control_);
            stop_locked();
            std::lock_guard lock(state_);
            stop_requested_ = false;
            paused_ = false;
            playing_ = true;
            mine = ++generation_;
            worker_ = std::thread([this, format, pcm = std::move(pcm), mine] { run(format, pcm, mine); });
        }
        if (mode == PlayMode::Wait) {
            std::unique_lock lock(state_);
            changed_.wait(lock, [&] { return !playing_ || generation_ != mine; });
        }
    }

    void stop() {
        std::lock_guard control(control_);
        stop_locked();
    }

    bool playing() {
        std::lock_guard lock(state_);
        return playing_;
    }

    void wait() {
        std::unique_lock lock(state_);
        changed_.wait(lock, [&] { return !playing_; });
    }

    void set_paused(bool paused) {
        std::lock_guard lock(state_);
        if (!playing_ || paused_ == paused) return;
        paused_ = paused;
        changed_.notify_all();
    }

    bool paused() {
        std::lock_guard lock(state_);
        return playing_ && paused_;
    }

    std::uint64_t serial() {
        std::lock_guard lock(state_);
        return generation_;
    }

    bool completed(std::uint64_t serial) {
        std::lock_guard lock(state_);
        return serial != 0 && completed_ == serial;
    }

private:
    void stop_locked() {
        {
            std::lock_guard lock(state_);
            stop_requested_ = true;
            changed_.notify_all();
        }
        if (worker_.joinable()) worker_.join();
    }

    void run(const WavPcmFormat& format, const std::vector<std::uint8_t>& pcm, std::uint64_t mine) {
        bool played = false;
        if (sound_system().alsa_playback) {
            // A device that fails on the way ends the sound; only one that never opened is replaced.
            if (auto device = alsa::Device::open(format, false)) {
                device->play(pcm, stop_requested_, paused_);
                played = true;
            }
        }
        std::unique_lock lock(state_);
        if (!played) {
            // The null device: silence for the sound's real duration, of which a
            // pause keeps what is left.
            Clock::duration left = duration_of(format, pcm.size());
            while (!stop_requested_ && left > Clock::duration::zero()) {
                if (paused_) {
                    changed_.wait(lock, [&] { return stop_requested_ || !paused_; });
                    continue;
                }
                const Clock::time_point end = Clock::now() + left;
                changed_.wait_until(lock, end, [&] { return stop_requested_ || paused_.load(); });
                left = end - Clock::now();
            }
        }
        if (!stop_requested_) completed_ = mine;
        playing_ = false;
        changed_.notify_all();
    }

    std::mutex control_;  // one play or stop at a time starts or joins the worker
    std::mutex state_;
    std::condition_variable changed_;
    std::thread worker_;
    std::atomic<bool> stop_requested_{false};
    std::atomic<bool> paused_{false};
    bool playing_ = false;
    std::uint64_t generation_ = 0;
    std::uint64_t completed_ = 0;  // the last sound that played to its end
};

// One sample of a frame as a signed 16-bit value.
int sample_at(const WavPcmFormat& f, const std::uint8_t* frame, int channel) {
    if (f.bits_per_sample == 8) return (int(frame[channel]) - 128) * 256;
    const std::uint8_t* p = frame + 2 * channel;
    return std::int16_t(std::uint16_t(p[0] | p[1] << 8));
}

// The samples of the WAV file named by KALVO_NULL_MICROPHONE in the format
// asked for (rate, channels and width converted: nearest frame, channels
// mixed or copied); empty without one or when it cannot be read.
std::vector<std::uint8_t> null_microphone(const WavPcmFormat& to) {
    const char* path = std::getenv("KALVO_NULL_MICROPHONE");
    WavPcmFormat from;
    std::vector<std::uint8_t> in;
    if (path == nullptr || !read_wav_file(path, from, in) || !playable(from)) return {};
    const std::size_t from_frames = in.size() / frame_bytes(from);
    const std::size_t frames = std::size_t(double(from_frames) * to.samples_per_sec / from.samples_per_sec);
    std::vector<std::uint8_t> out;
    out.reserve(frames * frame_bytes(to));
    for (std::size_t i = 0; i < frames; ++i) {
        const std::size_t source = std::min(from_frames - 1, i * from.samples_per_sec / to.samples_per_sec);
        const std::uint8_t* frame = in.data() + source * frame_bytes(from);
        for (int c = 0; c < to.channels; ++c) {
            int v = from.channels == to.channels ? sample_at(from, frame, c)
                    : from.channels == 2         ? (sample_at(from, frame, 0) + sample_at(from, frame, 1)) / 2
                                                 : sample_at(from, frame, 0);
            if (to.bits_per_sample == 8) {
                out.push_back(std::uint8_t((v >> 8) + 128));
            } else {
                out.push_back(std::uint8_t(v & 0xFF));
                out.push_back(std::uint8_t((v >> 8) & 0xFF));
            }
        }
    }
    return out;
}

Player& player() {
    static Player p;
    return p;
}

class Recorder {
public:
    ~Recorder() {
        std::vector<std::uint8_t> unused;
        stop(unused);
    }

    bool start(const WavPcmFormat& format) {
        std::lock_guard control(control_);
        if (recording_) return false;
        format_ = format;
        samples_.clear();
        started_ = Clock::now();
        stop_requested_ = false;
        device_.reset();
        if (sound_system().alsa_capture) device_ = alsa::Device::open(format, true);
        if (device_) worker_ = std::thread([this] { capture(); });
        recording_ = true;
        return true;
    }

    bool stop(std::vector<std::uint8_t>& out) {
        std::lock_guard control(control_);
        if (!recording_) return false;
        stop_requested_ = true;
        if (worker_.joinable()) worker_.join();
        if (device_) {
            device_.reset();
        } else {
            // The null device heard, for as long as it recorded, the microphone
            // file when one is named, and silence after it (or without one).
            const double seconds = std::chrono::duration<double>(Clock::now() - started_).count();
            const std::size_t bytes = std::size_t(seconds * format_.samples_per_sec) * frame_bytes(format_);
            samples_ = null_microphone(format_);
            samples_.resize(bytes, format_.bits_per_sample == 8 ? 0x80 : 0);
        }
        recording_ = false;
        std::lock_guard lock(samples_mutex_);
        out = std::move(samples_);
        samples_.clear();
        return true;
    }

    bool recording() {
        std::lock_guard control(control_);
        return recording_;
    }

private:
    void capture() {
        std::vector<std::uint8_t> chunk(std::max<std::size_t>(frame_bytes(format_), format_.samples_per_sec / 20 *
                                                                                          frame_bytes(format_)));
        while (!stop_requested_) {
            const long got = device_->read(chunk);
            if (got < 0) break;
            std::lock_guard lock(samples_mutex_);
            samples_.insert(samples_.end(), chunk.begin(), chunk.begin() + got);
        }
    }

    std::mutex control_;
    std::mutex samples_mutex_;
    WavPcmFormat format_;
    std::vector<std::uint8_t> samples_;
    std::unique_ptr<alsa::Device> device_;
    std::thread worker_;
    std::atomic<bool> stop_requested_{false};
    Clock::time_point started_;
    bool recording_ = false;
};

Recorder& recorder() {
    static Recorder r;
    return r;
}

}  // namespace

int audio_output_device_count() { return sound_system().outputs; }
int audio_input_device_count() { return sound_system().inputs; }

bool play_pcm(const WavPcmFormat& format, std::span<const std::uint8_t> samples, PlayMode mode) {
    if (!playable(format)) return false;
    // A trailing partial frame cannot be played; it is dropped.
    const std::size_t whole = samples.size() - samples.size() % frame_bytes(format);
    player().play(format, std::vector<std::uint8_t>(samples.begin(), samples.begin() + whole), mode);
    return true;
}

bool play_wav_file(const std::string& path, PlayMode mode) {
    WavPcmFormat format;
    std::vector<std::uint8_t> samples;
    if (!read_wav_file(path, format, samples) || !playable(format)) return false;
    return play_pcm(format, samples, mode);
}

void stop_playback() { player().stop(); }
bool is_playing() { return player().playing(); }
std::uint64_t playback_serial() { return player().serial(); }
bool playback_completed(std::uint64_t serial) { return player().completed(serial); }
void pause_playback() { player().set_paused(true); }
void resume_playback() { player().set_paused(false); }
bool is_paused() { return player().paused(); }
void wait_for_playback() { player().wait(); }

bool start_recording(const WavPcmFormat& format) { return playable(format) && recorder().start(format); }
bool stop_recording(std::vector<std::uint8_t>& samples) { return recorder().stop(samples); }
bool is_recording() { return recorder().recording(); }

}  // namespace platform
