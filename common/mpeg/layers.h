// Decoding of one frame's audio data, per layer. Each returns 0, or
// kDamagedFrame when the frame must be abandoned; samples go to the output.
#pragma once
#include <cstdint>

#include "common/mpeg/bit_reader.h"
#include "common/mpeg/frame_header.h"
#include "common/mpeg/frame_output.h"

namespace brambix::mpeg {

constexpr int kDamagedFrame = -700;

// bits: the frame after the header (and CRC).
int decodeLayer1(const FrameHeader& header, BitReader& bits, FrameOutput& out);
int decodeLayer2(const FrameHeader& header, BitReader& bits, FrameOutput& out);

}  // namespace brambix::mpeg
