// The decoder's clock (decoder_time.h).
#include "common/decoder/decoder_time.h"

namespace brambix::decoder {
namespace {
// Keeps play time as seconds plus microseconds: decoded blocks advance it, a position replaces it,
// and PlayTimeOf splits it for display.
constexpr std::uint32_t kMicrosPerSecond = 1000000;
// Blocks longer than this are counted in whole chunks first, so n * 1000000 stays in 32 bits.
constexpr std::uint32_t kChunkSamples = 2048;
// Must stay the base-2 logarithm of kChunkSamples, since the shift counts chunks and the mask
// keeps the rest.
constexpr std::uint32_t kChunkShift = 11;
}  // namespace

void AdvanceClock(DecoderClock& clock, std::uint32_t samples, std::uint32_t rate) {
  if (rate == 0) return;
  std::uint32_t micros = 0;
  if (samples > kChunkSamples) {
    // 2048 * 1000000 still fits in 32 bits. With 4608 samples at 44100 Hz, two chunks give 2 *
    // 46439 and the remaining 512 samples 11609, together 104487 microseconds.
    micros = (kChunkSamples * kMicrosPerSecond / rate) * (samples >> kChunkShift);
    samples &= kChunkSamples - 1;
  }
  micros += samples * kMicrosPerSecond / rate;
  clock.seconds += static_cast<std::int32_t>(micros / kMicrosPerSecond);
  clock.microseconds += static_cast<std::int32_t>(micros % kMicrosPerSecond);
  // Exactly one second stays uncarried until the next block.
  if (clock.microseconds > static_cast<std::int32_t>(kMicrosPerSecond)) {
    // One carry is enough: at most 1000000 held over plus a remainder of at most 999999 stays
    // below two seconds.
    clock.seconds += 1;
    clock.microseconds -= kMicrosPerSecond;
  }
}

// The factor 125 turns kbit/s into bytes per second: at 128 kbit/s, byte 40000 lies at 40000 /
// 16000 = 2.5 s, giving 2 s and 500000 microseconds.
DecoderClock ClockAtPosition(std::uint32_t duration_ms, float ratio, std::uint32_t byte_position,
                             int bit_rate_kbits) {
  double t = 0.0;
  if (duration_ms != 0)
    t = duration_ms * static_cast<double>(ratio) * 0.001;
  else if (bit_rate_kbits != 0)
    t = byte_position / (bit_rate_kbits * 125.0);
  DecoderClock clock;
  clock.seconds = static_cast<std::int32_t>(t);
  clock.microseconds = static_cast<std::int32_t>((t - clock.seconds) * kMicrosPerSecond);
  return clock;
}

PlayTime PlayTimeOf(const DecoderClock& clock) {
  PlayTime time;
  time.hours = clock.seconds / 3600;
  time.minutes = clock.seconds % 3600 / 60;
  time.seconds = clock.seconds % 60;
  time.hundredths = static_cast<int>(clock.microseconds * 0.0001);
  return time;
}

}  // namespace brambix::decoder
