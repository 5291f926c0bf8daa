// The outside MP3 encoder: the stream interface the common library expects of
// it (init a stream from a configuration record, encode chunks of 16-bit
// samples, deinit, close, version, complete the finished file with its VBR
// header), implemented over libmp3lame.
//
// load_mp3_encoder() stands where the encoder library is loaded by name: it
// hands out the six entry points, or reports the encoder missing when the
// environment sets KALVO_NO_MP3_ENCODER to anything but "" or "0", so that the
// callers' no-encoder path can run.
//
// Every entry point returns 0 for success and an error number otherwise (the
// version call returns nothing). A stream belongs to the thread that made it;
// the VBR header written by write_vbr_header is the one of the last stream
// deinitialised on the calling thread.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/api.h"

namespace platform {

// The configuration record, 331 bytes, little-endian, as the callers fill it.
#pragma pack(push, 1)
struct VqMp3Config {
    std::uint32_t config_kind = 0;     // 256: this layout
    std::uint32_t struct_version = 0;  // 1
    std::uint32_t struct_size = 0;     // 331
    std::uint32_t sample_rate = 0;     // samples per second of the input
    std::uint32_t resample_rate = 0;   // 0: keep the input's rate where MP3 has it
    std::int32_t mode = 0;             // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
    std::uint32_t bit_rate_kbps = 0;
    std::uint32_t max_bit_rate_kbps = 0;
    std::int32_t preset = 0;         // 0 normal, 1 low, 2 high quality
    std::uint32_t mpeg_version = 0;  // advisory; the rate decides the version
    std::uint32_t psy_model = 0;
    std::uint32_t emphasis = 0;
    std::uint32_t private_bit = 0;
    std::uint32_t crc = 0;
    std::uint32_t copyright = 0;
    std::uint32_t original = 0;
    std::uint32_t write_vbr_header = 0;  // keep an Info frame for write_vbr_header
    std::uint32_t enable_vbr = 0;
    std::int32_t vbr_quality = 0;
    std::uint32_t abr_bps = 0;
    std::int32_t vbr_method = 0;
    std::uint32_t no_bit_reservoir = 0;
    std::uint32_t strict_iso = 0;
    std::uint8_t reserved[239] = {};
};
static_assert(sizeof(VqMp3Config) == 331);

// Filled by the version call; the callers read nothing of it.
struct VqMp3VersionInfo {
    std::uint8_t interface_major = 0;
    std::uint8_t interface_minor = 0;
    std::uint8_t encoder_major = 0;
    std::uint8_t encoder_minor = 0;
    std::uint8_t reserved[261] = {};
};
#pragma pack(pop)
static_assert(sizeof(VqMp3VersionInfo) == 265);

struct Mp3EncoderStream;  // one encoding stream

// Chunk size in 16-bit samples (all channels together), output buffer bytes
// that hold the encoding of one chunk, and the new stream.
using Mp3InitStreamFn = std::uint32_t (*)(const VqMp3Config& config, std::uint32_t& samples_per_chunk,
                                          std::uint32_t& output_buffer_bytes, Mp3EncoderStream*& stream);
// Encodes up to samples_per_chunk interleaved samples into `output` (output
// buffer bytes long); output_bytes may come back 0.
using Mp3EncodeChunkFn = std::uint32_t (*)(Mp3EncoderStream* stream, std::uint32_t sample_count,
                                           const std::int16_t* samples, std::uint8_t* output,
                                           std::uint32_t& output_bytes);
// The stream's last encoded bytes.
using Mp3DeinitStreamFn = std::uint32_t (*)(Mp3EncoderStream* stream, std::uint8_t* output,
                                            std::uint32_t& output_bytes);
using Mp3CloseStreamFn = std::uint32_t (*)(Mp3EncoderStream* stream);
using Mp3VersionFn = void (*)(VqMp3VersionInfo& info);
// Completes the finished, closed MP3 file (a POSIX path) in place: writes the
// Info frame of the last stream when its configuration asked for one.
using Mp3WriteVbrHeaderFn = std::uint32_t (*)(const char* mp3_path);

struct Mp3EncoderEntryPoints {
    Mp3InitStreamFn init_stream = nullptr;
    Mp3EncodeChunkFn encode_chunk = nullptr;
    Mp3DeinitStreamFn deinit_stream = nullptr;
    Mp3CloseStreamFn close_stream = nullptr;
    Mp3VersionFn version = nullptr;
    Mp3WriteVbrHeaderFn write_vbr_header = nullptr;
};

// The entry points of the encoder, or false when it is missing.
PLATFORM_API bool load_mp3_encoder(Mp3EncoderEntryPoints& entry_points);

}  // namespace platform
