// The decoder's clock: whole seconds and microseconds advanced by each decoded
// block, set after a seek, and shown as a PlayTime. Integer arithmetic where the
// decoder keeps time per block, so that no rounding drifts over a long stream.
#pragma once

#include <cstdint>

#include "common/decoder/codec_module.h"

namespace brambix::decoder {

struct DecoderClock {
  std::int32_t seconds = 0;
  std::int32_t microseconds = 0;
};

// Adds the play time of samples_per_channel samples at sample_rate (nothing at rate 0).
void AdvanceClock(DecoderClock& clock, std::uint32_t samples_per_channel, std::uint32_t sample_rate);

// The time at a position: from the duration and the ratio when the duration is
// known, else from the byte position and the bit rate, else 0.
DecoderClock ClockAtPosition(std::uint32_t duration_ms, float ratio, std::uint32_t byte_position,
                             int bit_rate_kbits);

PlayTime PlayTimeOf(const DecoderClock& clock);

}  // namespace brambix::decoder
