// Waveform digests (WaveDigestFile): a file of amplitude bytes without a
// header, byte k standing for the k-th interval of a sound (counted from the
// start of its samples), 0 to 128, the magnitude of one sample at the end of
// the interval. The synchronous digest of a WAV file, the drawing of a digest,
// and the rules both the synchronous and the threaded makers share.
// A digest replaces its target through a temporary file, so a failed digest
// leaves no partial file.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/api.h"
#include "platform/ui/canvas.h"

namespace brambix {

// The magnitude byte of one sample.
BRAMBIX_API std::uint8_t DigestByteOf8BitSample(std::uint8_t sample);   // unsigned, 128 = silence
BRAMBIX_API std::uint8_t DigestByteOf16BitSample(std::int16_t sample);  // (sample >> 8), its magnitude

// Sample frames per interval: rate / (1000 / interval), both in integers;
// 0 when the interval is outside 1 to 1000 or the rate gives no whole frame.
BRAMBIX_API std::int32_t DigestFramesPerInterval(std::int32_t samples_per_sec, std::int32_t interval_ms);

// The digest of a WAV file, one byte per interval (a shorter last block
// included), each from the last sample of its block (the right channel's in
// stereo). The covered length in ms (bytes written x interval), or -1 when the
// WAV cannot be read as 8- or 16-bit PCM, the interval gives no frames, or the
// digest cannot be written.
BRAMBIX_API std::int32_t vcMakeWaveDigestFile(std::string_view wav_path, std::string_view digest_path,
                                              std::int32_t interval_ms);

// Draws a digest in the canvas's current colour: the centre line at half the
// height across the width, then for the first width / 2 bytes two columns each
// (the even column the byte's height scaled to half the height, the odd one the
// mean of it and the next), a vertical line from half - h to half + h + 1 (the
// end excluded, as for the desktop's lines). The interval is not used. 0, or -1
// when the digest cannot be opened.
BRAMBIX_API std::int32_t vcDrawDigestFile(std::string_view digest_path, platform::Canvas& canvas,
                                          std::int32_t height, std::int32_t width, std::int32_t interval_ms);

}  // namespace brambix
