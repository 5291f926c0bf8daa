// The polyphase synthesis filter bank of ISO/IEC 11172-3 (2.4.3.2, Figure
// A.2): 32 subband samples of one time slot in, 32 PCM samples out, in 32-bit
// floating point with a fast 32-point cosine transform for the matrixing.
// One filter per output channel; it keeps the 16 slots of history itself.
#pragma once
#include <cstdint>

namespace brambix::mpeg {

class SynthesisFilter {
 public:
  SynthesisFilter() { reset(); }

  // Clears the history (a seek or reset).
  void reset();

  // Per-subband gains that scale the input before synthesis, or none.
  void setGains(const float* gains32);
  bool hasGains() const { return hasGains_; }
  const float* gains() const { return gains_; }

  // Filters one slot. With shift s only every (1 << s)-th output sample is
  // computed and written: 32 >> s samples at out, out + stride, ...
  void synthesize(const float* subbands, int shift, int16_t* out, int stride);
  // Filters `count` slots one after another, as as many synthesize calls
  // would, with the matrixing of up to eight slots done side by side.
  void synthesizeSlots(const float (*slots)[32], int count, int shift, int16_t* out, int stride);

 private:
  // The matrixed slot into the history, then windowing and output.
  void windowMatrixed(const float* matrixed, int shift, int16_t* out, int stride);

  alignas(32) float v_[1024];  // matrixed slots, newest at offset_
  int offset_ = 0;
  bool hasGains_ = false;
  float gains_[32];
};

}  // namespace brambix::mpeg
