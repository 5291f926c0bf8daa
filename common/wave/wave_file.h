// PCM WAV files through a caller-owned record, WaveFileObj: create a file and
// append sample bytes, open one and read its sample bytes, seek by time or
// byte, close; conversions between milliseconds and byte counts of a format;
// the format and parameters of a file by path; a time segment copied into a
// new file; a stereo file made mono. caddock and the ferranquist library
// declare the same record, so its fields and their order are fixed.
//
// Files read: a "RIFF" chunk of form "WAVE", a "fmt " chunk of at least 16
// bytes anywhere in it (its first 16 bytes are the format; the tag is not
// examined), one or two channels, then a "data" chunk after the "fmt " chunk.
// Files written: the 44-byte header with a 16-byte "fmt " chunk; the file
// replaces its target only when CloseWaveFile completes it.
// Results: 1 success and -1 failure unless a function says otherwise.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/api.h"
#include "platform/audio/wav.h"

namespace brambix {

// The 16 bytes of a "fmt " chunk: tag, channels, rate, bytes per second,
// block align, bits per sample.
using WavePcmFormat = platform::WavPcmFormat;
using WaveChunkInfo = platform::RiffChunkInfo;

constexpr std::size_t kWavePathBytes = 200;  // NUL included

struct WaveFileObj {
    char path[kWavePathBytes] = {};  // at most 199 characters
    WaveChunkInfo sub_chunk;        // the "fmt " or "data" chunk entered
    WaveChunkInfo riff_chunk;       // the enclosing RIFF "WAVE" chunk
    WavePcmFormat format;
    void* handle = nullptr;  // the open file; null when closed
    std::int32_t data_size = 0;
    std::int32_t data_offset = 0;
};

struct WaveFilePara {
    std::int32_t channels = 0;
    std::int32_t bits_per_sample = 0;
    std::int32_t samples_per_sec = 0;
    std::int32_t data_bytes = 0;
    std::int32_t length_ms = 0;
};

// Fills path and a PCM format (tag 1, block align and bytes per second from
// bits / 8). A path of 200 bytes or more is not copied: the path is left empty,
// so creating or opening the record fails.
BRAMBIX_API void InitWaveFileObj(WaveFileObj& wave, std::int32_t samples_per_sec, std::int32_t bits_per_sample,
                                 std::int32_t channels, std::string_view path);
// 1 when the file is created and open for appending sample bytes, 0 on failure.
BRAMBIX_API std::int32_t CreateWaveFile(WaveFileObj& wave);
// 1 with format, data size and data offset filled and the file at the first
// data byte; -1 (the record closed) when it is no WAV this library reads.
BRAMBIX_API std::int32_t OpenWaveFileToRead(WaveFileObj& wave);
// Bytes read (at most buffer.size(), never past the "data" chunk); 0 when none are left.
BRAMBIX_API std::int32_t ReadFromWaveFile(WaveFileObj& wave, std::span<std::uint8_t> buffer);
// Bytes written, -1 on error.
BRAMBIX_API std::int32_t WriteWaveFile(WaveFileObj& wave, std::span<const std::uint8_t> bytes);
// 0 for a closed record; else closes (completing a created file) and returns 0, or -1 on failure.
BRAMBIX_API std::int32_t CloseWaveFile(WaveFileObj& wave);

// Milliseconds from the first data byte to the current position; -1 when
// closed or the format has no bytes per second.
BRAMBIX_API std::int32_t GetCurrentTimePos(WaveFileObj& wave);
// Positions at the whole sample frame of that time, counted from the first data
// byte; the new file position, or -1.
BRAMBIX_API std::int32_t SeekWaveFileByTime(WaveFileObj& wave, std::int32_t milliseconds);
// Positions at data offset + offset; the new file position, or -1.
BRAMBIX_API std::int32_t SeekWaveFileByByte(WaveFileObj& wave, std::int32_t offset);
// Origin 0: data offset + offset from the file's start; 1: from the current
// position; any other: from the file's end. The new file position, or -1.
BRAMBIX_API std::int32_t BetterSeekWaveFileByBytes(WaveFileObj& wave, std::int32_t offset, std::int32_t origin);

// Milliseconds of a byte count, truncated; -1 when the format has no bytes per second.
BRAMBIX_API std::int32_t WaveByteLenToTimeLen(const WavePcmFormat& format, std::int32_t bytes);
// Bytes of a time, truncated and then made even toward zero.
BRAMBIX_API std::int32_t WaveTimeLenToByteLen(const WavePcmFormat& format, std::int32_t milliseconds);
// WaveTimeLenToByteLen plus 64: the file position of that time behind a 64-byte header.
BRAMBIX_API std::int32_t WaveTimeOffsetToByteOffset(const WavePcmFormat& format, std::int32_t milliseconds);

BRAMBIX_API std::int32_t GetWaveFileFormat(std::string_view path, WavePcmFormat& format);
// 1, or -1 when the file is missing, no WAV, or its format has no bytes per second.
BRAMBIX_API std::int32_t vcGetWaveFilePara(std::string_view path, WaveFilePara& para);
// Length in milliseconds, -1 on failure.
BRAMBIX_API std::int32_t vcGetWaveFileLenInTime(std::string_view path);
// Copies the samples from start to end milliseconds (both included, in whole
// sample frames) into a new WAV of the same format, through the caller's buffer.
// 1, or -1 when the source cannot be read, the target cannot be made or the buffer is empty.
BRAMBIX_API std::int32_t ExtractWaveSeg(std::string_view source, std::string_view target, std::int32_t start_ms,
                                        std::int32_t end_ms, std::span<std::uint8_t> buffer);
// 0 when a stereo source was written as mono (each frame the mean of its two
// channels), 2 when a mono source was copied as it is, -1 on failure
// (including samples that are neither 8 nor 16 bits).
BRAMBIX_API std::int32_t vcWaveSteroToMono(std::string_view source, std::string_view target);

}  // namespace brambix
