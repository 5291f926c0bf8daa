// Synthesis filter bank (see synthesis.h). Matrixing: V[i] = sum_k S[k] *
// cos((16 + i)(2k + 1) pi / 64) for i = 0..63, all of which follow from the
// 32-point DCT-II A[m] = sum_k S[k] cos(m (2k + 1) pi / 64), computed by Lee's
// recursive factorisation. Windowing uses D[i] * 32768 so the sums come out in
// 16-bit units.
#include "common/mpeg/synthesis.h"

#include <cmath>
#include <cstring>

#include "common/mpeg/synthesis_window.h"

namespace brambix::mpeg {
namespace {

template <int N>
struct LeeFactors {
  float inverseTwoCos[N / 2];
  LeeFactors() {
    for (int k = 0; k < N / 2; ++k)
      inverseTwoCos[k] = float(1.0 / (2.0 * std::cos(M_PI * (2 * k + 1) / (2.0 * N))));
  }
};

template <int N>
const LeeFactors<N>& leeFactors() {
  static const LeeFactors<N> factors;
  return factors;
}

// Unnormalised DCT-II of size N, over floats or over vectors of floats
// (one time slot in each lane; the arithmetic is the same in every lane).
template <int N, class T>
struct Dct {
  // Inlined whole into its caller, so that it takes the caller's target.
  __attribute__((always_inline)) static void run(const T* x, T* out, const float* const* factors) {
    T sums[N / 2], differences[N / 2], even[N / 2], odd[N / 2];
    const float* f = factors[0];
    for (int k = 0; k < N / 2; ++k) {
      sums[k] = x[k] + x[N - 1 - k];
      differences[k] = (x[k] - x[N - 1 - k]) * f[k];
    }
    Dct<N / 2, T>::run(sums, even, factors + 1);
    Dct<N / 2, T>::run(differences, odd, factors + 1);
    for (int m = 0; m < N / 2 - 1; ++m) {
      out[2 * m] = even[m];
      out[2 * m + 1] = odd[m] + odd[m + 1];
    }
    out[N - 2] = even[N / 2 - 1];
    out[N - 1] = odd[N / 2 - 1];
  }
};

template <class T>
struct Dct<1, T> {
  __attribute__((always_inline)) static void run(const T* x, T* out, const float* const*) { out[0] = x[0]; }
};

typedef float Floats8 __attribute__((vector_size(32)));

struct Window {
  alignas(32) float d[512];  // D[i] * 32768
  Window() {
    for (int i = 0; i < 512; ++i) d[i] = float(kSynthesisWindowTimes65536[i]) * 0.5f;
  }
};

const Window& window() {
  static const Window w;
  return w;
}

const float* const* dctFactors() {
  static const float* const factors[5] = {
      leeFactors<32>().inverseTwoCos, leeFactors<16>().inverseTwoCos, leeFactors<8>().inverseTwoCos,
      leeFactors<4>().inverseTwoCos, leeFactors<2>().inverseTwoCos};
  return factors;
}

void dct32(const float* x, float* out) { Dct<32, float>::run(x, out, dctFactors()); }

// Eight slots at once, one in each lane; machines with AVX2 get a wider build.
__attribute__((target_clones("avx2", "default")))
void dct32x8(const Floats8* x, Floats8* out, const float* const* factors) {
  Dct<32, Floats8>::run(x, out, factors);
}

// The windowed sums of one slot, sum[j] over the 16 stored slots, rounded to
// nearest (ties to even) and clipped to 16 bits. The loops vectorise;
// machines with AVX2 get a wider build of them.
__attribute__((target_clones("avx2", "default")))
void windowSlot(const float* v, int offset, const float* d, int16_t* pcm) {
  float sum[32];
  for (int j = 0; j < 32; ++j) sum[j] = 0.0f;
  for (int i = 0; i < 8; ++i) {
    const float* low = v + ((offset + 128 * i) & 1023);
    const float* high = v + ((offset + 128 * i + 96) & 1023);
    const float* d1 = d + 64 * i;
    const float* d2 = d1 + 32;
    for (int j = 0; j < 32; ++j) sum[j] += d1[j] * low[j] + d2[j] * high[j];
  }
  // Rounding and clipping, eight samples at a time (in the compiler's vector
  // types: plain loops with these comparisons do not vectorise).
  typedef int Ints8 __attribute__((vector_size(32)));
  const Floats8 zero = {}, top = zero + 32767.0f, bottom = zero - 32768.0f, magic = zero + 12582912.0f;
  for (int j = 0; j < 32; j += 8) {
    Floats8 x;
    std::memcpy(&x, sum + j, sizeof x);
    x = x == x ? x : zero;  // NaN from damaged input
    x = x < top ? x : top;
    x = x > bottom ? x : bottom;
    // Adding and taking away 1.5 * 2^23 rounds to the nearest integer, ties
    // to even, in the default rounding mode (exact for |x| < 2^22).
    Ints8 rounded = __builtin_convertvector((x + magic) - magic, Ints8);
    for (int k = 0; k < 8; ++k) pcm[j + k] = int16_t(rounded[k]);
  }
}

}  // namespace

void SynthesisFilter::reset() {
  std::memset(v_, 0, sizeof v_);
  offset_ = 0;
}

void SynthesisFilter::setGains(const float* gains32) {
  hasGains_ = gains32 != nullptr;
  if (hasGains_) std::memcpy(gains_, gains32, sizeof gains_);
}

void SynthesisFilter::synthesize(const float* subbands, int shift, int16_t* out, int stride) {
  float input[32];
  if (hasGains_) {
    for (int k = 0; k < 32; ++k) input[k] = subbands[k] * gains_[k];
    subbands = input;
  }
  float a[32];
  dct32(subbands, a);
  windowMatrixed(a, shift, out, stride);
}

void SynthesisFilter::synthesizeSlots(const float (*slots)[32], int count, int shift, int16_t* out, int stride) {
  const int outputPerSlot = (32 >> shift) * stride;
  for (int first = 0; first < count; first += 8) {
    const int lanes = count - first < 8 ? count - first : 8;
    Floats8 x[32] = {}, a[32];
    for (int lane = 0; lane < lanes; ++lane) {
      const float* slot = slots[first + lane];
      for (int k = 0; k < 32; ++k) x[k][lane] = slot[k];
    }
    if (hasGains_)
      for (int k = 0; k < 32; ++k) x[k] *= gains_[k];
    dct32x8(x, a, dctFactors());
    for (int lane = 0; lane < lanes; ++lane) {
      float matrixed[32];
      for (int m = 0; m < 32; ++m) matrixed[m] = a[m][lane];
      windowMatrixed(matrixed, shift, out, stride);
      out += outputPerSlot;
    }
  }
}

void SynthesisFilter::windowMatrixed(const float* a, int shift, int16_t* out, int stride) {
  offset_ = (offset_ - 64) & 1023;
  float* v = v_ + offset_;
  for (int i = 0; i < 16; ++i) v[i] = a[16 + i];
  v[16] = 0.0f;
  for (int i = 17; i < 48; ++i) v[i] = -a[48 - i];
  for (int i = 48; i < 64; ++i) v[i] = -a[i - 48];

  alignas(32) int16_t pcm[32];
  windowSlot(v_, offset_, window().d, pcm);
  if (shift == 0 && stride == 1) {
    std::memcpy(out, pcm, sizeof pcm);
  } else if (shift == 0 && stride == 2) {
    for (int j = 0; j < 32; ++j) out[2 * j] = pcm[j];
  } else {
    for (int j = 0; j < 32; j += 1 << shift) {
      *out = pcm[j];
      out += stride;
    }
  }
}

}  // namespace brambix::mpeg
