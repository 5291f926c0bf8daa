// The encoder's stream interface over libmp3lame; see mp3_encoder.h.
#include "platform/mp3enc/mp3_encoder.h"

#include <lame.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform {

// Error numbers of the entry points.
enum : std::uint32_t {
    kOk = 0,
    kBadConfig = 1,
    kEncoderFailed = 2,
    kBadArgument = 3,
    kFileError = 4,
};

// What one stream carries from init_stream to close_stream. It owns the lame handle, which
// close_stream releases.
struct Mp3EncoderStream {
    lame_global_flags* flags = nullptr;
    int channels = 1;
    // Counts samples over all channels, not per channel: 2304 for stereo, 1152 for mono.
    std::uint32_t samples_per_chunk = 0;
    std::uint32_t output_buffer_bytes = 0;
};

namespace {

constexpr std::uint32_t kConfigKind = 256;
constexpr int kSamplesPerFrame = 1152;  // MPEG-1 Layer III; the lower rates use half

// The Info frame of the last stream deinitialised on this thread, for write_vbr_header.
thread_local std::vector<std::uint8_t> pending_info_frame;

// The library prints nothing: lame's messages are dropped.
void quiet(const char*, va_list) {}

bool is_mp3_sample_rate(std::uint32_t rate) {
    // The match is exact. A rate outside this list, such as 96000, makes init_stream leave the
    // output rate to lame unless the configuration names one.
    for (std::uint32_t r : {8000u, 11025u, 12000u, 16000u, 22050u, 24000u, 32000u, 44100u, 48000u}) {
        if (r == rate) return true;
    }
    return false;
}

MPEG_mode mode_of(std::int32_t mode) {
    switch (mode) {
        case 0: return STEREO;
        case 2: return DUAL_CHANNEL;
        case 3: return MONO;
        // init_stream has already refused modes outside 0 to 3, so only 1 arrives here.
        default: return JOINT_STEREO;
    }
}

// lame's quality scale: 0 best, 9 worst.
int quality_of(std::int32_t preset) {
    // A preset other than 1 or 2, negative ones included, gets the middle setting.
    switch (preset) {
        case 1: return 7;
        case 2: return 2;
        default: return 5;
    }
}

// Checks the configuration, sets up lame and hands out a stream with the sizes the caller needs
// for its buffers. On failure the stream is null and the two sizes are left untouched.
std::uint32_t init_stream(const VqMp3Config& config, std::uint32_t& samples_per_chunk,
                          std::uint32_t& output_buffer_bytes, Mp3EncoderStream*& stream) {
    stream = nullptr;
    // The size check refuses a caller whose VqMp3Config has a different size from this one, before
    // the remaining fields are relied on.
    if (config.config_kind != kConfigKind || config.struct_size != sizeof(VqMp3Config) || config.sample_rate == 0 ||
        config.bit_rate_kbps == 0 || config.mode < 0 || config.mode > 3) {
        return kBadConfig;
    }
    lame_global_flags* flags = lame_init();
    if (flags == nullptr) return kEncoderFailed;
    lame_set_errorf(flags, quiet);
    lame_set_debugf(flags, quiet);
    lame_set_msgf(flags, quiet);
    const int channels = config.mode == 3 ? 1 : 2;
    std::uint32_t out_rate = config.resample_rate;
    // With no resampling asked for, 44100 in stays 44100 out, while 96000 in leaves 0. A resample
    // rate from the configuration is passed on as it is.
    if (out_rate == 0 && is_mp3_sample_rate(config.sample_rate)) out_rate = config.sample_rate;
    lame_set_in_samplerate(flags, int(config.sample_rate));
    lame_set_out_samplerate(flags, int(out_rate));  // 0 lets lame choose
    lame_set_num_channels(flags, channels);
    lame_set_mode(flags, mode_of(config.mode));
    lame_set_VBR(flags, config.enable_vbr ? vbr_default : vbr_off);
    lame_set_brate(flags, int(config.bit_rate_kbps));
    lame_set_quality(flags, quality_of(config.preset));
    lame_set_error_protection(flags, config.crc ? 1 : 0);
    lame_set_copyright(flags, config.copyright ? 1 : 0);
    lame_set_original(flags, config.original ? 1 : 0);
    lame_set_extension(flags, config.private_bit ? 1 : 0);
    lame_set_strict_ISO(flags, config.strict_iso ? 1 : 0);
    lame_set_disable_reservoir(flags, config.no_bit_reservoir ? 1 : 0);
    lame_set_bWriteVbrTag(flags, config.write_vbr_header ? 1 : 0);
    // Has to follow all the setters, since this is where lame checks and applies them. No stream
    // owns the handle yet, so a refusal closes it here.
    if (lame_init_params(flags) < 0) {
        lame_close(flags);
        return kBadConfig;
    }
    auto* made = new Mp3EncoderStream;
    made->flags = flags;
    made->channels = channels;
    made->samples_per_chunk = std::uint32_t(kSamplesPerFrame * channels);
    // lame's own bound for one call: 1.25 x samples per channel + 7200.
    made->output_buffer_bytes = std::uint32_t(kSamplesPerFrame * 5 / 4 + 7200);
    samples_per_chunk = made->samples_per_chunk;
    output_buffer_bytes = made->output_buffer_bytes;
    stream = made;
    return kOk;
}

// Encodes up to one chunk; fewer samples are accepted, and so is none. The output buffer must hold
// output_buffer_bytes, because the capacity told to lame comes from the stream and not from the
// caller.
std::uint32_t encode_chunk(Mp3EncoderStream* stream, std::uint32_t sample_count, const std::int16_t* samples,
                           std::uint8_t* output, std::uint32_t& output_bytes) {
    output_bytes = 0;
    if (stream == nullptr || output == nullptr || sample_count > stream->samples_per_chunk ||
        (sample_count > 0 && samples == nullptr)) {
        return kBadArgument;
    }
    // lame counts samples per channel: a full stereo chunk of 2304 becomes 1152.
    const int frames = int(sample_count) / stream->channels;
    const int capacity = int(stream->output_buffer_bytes);
    const int written =
        stream->channels == 2
            ? lame_encode_buffer_interleaved(stream->flags, const_cast<short*>(samples), frames, output, capacity)
            : lame_encode_buffer(stream->flags, samples, nullptr, frames, output, capacity);
    if (written < 0) return kEncoderFailed;
    // Zero is a normal result: lame holds samples back until it can put out a frame.
    output_bytes = std::uint32_t(written);
    return kOk;
}

// Writes out what lame still holds and keeps the Info frame for write_vbr_header, which must run
// on the same thread to find it. The stream stays allocated, and close_stream must come
// afterwards, since both the flush and the Info frame need the lame handle.
std::uint32_t deinit_stream(Mp3EncoderStream* stream, std::uint8_t* output, std::uint32_t& output_bytes) {
    output_bytes = 0;
    if (stream == nullptr || output == nullptr) return kBadArgument;
    const int written = lame_encode_flush(stream->flags, output, int(stream->output_buffer_bytes));
    if (written < 0) return kEncoderFailed;
    output_bytes = std::uint32_t(written);
    // Drops the frame of an earlier stream, so that it cannot end up in this one's file when this
    // stream has none.
    pending_info_frame.clear();
    if (lame_get_bWriteVbrTag(stream->flags)) {
        // Asked with no buffer, lame returns the size it needs; the second call fills the frame. A
        // size of 0 leaves the vector empty and nothing is kept.
        std::vector<std::uint8_t> frame(lame_get_lametag_frame(stream->flags, nullptr, 0));
        if (!frame.empty() && lame_get_lametag_frame(stream->flags, frame.data(), frame.size()) == frame.size()) {
            pending_info_frame = std::move(frame);
        }
    }
    return kOk;
}

std::uint32_t close_stream(Mp3EncoderStream* stream) {
    if (stream == nullptr) return kBadArgument;
    // Flushes nothing: audio still held by lame is lost unless deinit_stream ran before.
    lame_close(stream->flags);
    delete stream;
    return kOk;
}

void version(VqMp3VersionInfo& info) {
    info = VqMp3VersionInfo{};
    lame_version_t lame{};
    get_lame_version_numerical(&lame);
    info.interface_major = 1;
    info.encoder_major = std::uint8_t(lame.major);
    info.encoder_minor = std::uint8_t(lame.minor);
}

// The stream began with a placeholder frame of the Info frame's size; it is
// overwritten only when the file still starts with a frame header.
std::uint32_t write_vbr_header(const char* mp3_path) {
    if (pending_info_frame.empty()) return kOk;  // the configuration asked for none
    // The frame is used up before anything can fail, so it goes to one file at most. A second call
    // after an error finds nothing pending and returns kOk.
    const std::vector<std::uint8_t> frame = std::move(pending_info_frame);
    pending_info_frame.clear();
    if (mp3_path == nullptr) return kBadArgument;
    // Opens an existing file for reading and writing without truncating it; a missing file is an
    // error and is not created.
    std::FILE* file = std::fopen(mp3_path, "r+b");
    if (file == nullptr) return kFileError;
    std::vector<std::uint8_t> head(frame.size());
    // Reading a full frame's length first proves that the overwrite stays inside the file. A frame
    // header starts with eleven set bits: 0xFF, then the top three of the next byte, as in 0xFB &
    // 0xE0 = 0xE0. A file that begins with an ID3 tag (0x49) is left unchanged.
    bool ok = std::fread(head.data(), 1, head.size(), file) == head.size() && head[0] == 0xFF &&
              (head[1] & 0xE0) == 0xE0;
    // The seek returns to the start, and C also requires one between reading and writing the same
    // stream.
    ok = ok && std::fseek(file, 0, SEEK_SET) == 0 && std::fwrite(frame.data(), 1, frame.size(), file) == frame.size();
    // fclose stands first so that it runs even after a failure; its result counts because buffered
    // bytes may be written only then.
    ok = (std::fclose(file) == 0) && ok;
    return ok ? kOk : kFileError;
}

bool encoder_disabled() {
    const char* value = std::getenv("KALVO_NO_MP3_ENCODER");
    // Unset, empty and "0" leave the encoder on; any other value turns it off, even "false".
    return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

}  // namespace

bool load_mp3_encoder(Mp3EncoderEntryPoints& entry_points) {
    // Cleared first, so a caller that gets false holds no entry points from an earlier load.
    entry_points = Mp3EncoderEntryPoints{};
    if (encoder_disabled()) return false;
    // Filled by position, so the order must match the members of Mp3EncoderEntryPoints.
    entry_points = {init_stream, encode_chunk, deinit_stream, close_stream, version, write_vbr_header};
    return true;
}

}  // namespace platform
