// PCM blocks converted in memory: 8-bit samples widened to 16 bits, mono
// duplicated into stereo, the rate raised two- or fourfold by linear
// interpolation, and a general converter between 8 or 16 bits, one or two
// channels and two rates. Samples as in WAV files: 8-bit unsigned with 128 as
// silence, 16-bit signed little-endian, stereo frames left first.
//
// The three fixed conversions work from the end of the buffers toward the
// start, so the destination may be the source buffer itself when it has room
// for the output. They convert nothing when a buffer is too small for the count.
#pragma once

#include <cstdint>
#include <span>

#include "common/api.h"

namespace brambix {

// destination[i] = (source[i] - 128) << 8, for n samples.
BRAMBIX_API void WaveBuf8To16(std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
                              std::int32_t n);
// Each of n samples written twice; bits 8 means bytes, anything else 16-bit samples.
BRAMBIX_API void WaveBufMonoToStero(std::int32_t bits, std::span<const std::uint8_t> source,
                                    std::span<std::uint8_t> destination, std::int32_t n);
// n frames interpolated toward the frame after them (the source holds n + 1
// frames) into factor * n frames. Done: 8-bit stereo by 2, 16-bit mono by 2,
// 16-bit stereo by 2 and by 4; anything else leaves the destination untouched.
// Bits other than 8 count as 16, channels other than 1 as two.
BRAMBIX_API void WaveBufAmplifyBitrate(std::int32_t bits, std::int32_t channels, std::int32_t factor,
                                       std::span<const std::uint8_t> source, std::span<std::uint8_t> destination,
                                       std::int32_t n);
// Converts frame_count frames: rate, then channels (two to one keeps the left
// sample), then bits. The rate step reads up to two frames beyond the count; a
// source without them repeats its last frame. Returns the byte count in the
// target, or -1 when source and target properties are equal, a property is not
// 8 or 16 bits, 1 or 2 channels and a positive rate, the source holds fewer
// than frame_count frames or the target cannot hold the result. The scratch
// size is the caller's estimate; the scratch buffer grows to what the steps need.
BRAMBIX_API std::int32_t vcWaveBufConvert(std::int32_t source_bits, std::int32_t source_channels,
                                          std::int32_t source_rate, std::int32_t target_bits,
                                          std::int32_t target_channels, std::int32_t target_rate,
                                          std::span<const std::uint8_t> source, std::span<std::uint8_t> target,
                                          std::int32_t frame_count, std::int32_t scratch_bytes);

}  // namespace brambix
