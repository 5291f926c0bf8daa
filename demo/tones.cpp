/*
 * Computes sine tones as 16-bit samples and saves them as WAV files. write_interface_sounds walks
 * a fixed table of glides, has tone turn a row into samples and hands them to write_mono_wav,
 * which also serves callers whose samples have another rate. No state is kept between calls.
 */
#include "demo/tones.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

#include "platform/audio/wav.h"

namespace demo {
namespace {

// Must equal the default rate of write_mono_wav, which write_interface_sounds relies on; otherwise
// the sounds would play at the wrong pitch and length.
constexpr int kRate = 22050;

struct InterfaceSound {
    const char* file;
    double start_hz, end_hz;
    int milliseconds;
    double loudness;
};

// File names as the learning-data library plays them.
constexpr InterfaceSound kInterfaceSounds[] = {
    {"ButtonEnter.wav", 1200, 1200, 30, 0.15}, {"ButtonDown.wav", 900, 700, 40, 0.25},
    {"ButtonUp.wav", 700, 900, 40, 0.25},      {"right.wav", 660, 990, 250, 0.4},
    {"Wrong.wav", 300, 180, 350, 0.4},         {"fire.wav", 1500, 300, 180, 0.35},
    {"Explode.wav", 120, 40, 500, 0.6},        {"Miss.wav", 500, 250, 300, 0.3},
    {"Order.wav", 880, 880, 150, 0.3},
};

}  // namespace

std::vector<std::int16_t> tone(double start_hz, double end_hz, int milliseconds, double loudness) {
    const int count = kRate * milliseconds / 1000;
    // 110 samples, about 5 ms, or a quarter of a shorter tone; at least 1, because the envelope
    // divides by it.
    const int fade = std::max(1, std::min(count / 4, kRate / 200));
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    double phase = 0;
    for (int i = 0; i < count; ++i) {
        const double hz = start_hz + (end_hz - start_hz) * i / count;
        // Summed step by step because hz changes: multiplying the current hz by the elapsed time
        // would bend the glide.
        phase += 2 * std::numbers::pi * hz / kRate;
        // Zero at the first and last sample, so the tone starts and stops without a click.
        const double envelope = std::min({1.0, double(i) / fade, double(count - 1 - i) / fade});
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(32767 * loudness * envelope * std::sin(phase));
    }
    return samples;
}

bool write_mono_wav(const std::string& path, const std::vector<std::int16_t>& samples, int rate) {
    // The files are little-endian, as is every machine we build on.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(samples.data()),
                                              samples.size() * sizeof(std::int16_t));
    return platform::write_wav_file(path, platform::make_pcm_format(static_cast<std::uint32_t>(rate), 16, 1), bytes);
}

// Stops at the first failure with -1 and the path in error; files already written stay.
int write_interface_sounds(const std::string& sound_folder, std::string& error) {
    int written = 0;
    for (const InterfaceSound& sound : kInterfaceSounds) {
        const std::string path = sound_folder + "/" + sound.file;
        if (!write_mono_wav(path, tone(sound.start_hz, sound.end_hz, sound.milliseconds, sound.loudness))) {
            error = "cannot write " + path;
            return -1;
        }
        ++written;
    }
    return written;
}

}  // namespace demo
