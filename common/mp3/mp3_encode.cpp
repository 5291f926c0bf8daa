// WAV to MP3; see mp3_encode.h.
#include "common/mp3/mp3_encode.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace brambix {
namespace {

// One text per thread, so encodings running in parallel do not overwrite each other's reason.
thread_local std::string last_diagnostic;

// Sets the reason and gives the -1 to return in one step. Without an argument it empties the text,
// so the result, not an empty text, tells whether an encoding succeeded.
int fail(std::string diagnostic = {}) {
    last_diagnostic = std::move(diagnostic);
    return -1;
}

std::string with_code(const char* text, std::uint32_t code) {
    return std::string(text) + "(" + std::to_string(code) + ")";
}

// The progress rule: a position only at multiples of ten, each once, increasing.
class ProgressSteps {
public:
    explicit ProgressSteps(const platform::ProgressBar& bar) : bar_(bar) {}
    void start() {
        bar_.set_range(0, 100);
        bar_.set_position(0);
    }
    // The percentage is rounded down, capped at 100, and posted only when it is itself a multiple
    // of ten: 300 of 1000 bytes posts 30, 250 of 1000 gives 25 and posts nothing, and a jump from
    // 9 to 11 posts no 10. An empty total counts as 100.
    void reached(std::uint64_t done, std::uint64_t total) {
        const int percent = total == 0 ? 100 : int(std::min<std::uint64_t>(done * 100 / total, 100));
        if (percent > 0 && percent % 10 == 0 && percent > last_) {
            bar_.set_position(percent);
            last_ = percent;
        }
    }

private:
    // Held by reference, so the bar must outlive this object.
    const platform::ProgressBar& bar_;
    int last_ = 0;
};

// The encoding once the encoder is loaded and both files are open.
int encode_stream(const platform::Mp3EncoderEntryPoints& encoder, WaveFileObj& wave,
                  platform::AtomicFileWriter& mp3, std::int32_t bit_rate_kbps, const platform::ProgressBar& bar) {
    // The encoder sets both sizes when the stream opens: how many samples, counted over all
    // channels, it takes at a time, and how many bytes of output to make room for.
    std::uint32_t samples_per_chunk = 0, output_bytes = 0;
    platform::Mp3EncoderStream* stream = nullptr;
    const std::uint32_t opened =
        encoder.init_stream(MakeVqMp3Config(wave.format, bit_rate_kbps), samples_per_chunk, output_bytes, stream);
    if (opened != 0) return fail(with_code("Error opening encoding stream ", opened));

    // The caller lets only 8 and 16 bits through, so anything but 8 means two bytes a sample.
    const int width = wave.format.bits_per_sample == 8 ? 1 : 2;
    const int frame_bytes = width * wave.format.channels;
    std::vector<std::uint8_t> output, raw;
    std::vector<std::int16_t> samples;
    // Caught here rather than by the outermost handler because the open stream has to be closed
    // first.
    try {
        output.resize(output_bytes);
        raw.resize(std::size_t(samples_per_chunk) * width);
        samples.resize(samples_per_chunk);
    } catch (const std::bad_alloc&) {
        encoder.close_stream(stream);
        return fail("Out of memory");
    }

    ProgressSteps progress(bar);
    progress.start();
    std::uint64_t bytes_so_far = 0;
    while (true) {
        const std::int32_t got = ReadFromWaveFile(wave, raw);
        // Dividing before multiplying drops an incomplete frame: 10 bytes of 16-bit stereo, at 4
        // bytes a frame, are 2 frames and so 4 samples. A result of zero or less gives 0 and ends
        // the loop.
        const std::uint32_t count = got > 0 ? std::uint32_t(got / frame_bytes * wave.format.channels) : 0;
        if (count == 0) break;  // the end of the data chunk (a torn last frame dropped)
        bytes_so_far += std::uint64_t(got);
        progress.reached(bytes_so_far, std::uint64_t(wave.data_size));
        if (width == 1) {
            // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes
            // 0 and 255 becomes 32512.
            for (std::uint32_t i = 0; i < count; ++i) samples[i] = std::int16_t((raw[i] - 128) * 256);
        } else {
            std::memcpy(samples.data(), raw.data(), std::size_t(count) * 2);  // little-endian host
        }
        std::uint32_t written = 0;
        const std::uint32_t encoded = encoder.encode_chunk(stream, count, samples.data(), output.data(), written);
        if (encoded != 0) {
            encoder.close_stream(stream);
            return fail(with_code("VqMp3EncodeChunk() failed ", encoded));
        }
        if (!mp3.write({reinterpret_cast<const char*>(output.data()), written})) {
            encoder.close_stream(stream);
            return fail("Output file write error");
        }
    }
    std::uint32_t written = 0;
    // Ending the stream hands out the bytes the encoder still held back. They go into the same
    // output buffer and must be written before the file is committed.
    const std::uint32_t ended = encoder.deinit_stream(stream, output.data(), written);
    if (ended != 0) {
        encoder.close_stream(stream);
        return fail(with_code("beExitStream failed ", ended));
    }
    // The outcome is kept so that the stream is closed whether or not the write succeeded.
    const bool ok = mp3.write({reinterpret_cast<const char*>(output.data()), written});
    encoder.close_stream(stream);
    return ok ? 1 : fail("Output file write error");
}

int encode(std::string_view wav_path, std::string_view mp3_path, std::int32_t bit_rate_kbps,
           const platform::ProgressBar& bar) {
    last_diagnostic.clear();
    platform::Mp3EncoderEntryPoints encoder;
    if (!platform::load_mp3_encoder(encoder)) return fail("Error loading VqMp3Enc.dll");
    // All six entry points are checked before the first is called, so a library lacking one is
    // refused before any file is opened.
    if (!encoder.init_stream || !encoder.encode_chunk || !encoder.deinit_stream || !encoder.close_stream ||
        !encoder.version || !encoder.write_vbr_header) {
        return fail("Mp3 Dll Load Error");
    }
    platform::VqMp3VersionInfo version;
    encoder.version(version);

    // Tested before the conversion to unsigned in MakeVqMp3Config, where a negative rate would
    // turn into a huge one.
    if (bit_rate_kbps <= 0) return fail();
    WaveFileObj wave;
    InitWaveFileObj(wave, 0, 16, 1, wav_path);
    if (OpenWaveFileToRead(wave) != 1) return fail();
    const std::string target = platform::resolve_path(mp3_path);
    int result = -1;
    if ((wave.format.bits_per_sample == 8 || wave.format.bits_per_sample == 16) && !target.empty()) {
        platform::AtomicFileWriter mp3(target);
        if (mp3.is_open()) {
            result = encode_stream(encoder, wave, mp3, bit_rate_kbps, bar);
            // Only a complete stream is committed; a failed commit turns the success into -1,
            // which also skips the header step below.
            if (result == 1 && !mp3.commit()) result = fail("Output file write error");
        }
        // Works on the file by its path, so it has to wait until the commit has put the MP3 there.
        if (result == 1) encoder.write_vbr_header(mp3.target_path().c_str());
    }
    CloseWaveFile(wave);
    return result;
}

}  // namespace

platform::VqMp3Config MakeVqMp3Config(const WavePcmFormat& format, std::int32_t bit_rate_kbps) {
    platform::VqMp3Config config;
    config.config_kind = 256;
    config.struct_version = 1;
    config.struct_size = sizeof config;
    config.sample_rate = format.samples_per_sec;
    config.mode = format.channels == 1 ? 3 : 1;
    config.bit_rate_kbps = std::uint32_t(bit_rate_kbps);
    config.preset = 2;
    config.mpeg_version = 1;
    config.original = 1;
    config.no_bit_reservoir = 1;
    return config;
}

std::int32_t vcEncodeWavToMp3ShowProgress(std::string_view wav_path, std::string_view mp3_path,
                                          std::int32_t bit_rate_kbps, const platform::ProgressBar& progress) {
    // No exception leaves this function: whatever is thrown below becomes -1 with an empty reason.
    try {
        return encode(wav_path, mp3_path, bit_rate_kbps, progress);
    } catch (...) {
        return fail();
    }
}

std::int32_t vcEncodeWavToMp3(std::string_view wav_path, std::string_view mp3_path, std::int32_t bit_rate_kbps) {
    // The temporary bar lives until the call returns, which covers the reference ProgressSteps
    // keeps to it.
    return vcEncodeWavToMp3ShowProgress(wav_path, mp3_path, bit_rate_kbps, {});
}

// Returns a copy, which a later encoding on this thread does not change.
std::string LastMp3EncodeDiagnostic() { return last_diagnostic; }

}  // namespace brambix
