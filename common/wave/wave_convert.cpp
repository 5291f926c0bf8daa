// PCM block conversions; see wave_convert.h.
#include "common/wave/wave_convert.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace brambix {
namespace {

// Converts blocks of PCM samples held in memory. Three fixed conversions widen, duplicate or
// interpolate from the last sample back to the first, while vcWaveBufConvert chains up to three
// general steps through its own buffers. Those steps share a Pcm that describes the data as it
// stands, and it is updated after each step so that the next one reads with the right layout. The
// public functions check the sizes first, because the loops index without bounds checks.
constexpr int kRateFractionBits = 11;  // the rate step's fixed point: 2048 parts a frame
constexpr std::int64_t kRateFractionMask = (1 << kRateFractionBits) - 1;

// One sample of 8 (0 to 255) or 16 bits (signed) at a sample index.
int load_sample(const std::uint8_t* buffer, std::size_t index, bool sixteen) {
    if (!sixteen) return buffer[index];
    // Low byte first, then reinterpreted as signed: bytes 0x00 0x80 give 0x8000, which is -32768.
    return std::int16_t(std::uint16_t(buffer[2 * index] | buffer[2 * index + 1] << 8));
}

// Narrows without clamping, so callers must pass a value already in range: 0 to 255 for 8 bits,
// -32768 to 32767 for 16.
void store_sample(std::uint8_t* buffer, std::size_t index, bool sixteen, int value) {
    if (!sixteen) {
        buffer[index] = std::uint8_t(value);
        return;
    }
    const auto v = std::uint16_t(std::int16_t(value));
    buffer[2 * index] = std::uint8_t(v);
    buffer[2 * index + 1] = std::uint8_t(v >> 8);
}

bool fits(std::span<const std::uint8_t> buffer, std::int64_t bytes) {
    // The sign test comes first, since a negative count cast to unsigned would become huge.
    return bytes >= 0 && std::uint64_t(bytes) <= buffer.size();
}

// Layout and length of the data between two steps. A frame is one sample for each channel, so 100
// frames of 16-bit stereo are 400 bytes.
struct Pcm {
    int bits, channels;
    std::int64_t frames;
    bool sixteen() const { return bits == 16; }
    std::int64_t frame_bytes() const { return bits / 8 * channels; }
    std::int64_t bytes() const { return frames * frame_bytes(); }
};

// Linear interpolation onto the target rate in the step's fixed point. Frames
// past the end of the input repeat its last frame.
std::int64_t convert_rate(const Pcm& pcm, std::span<const std::uint8_t> in, std::int32_t from_rate,
                          std::int32_t to_rate, std::vector<std::uint8_t>& out) {
    // Input frames advanced per output frame, in 2048ths and truncated: 8000 to 16000 gives 1024,
    // half a frame.
    const auto step = std::int64_t(double(from_rate) / double(to_rate) * 2048.0);
    const auto frames = std::int64_t(double(to_rate) / double(from_rate) * double(pcm.frames));
    if (frames * pcm.frame_bytes() > std::numeric_limits<std::int32_t>::max()) return -1;
    // Counts the frames really in the input, which may exceed pcm.frames. The caller ensures at
    // least one, otherwise the clamps below would give index -1.
    const std::int64_t available = std::int64_t(in.size()) / pcm.frame_bytes();
    out.assign(std::size_t(frames * pcm.frame_bytes()), 0);
    for (std::int64_t i = 0; i < frames; ++i) {
        // Output starts one step in, not at frame 0. When doubling the rate, output 0 has p =
        // 1024, halfway between frames 0 and 1, and the last output of n input frames reaches
        // frame n, with n + 1 as its neighbour.
        const std::int64_t p = (i + 1) * step;
        const std::int64_t k = std::min(p >> kRateFractionBits, available - 1);
        const std::int64_t next = std::min(k + 1, available - 1);
        const auto t = std::int32_t(p & kRateFractionMask);
        for (int c = 0; c < pcm.channels; ++c) {
            const std::int32_t a = load_sample(in.data(), std::size_t(k * pcm.channels + c), pcm.sixteen());
            const std::int32_t b = load_sample(in.data(), std::size_t(next * pcm.channels + c), pcm.sixteen());
            // Equals a + (b - a) * t / 2048, rounded down. With a = 100, b = 200 and t = 1024 it
            // is (204800 + 102400) >> 11 = 150. For 16-bit samples the intermediate values stay
            // within 32 bits.
            const std::int32_t v = ((a << kRateFractionBits) - (a - b) * t) >> kRateFractionBits;
            store_sample(out.data(), std::size_t(i * pcm.channels + c), pcm.sixteen(), v);
        }
    }
    return frames;
}

// One to two channels duplicates each sample; two to one keeps the left one.
void convert_channels(const Pcm& pcm, std::span<const std::uint8_t> in, int to_channels,
                      std::vector<std::uint8_t>& out) {
    out.assign(std::size_t(pcm.frames * (pcm.bits / 8) * to_channels), 0);
    for (std::int64_t f = 0; f < pcm.frames; ++f) {
        // The caller runs this step only when the channel counts differ, so a target of 2 means
        // mono input and f is also the sample index.
        if (to_channels == 2) {
            const int v = load_sample(in.data(), std::size_t(f), pcm.sixteen());
            store_sample(out.data(), std::size_t(2 * f), pcm.sixteen(), v);
            store_sample(out.data(), std::size_t(2 * f + 1), pcm.sixteen(), v);
        } else {
            store_sample(out.data(), std::size_t(f), pcm.sixteen(),
                         load_sample(in.data(), std::size_t(2 * f), pcm.sixteen()));
        }
    }
}

// Runs only when the widths differ, so a 16-bit target implies 8-bit input and the reverse.
void convert_bits(const Pcm& pcm, std::span<const std::uint8_t> in, int to_bits, std::vector<std::uint8_t>& out) {
    const std::int64_t samples = pcm.frames * pcm.channels;
    out.assign(std::size_t(samples * (to_bits / 8)), 0);
    for (std::int64_t s = 0; s < samples; ++s) {
        const int x = load_sample(in.data(), std::size_t(s), pcm.sixteen());
        // Moves silence between 128 and 0. Widening maps 0 to -32768 and 255 to 32512; narrowing
        // keeps the high byte, so -32768 becomes 0 and 32767 becomes 255.
        store_sample(out.data(), std::size_t(s), to_bits == 16, to_bits == 16 ? (x - 128) << 8 : (x >> 8) + 128);
    }
}

bool valid_properties(std::int32_t bits, std::int32_t channels, std::int32_t rate) {
    return (bits == 8 || bits == 16) && (channels == 1 || channels == 2) && rate > 0;
}

}  // namespace

void WaveBuf8To16(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination, std::int32_t n) {
    if (n <= 0 || !fits(source, n) || !fits(destination, 2 * std::int64_t(n))) return;
    // Sample i lands on bytes 2i and 2i + 1, never below i, so going backward leaves the samples
    // still to be read intact when both buffers are the same.
    for (std::int32_t i = n - 1; i >= 0; --i) {
        const int v = (int(source[std::size_t(i)]) - 128) << 8;  // read before the write may cover it
        store_sample(destination.data(), std::size_t(i), true, v);
    }
}

void WaveBufMonoToStero(std::int32_t bits, std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
                        std::int32_t n) {
    const bool sixteen = bits != 8;
    const std::int64_t width = sixteen ? 2 : 1;
    if (n <= 0 || !fits(source, n * width) || !fits(destination, 2 * n * width)) return;
    // Outputs 2k + 1 and 2k both take input k. Output i only covers input i, and the inputs still
    // needed lie at or below i / 2.
    for (std::int64_t i = 2 * std::int64_t(n) - 1; i >= 0; --i)
        store_sample(destination.data(), std::size_t(i), sixteen, load_sample(source.data(), std::size_t(i / 2), sixteen));
}

void WaveBufAmplifyBitrate(std::int32_t bits, std::int32_t channels, std::int32_t factor,
                           std::span<const std::uint8_t> source, std::span<std::uint8_t> destination, std::int32_t n) {
    const bool sixteen = bits != 8;
    const int ch = channels == 1 ? 1 : 2;
    const bool done = (!sixteen && ch == 2 && factor == 2) || (sixteen && factor == 2) ||
                      (sixteen && ch == 2 && factor == 4);
    const std::int64_t frame = (sixteen ? 2 : 1) * ch;
    // The extra source frame is the right-hand neighbour of frame n - 1, which has no successor
    // among the n frames.
    if (!done || n <= 0 || !fits(source, (std::int64_t(n) + 1) * frame) ||
        !fits(destination, std::int64_t(factor) * n * frame))
        return;
    // Frame m goes to output frames factor * m onward. For m of 1 or more these lie above m, so
    // frame m is still unchanged when the next pass reads it as its neighbour.
    for (std::int64_t m = std::int64_t(n) - 1; m >= 0; --m) {
        // Both frames are read before any output frame, which may lie over them, is written.
        int a[2], b[2];
        for (int c = 0; c < ch; ++c) {
            a[c] = load_sample(source.data(), std::size_t(m * ch + c), sixteen);
            b[c] = load_sample(source.data(), std::size_t((m + 1) * ch + c), sixteen);
        }
        for (int c = 0; c < ch; ++c) {
            // The first output frame is the source frame itself; the others lie between it and the
            // next one.
            int out[4] = {a[c], 0, 0, 0};
            if (!sixteen) {
                out[1] = (a[c] + b[c]) >> 1;
            } else if (factor == 2) {
                out[1] = (a[c] + b[c]) / 2;
            } else {
                // Quarter points, each division truncating toward zero: a = 0 and b = 10 give 0,
                // 2, 5, 7.
                const int d = b[c] - a[c];
                out[1] = a[c] + d / 4;
                out[2] = a[c] + d / 2;
                out[3] = a[c] + 3 * d / 4;
            }
            for (int j = 0; j < factor; ++j)
                store_sample(destination.data(), std::size_t((factor * m + j) * ch + c), sixteen, out[j]);
        }
    }
}

std::int32_t vcWaveBufConvert(std::int32_t source_bits, std::int32_t source_channels, std::int32_t source_rate,
                              std::int32_t target_bits, std::int32_t target_channels, std::int32_t target_rate,
                              std::span<const std::uint8_t> source, std::span<std::uint8_t> target,
                              std::int32_t frame_count, std::int32_t scratch_bytes) {
    if (source_bits == target_bits && source_channels == target_channels && source_rate == target_rate) return -1;
    if (!valid_properties(source_bits, source_channels, source_rate) ||
        !valid_properties(target_bits, target_channels, target_rate) || frame_count < 0)
        return -1;
    // Tracks the current format from here on. For 100 frames of 8-bit mono at 8000 going to 16-bit
    // stereo at 16000, the data grows from 100 to 200, 400 and then 800 bytes.
    Pcm pcm{source_bits, source_channels, frame_count};
    if (!fits(source, pcm.bytes())) return -1;

    // Each step reads the previous one's output and writes into the other buffer.
    std::vector<std::uint8_t> buffers[2];
    buffers[0].reserve(std::size_t(std::max(scratch_bytes, 0)));
    int next = 0;
    std::span<const std::uint8_t> current = source.first(std::size_t(pcm.bytes()));
    if (source_rate != target_rate) {
        if (pcm.frames > 0) {
            // Takes the whole source rather than current, which is cut to the frame count, so that
            // interpolation can use the frames after it.
            pcm.frames = convert_rate(pcm, source, source_rate, target_rate, buffers[next]);
            if (pcm.frames < 0) return -1;
        } else {
            buffers[next].clear();
        }
        current = buffers[next];
        // Flips the output buffer, because assigning to the one that current points into would
        // destroy the input of the next step.
        next ^= 1;
    }
    if (source_channels != target_channels) {
        convert_channels(pcm, current, target_channels, buffers[next]);
        pcm.channels = target_channels;
        current = buffers[next];
        next ^= 1;
    }
    if (source_bits != target_bits) {
        convert_bits(pcm, current, target_bits, buffers[next]);
        pcm.bits = target_bits;
        current = buffers[next];
    }
    // Checked before anything is written, so a target that is too small keeps its contents.
    if (current.size() > target.size() || current.size() > std::size_t(std::numeric_limits<std::int32_t>::max()))
        return -1;
    // At least one step has run, as the properties differ, so current lies in a local buffer and
    // the target may overlap the source.
    std::copy(current.begin(), current.end(), target.begin());
    return std::int32_t(current.size());
}

}  // namespace brambix
