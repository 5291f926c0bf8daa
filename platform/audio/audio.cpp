// The channels, the mixer and the recorder of the audio module; see audio.h. One
// worker thread mixes what the channels play; on the null device it keeps the
// output's pace by the clock alone.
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

// The mixer's output and its pace: short chunks and a short device queue, so
// that a new sound, a stop or a pause is heard within a few tens of milliseconds.
constexpr unsigned kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr unsigned kChunkFrames = kOutputRate / 200;  // 5 ms
constexpr auto kChunkDuration = std::chrono::microseconds(5000);
constexpr unsigned kDeviceLatencyMicroseconds = 20000;
// How far the mix runs ahead of the clock on a device that takes samples faster
// than it plays them (a sound server, a file): one chunk less than the queue, so
// that a sound mixed in early is still heard within the queue's length.
constexpr auto kMixAhead = std::chrono::microseconds(kDeviceLatencyMicroseconds) - kChunkDuration;
constexpr unsigned kCaptureLatencyMicroseconds = 100000;
// The device stays open this long after the last sound, so that sounds in a
// row do not reopen it each time.
constexpr auto kLinger = std::chrono::seconds(1);
// Further behind the clock than this (a suspended machine) the mixer does not catch up.
constexpr auto kMostBehind = std::chrono::milliseconds(200);

int sample_at(const WavPcmFormat& f, const std::uint8_t* frame, int channel);

}  // namespace

// One channel's sound, guarded by the mixer's lock: its samples as signed 16-bit
// values, interleaved as they came. The position runs in source frames as 32.32
// fixed point, so any rate meets the output rate.
struct ChannelState {
    WavPcmFormat format;
    std::vector<std::int16_t> samples;
    std::size_t frames = 0;
    std::uint64_t position = 0;
    std::uint64_t step = 0;
    bool playing = false;
    bool paused = false;
    std::uint64_t serial = 0;
    std::uint64_t completed = 0;  // the last sound that played to its end

    bool sounding() const { return playing && !paused; }
};

namespace {

// Sums the sounds of every channel into one output stream, on one worker thread
// that runs while anything sounds (and waits, the device closed, when nothing does).
class Mixer {
public:
    ~Mixer() {
        {
            std::lock_guard lock(mutex);
            quit_ = true;
            changed.notify_all();
        }
        if (worker_.joinable()) worker_.join();
    }

    void add(ChannelState* channel) {
        std::lock_guard lock(mutex);
        channels_.push_back(channel);
    }

    void remove(ChannelState* channel) {
        std::lock_guard lock(mutex);
        std::erase(channels_, channel);
        changed.notify_all();
    }

    // Called with the lock held after a channel changed.
    std::uint64_t next_serial() { return ++serials_; }
    void wake() {
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
        started_ = true;
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;

private:
    bool any_sounding() const {
        return std::any_of(channels_.begin(), channels_.end(), [](const ChannelState* c) { return c->sounding(); });
    }

    // Adds the next chunk of a channel's sound into `sum`, each output frame
    // interpolated between its two nearest source frames; true when the sound ran out.
    static bool pull(ChannelState& c, std::vector<std::int32_t>& sum) {
        const int channels = c.format.channels;
        const std::int16_t* samples = c.samples.data();
        for (unsigned f = 0; f < kChunkFrames; ++f) {
            const std::size_t index = std::size_t(c.position >> 32);
            if (index >= c.frames) return true;
            const std::int32_t fraction = std::int32_t((c.position & 0xFFFFFFFFu) >> 17);  // 15 bits
            const std::int16_t* frame = samples + index * channels;
            const std::int16_t* next = index + 1 < c.frames ? frame + channels : frame;
            const std::int32_t left = frame[0] + (((next[0] - frame[0]) * fraction) >> 15);
            const std::int32_t right =
                channels == 1 ? left : frame[1] + (((next[1] - frame[1]) * fraction) >> 15);
            sum[2 * f] += left;
            sum[2 * f + 1] += right;
            c.position += c.step;
        }
        return std::size_t(c.position >> 32) >= c.frames;
    }

    // Mixes the next chunk into `out` (16-bit little-endian), ending the sounds that ran out.
    void mix_chunk(std::vector<std::int32_t>& sum, std::vector<std::uint8_t>& out) {
        std::fill(sum.begin(), sum.end(), 0);
        for (ChannelState* c : channels_) {
            if (!c->sounding() || !pull(*c, sum)) continue;
            c->playing = false;
            c->completed = c->serial;
            c->samples = {};
            changed.notify_all();
        }
        for (std::size_t i = 0; i < sum.size(); ++i) {
            const std::int32_t v = std::clamp<std::int32_t>(sum[i], -32768, 32767);
            out[2 * i] = std::uint8_t(v & 0xFF);
            out[2 * i + 1] = std::uint8_t((v >> 8) & 0xFF);
        }
    }

    void run() {
        const WavPcmFormat output = make_pcm_format(kOutputRate, 16, kOutputChannels);
        const bool alsa_output = sound_system().alsa_playback;
        std::vector<std::int32_t> sum(kChunkFrames * kOutputChannels);
        std::vector<std::uint8_t> out(sum.size() * 2);
        std::unique_ptr<alsa::Device> device;
        bool device_failed = false;  // until the next quiet spell: the null device's pace serves
        Clock::time_point due = Clock::now(), last_sound = due;
        std::unique_lock lock(mutex);
        while (!quit_) {
            const bool sounding = any_sounding();
            if (sounding) {
                last_sound = Clock::now();
            } else if (!device || Clock::now() - last_sound >= kLinger) {
                if (device) {
                    lock.unlock();
                    device.reset();
                    lock.lock();
                    continue;
                }
                changed.wait(lock, [&] { return quit_ || any_sounding(); });
                device_failed = false;
                due = last_sound = Clock::now();
                continue;
            }
            if (alsa_output && sounding && !device && !device_failed) {
                lock.unlock();
                device = alsa::Device::open(output, false, kDeviceLatencyMicroseconds);
                lock.lock();
                device_failed = !device;
                continue;  // the channels may have changed meanwhile
            }
            mix_chunk(sum, out);
            lock.unlock();
            if (device && !device->write(out)) {
                device.reset();
                device_failed = true;
            }
            // Paced by the clock: the null device, and a device that takes samples
            // faster than it plays them, run in real time; a real one is ahead by its
            // queue. A sound that starts meanwhile goes into the next chunk at once,
            // which may run one chunk further ahead.
            due += kChunkDuration;
            const auto ahead = device ? Clock::duration(kMixAhead) : Clock::duration::zero();
            lock.lock();
            changed.wait_until(lock, due - ahead, [&] {
                return quit_ || (started_ && Clock::now() >= due - ahead - kChunkDuration);
            });
            started_ = false;
            if (Clock::now() - due > kMostBehind) due = Clock::now();
        }
        lock.unlock();
        device.reset();
    }

    std::vector<ChannelState*> channels_;
    std::thread worker_;
    bool quit_ = false;
    bool started_ = false;  // a sound started or went on since the last chunk
    std::uint64_t serials_ = 0;
};

Mixer& mixer() {
    static Mixer m;
    return m;
}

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

SoundChannel& default_channel() {
    static SoundChannel channel;
    return channel;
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
        if (sound_system().alsa_capture) device_ = alsa::Device::open(format, true, kCaptureLatencyMicroseconds);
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

SoundChannel::SoundChannel() : state_(std::make_unique<ChannelState>()) { mixer().add(state_.get()); }

SoundChannel::~SoundChannel() { mixer().remove(state_.get()); }

bool SoundChannel::play_pcm(const WavPcmFormat& format, std::span<const std::uint8_t> samples, PlayMode mode) {
    if (!playable(format)) return false;
    // A trailing partial frame cannot be played; it is dropped.
    const std::size_t frames = samples.size() / frame_bytes(format);
    std::vector<std::int16_t> values(frames * format.channels);
    for (std::size_t i = 0; i < frames; ++i)
        for (int channel = 0; channel < format.channels; ++channel)
            values[i * format.channels + channel] =
                std::int16_t(sample_at(format, samples.data() + i * frame_bytes(format), channel));
    Mixer& m = mixer();
    std::unique_lock lock(m.mutex);
    ChannelState& c = *state_;
    std::swap(c.samples, values);  // the sound it replaces is freed below, outside the lock
    c.format = format;
    c.frames = frames;
    c.position = 0;
    c.step = (std::uint64_t(format.samples_per_sec) << 32) / kOutputRate;
    c.paused = false;
    c.serial = m.next_serial();
    c.playing = c.frames > 0;
    if (!c.playing) c.completed = c.serial;
    m.wake();
    const std::uint64_t mine = c.serial;
    if (mode == PlayMode::Wait) m.changed.wait(lock, [&] { return !c.playing || c.serial != mine; });
    lock.unlock();
    return true;
}

bool SoundChannel::play_wav_file(const std::string& path, PlayMode mode) {
    WavPcmFormat format;
    std::vector<std::uint8_t> samples;
    if (!read_wav_file(path, format, samples) || !playable(format)) return false;
    return play_pcm(format, samples, mode);
}

void SoundChannel::stop() {
    std::vector<std::int16_t> dropped;
    std::lock_guard lock(mixer().mutex);
    if (!state_->playing) return;
    state_->playing = false;
    std::swap(dropped, state_->samples);
    mixer().changed.notify_all();
}

bool SoundChannel::playing() const {
    std::lock_guard lock(mixer().mutex);
    return state_->playing;
}

std::uint64_t SoundChannel::serial() const {
    std::lock_guard lock(mixer().mutex);
    return state_->serial;
}

bool SoundChannel::completed(std::uint64_t serial) const {
    std::lock_guard lock(mixer().mutex);
    return serial != 0 && state_->completed == serial;
}

void SoundChannel::pause() {
    std::lock_guard lock(mixer().mutex);
    if (state_->playing) state_->paused = true;
}

void SoundChannel::resume() {
    std::lock_guard lock(mixer().mutex);
    if (!state_->playing || !state_->paused) return;
    state_->paused = false;
    mixer().wake();
}

bool SoundChannel::paused() const {
    std::lock_guard lock(mixer().mutex);
    return state_->playing && state_->paused;
}

std::chrono::microseconds SoundChannel::played() const {
    std::lock_guard lock(mixer().mutex);
    const ChannelState& c = *state_;
    if (!c.playing || c.format.samples_per_sec == 0) return {};
    return std::chrono::microseconds(std::int64_t((c.position >> 32) * 1000000 / c.format.samples_per_sec));
}

void SoundChannel::wait() const {
    std::unique_lock lock(mixer().mutex);
    mixer().changed.wait(lock, [&] { return !state_->playing; });
}

SoundChannel& interface_sound_channel() {
    static SoundChannel channel;
    return channel;
}

bool play_pcm(const WavPcmFormat& format, std::span<const std::uint8_t> samples, PlayMode mode) {
    return default_channel().play_pcm(format, samples, mode);
}
bool play_wav_file(const std::string& path, PlayMode mode) { return default_channel().play_wav_file(path, mode); }
void stop_playback() { default_channel().stop(); }
bool is_playing() { return default_channel().playing(); }
std::uint64_t playback_serial() { return default_channel().serial(); }
bool playback_completed(std::uint64_t serial) { return default_channel().completed(serial); }
void pause_playback() { default_channel().pause(); }
void resume_playback() { default_channel().resume(); }
bool is_paused() { return default_channel().paused(); }
void wait_for_playback() { default_channel().wait(); }

bool start_recording(const WavPcmFormat& format) { return playable(format) && recorder().start(format); }
bool stop_recording(std::vector<std::uint8_t>& samples) { return recorder().stop(samples); }
bool is_recording() { return recorder().recording(); }

}  // namespace platform
