// Digest bytes, the WAV digest and the drawing; see wave_digest.h.
#include "common/digest/wave_digest.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/digest/digest_makers.h"
#include "common/wave/wave_file.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace brambix {

// Subtracting the smaller value from the larger keeps the result within 0 to 128, so the narrowing
// loses nothing.
std::uint8_t DigestByteOf8BitSample(std::uint8_t sample) {
    return std::uint8_t(sample > 128 ? sample - 128 : 128 - sample);
}

// The negation happens in int, so -128 becomes 128, which fits the unsigned byte but would not fit
// a signed one.
std::uint8_t DigestByteOf16BitSample(std::int16_t sample) {
    const int v = sample >> 8;  // arithmetic: -128 to 127
    return std::uint8_t(v > 0 ? v : -v);
}

std::int32_t DigestFramesPerInterval(std::int32_t samples_per_sec, std::int32_t interval_ms) {
    // This must come before the division: an interval of 0 would divide by zero, and one above
    // 1000 would make 1000 / interval_ms zero and divide by that.
    if (interval_ms < 1 || interval_ms > 1000 || samples_per_sec <= 0) return 0;
    return samples_per_sec / (1000 / interval_ms);
}

namespace digest_detail {
namespace {

// No interval's block is allowed to need more memory than this.
constexpr std::int64_t kMaxBlockBytes = 64 << 20;

}  // namespace

// Reads the WAV one interval at a time and writes one byte per block. A null job means no progress
// reports and no cancelling.
MakeResult MakeWaveDigest(std::string_view wav_path, std::string_view digest_path, std::int32_t interval_ms,
                          BackgroundJob* job) {
    WaveFileObj wave;
    InitWaveFileObj(wave, 0, 16, 1, wav_path);
    if (OpenWaveFileToRead(wave) != 1) return {};
    const int bits = wave.format.bits_per_sample;
    const int sample_bytes = bits / 8;
    const std::int64_t rate = wave.format.samples_per_sec;
    // A rate beyond 32 bits counts as no frames instead of being narrowed to a wrong value.
    const std::int32_t frames = rate <= INT32_MAX ? DigestFramesPerInterval(std::int32_t(rate), interval_ms) : 0;
    // Widened first, so the product is compared with the limit without overflowing int. For 220
    // frames of 16-bit mono it is 440.
    const std::int64_t block_bytes = std::int64_t(frames) * sample_bytes * wave.format.channels;
    const std::string target = platform::resolve_path(digest_path);
    // The wave file is already open, so this exit has to close it. The writer does not exist yet,
    // and an existing digest is left alone.
    if ((bits != 8 && bits != 16) || frames == 0 || block_bytes > kMaxBlockBytes || target.empty()) {
        CloseWaveFile(wave);
        return {};
    }
    platform::AtomicFileWriter digest(target);
    std::vector<std::uint8_t> block(static_cast<std::size_t>(block_bytes));
    MakeResult result{MakeOutcome::Done, 0};
    std::int64_t bytes_read = 0;
    int last_percentage = 0;
    // If the writer did not open, the body is skipped and commit() below settles the outcome.
    while (digest.is_open()) {
        const std::int32_t got = ReadFromWaveFile(wave, block);
        // Counts whole samples, so a stray trailing byte of a 16-bit file is ignored, and an end
        // or error of the read becomes 0 and ends the loop.
        const int samples = got > 0 ? got / sample_bytes : 0;
        if (samples == 0) break;
        bytes_read += got;
        if (job != nullptr && wave.data_size > 0) {
            const int percentage = int(std::min<std::int64_t>(bytes_read * 100 / wave.data_size, 100));
            // Reports only when the whole percentage rises, not for every block.
            if (percentage > last_percentage) job->set_percentage(last_percentage = percentage);
        }
        // Based on what was read, not on the block size, so a short last block works too: 50 bytes
        // of 16-bit samples put it at offset 48.
        const std::uint8_t* last = block.data() + (samples - 1) * sample_bytes;
        const char byte = char(bits == 8 ? DigestByteOf8BitSample(*last)
                                         : DigestByteOf16BitSample(std::int16_t(last[0] | last[1] << 8)));
        if (!digest.write({&byte, 1})) break;
        ++result.bytes_written;
        if (job != nullptr && job->cancelled()) {
            result.outcome = MakeOutcome::Cancelled;
            break;
        }
    }
    CloseWaveFile(wave);
    // A cancelled run never commits, so its bytes do not replace the target.
    if (result.outcome == MakeOutcome::Done && !digest.commit()) result.outcome = MakeOutcome::Failed;
    return result;
}

}  // namespace digest_detail

std::int32_t vcMakeWaveDigestFile(std::string_view wav_path, std::string_view digest_path, std::int32_t interval_ms) {
    // Exceptions, such as a failed allocation of the block, become -1 here and do not reach the
    // caller.
    try {
        const auto made = digest_detail::MakeWaveDigest(wav_path, digest_path, interval_ms, nullptr);
        if (made.outcome != digest_detail::MakeOutcome::Done) return -1;
        // Multiplied in 64 bits and capped, so a very long sound yields INT32_MAX instead of
        // wrapping negative.
        return std::int32_t(std::min<std::int64_t>(std::int64_t(made.bytes_written) * interval_ms, INT32_MAX));
    } catch (...) {
        return -1;
    }
}

std::int32_t vcDrawDigestFile(std::string_view digest_path, platform::Canvas& canvas, std::int32_t height,
                              std::int32_t width, std::int32_t /*interval_ms*/) {
    const std::string path = platform::resolve_path(digest_path);
    std::FILE* file = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
    if (file == nullptr) return -1;
    // A negative width would turn into a huge buffer size in the cast below.
    width = std::max(width, 0);
    const int half = std::max(height, 0) / 2;
    const platform::Colour pen = canvas.current_style().colour;
    canvas.draw_line({0, half}, {width, half}, pen, 1);

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width / 2));
    // The buffer limits the read to half the width; the resize then drops the part a shorter file
    // did not fill.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    std::vector<int> heights;
    for (std::uint8_t b : bytes) heights.push_back(b * half / 128);
    // The last odd column reads one entry past the bytes, so without this it would index out of
    // range.
    heights.push_back(0);  // the value after the last one read
    const int columns = 2 * int(bytes.size());
    for (int x = 0; x < columns; ++x) {
        const int h = x % 2 == 0 ? heights[x / 2] : (heights[(x - 1) / 2] + heights[(x + 1) / 2]) / 2;
        if (h != 0) canvas.draw_line({x, half - h}, {x, half + h + 1}, pen, 1);
    }
    return 0;
}

}  // namespace brambix
