// Layer III decoding (see layer3.h). Granule by granule: scale factors and
// Huffman lines per channel, requantisation, stereo processing, then per
// output channel reordering, antialiasing and the hybrid filter, and finally
// synthesis of 18 time slots.
#include "common/mpeg/layer3.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "common/mpeg/huffman.h"
#include "common/mpeg/layers.h"
#include "common/mpeg/tables.h"

namespace brambix::mpeg {
namespace {

constexpr int kMaxMagnitude = 15 + 8191;  // linbits of 13
constexpr int kGainOffset = 512;          // exponents (quarter steps) from -512

typedef float Floats8 __attribute__((vector_size(32)));

struct Layer3Tables {
  float power43[kMaxMagnitude + 1];   // |x|^(4/3)
  float gain[kGainOffset + 64];       // 2^(q/4) for q = -512 .. 63
  // 36-point IMDCT: x[n] = sum_k X[k] cos(pi / 72 (2n + 19)(2k + 1)). Since
  // x[17 - n] = -x[n] and x[53 - n] = x[n], only n = 0..8 and 18..26 are
  // computed: cosine18[k][j] for those 18 outputs, k outer so it vectorises.
  // Rows padded to 24 outputs: three vectors of eight.
  Floats8 cosine18[18][3];
  float windows[4][36];               // block types 0, 1 and 3 (2 unused)
  float imdctShort[6][12];            // short window times the cosine, [k][i]
  float cs[8], ca[8];                 // antialias butterflies
  float intensityLeft[7], intensityRight[7];  // MPEG-1 tan(is_pos * pi / 12) split
  Layer3Tables() {
    for (int i = 0; i <= kMaxMagnitude; ++i) power43[i] = float(std::pow(double(i), 4.0 / 3.0));
    for (int q = 0; q < kGainOffset + 64; ++q) gain[q] = float(std::pow(2.0, (q - kGainOffset) / 4.0));
    double window[4][36];
    for (int i = 0; i < 36; ++i) window[0][i] = std::sin(M_PI / 36 * (i + 0.5));
    for (int i = 0; i < 36; ++i) {
      window[1][i] = i < 18 ? window[0][i] : i < 24 ? 1.0 : i < 30 ? std::sin(M_PI / 12 * (i - 18 + 0.5)) : 0.0;
      window[3][i] = i < 6 ? 0.0 : i < 12 ? std::sin(M_PI / 12 * (i - 6 + 0.5)) : i < 18 ? 1.0 : window[0][i];
      window[2][i] = 0.0;  // short blocks use imdctShort
    }
    for (int type = 0; type < 4; ++type)
      for (int i = 0; i < 36; ++i) windows[type][i] = float(window[type][i]);
    for (int k = 0; k < 18; ++k)
      for (int j = 0; j < 24; ++j) {
        int n = j < 9 ? j : j + 9;
        cosine18[k][j / 8][j % 8] = j < 18 ? float(std::cos(M_PI / 72 * (2 * n + 19) * (2 * k + 1))) : 0.0f;
      }
    for (int i = 0; i < 12; ++i)
      for (int k = 0; k < 6; ++k)
        imdctShort[k][i] = float(std::sin(M_PI / 12 * (i + 0.5)) * std::cos(M_PI / 24 * (2 * i + 1 + 6) * (2 * k + 1)));
    static const double c[8] = {-0.6, -0.535, -0.33, -0.185, -0.095, -0.041, -0.0142, -0.0037};
    for (int i = 0; i < 8; ++i) {
      double root = std::sqrt(1.0 + c[i] * c[i]);
      cs[i] = float(1.0 / root);
      ca[i] = float(c[i] / root);
    }
    for (int p = 0; p < 7; ++p) {
      double s = std::sin(p * M_PI / 12), co = std::cos(p * M_PI / 12);
      intensityLeft[p] = float(s / (s + co));
      intensityRight[p] = float(co / (s + co));
    }
  }
};

const Layer3Tables& tables() {
  static const Layer3Tables t;
  return t;
}

inline float gainFor(int quarterSteps) {
  int index = std::clamp(quarterSteps + kGainOffset, 0, kGainOffset + 63);
  return tables().gain[index];
}

// The 18 outputs of the 36-point IMDCT (in cosine18's order) of `count`
// subbands of 18 lines each, as sums over k in order, eight outputs at a
// time; machines with AVX2 get a wider build.
__attribute__((target_clones("avx2", "default")))
void imdct36(const float* xr, int count, const Floats8 (*cosine)[3], Floats8 (*y)[3]) {
  for (int sb = 0; sb < count; ++sb) {
    const float* x = xr + 18 * sb;
    Floats8 sum0 = {}, sum1 = {}, sum2 = {};
    for (int k = 0; k < 18; ++k) {
      sum0 += x[k] * cosine[k][0];
      sum1 += x[k] * cosine[k][1];
      sum2 += x[k] * cosine[k][2];
    }
    y[sb][0] = sum0;
    y[sb][1] = sum1;
    y[sb][2] = sum2;
  }
}

bool isShort(const GranuleInfo& g) { return g.windowSwitching && g.blockType == 2; }

// Last long band of a mixed block: its short bands start at band 3.
int mixedLongBands(const FrameHeader& h) { return h.version == kMpeg1 ? 8 : 6; }

}  // namespace

int SideInfo::mainDataBits() const {
  int bits = 0;
  for (int gr = 0; gr < granuleCount; ++gr)
    for (int ch = 0; ch < 2; ++ch) bits += granules[gr][ch].part23Length;
  return bits;
}

bool readSideInfo(const FrameHeader& h, BitReader& bits, SideInfo& side) {
  const bool mpeg1 = h.version == kMpeg1;
  const int channels = h.channels();
  side = SideInfo{};
  side.mainDataBegin = int(bits.read(mpeg1 ? 9 : 8));
  bits.skip(mpeg1 ? (channels == 1 ? 5 : 3) : (channels == 1 ? 1 : 2));
  if (mpeg1)
    for (int ch = 0; ch < channels; ++ch)
      for (int band = 0; band < 4; ++band) side.scfsi[ch][band] = int(bits.read(1));
  side.granuleCount = mpeg1 ? 2 : 1;
  for (int gr = 0; gr < side.granuleCount; ++gr) {
    for (int ch = 0; ch < channels; ++ch) {
      GranuleInfo& g = side.granules[gr][ch];
      g.part23Length = int(bits.read(12));
      g.bigValues = int(bits.read(9));
      if (g.bigValues > 288) return false;
      g.globalGain = int(bits.read(8));
      g.scalefacCompress = int(bits.read(mpeg1 ? 4 : 9));
      g.windowSwitching = bits.bit();
      if (g.windowSwitching) {
        g.blockType = int(bits.read(2));
        if (g.blockType == 0) return false;
        g.mixedBlock = bits.bit();
        for (int r = 0; r < 2; ++r) g.tableSelect[r] = int(bits.read(5));
        for (int w = 0; w < 3; ++w) g.subblockGain[w] = int(bits.read(3));
        g.region0Count = (g.blockType == 2 && !g.mixedBlock) ? 8 : 7;
        g.region1Count = 36;
      } else {
        for (int r = 0; r < 3; ++r) g.tableSelect[r] = int(bits.read(5));
        g.region0Count = int(bits.read(4));
        g.region1Count = int(bits.read(3));
      }
      g.preflag = mpeg1 ? bits.bit() : false;
      g.scalefacScale = bits.bit();
      g.count1Table = int(bits.read(1));
    }
  }
  return true;
}

Layer3Decoder::Layer3Decoder() { reset(); }

void Layer3Decoder::reset() { std::memset(overlap_, 0, sizeof overlap_); }

void Layer3Decoder::silence(const FrameHeader& h, FrameOutput& out) {
  int granules = h.version == kMpeg1 ? 2 : 1;
  out.silentSlots(18 * granules);
  reset();
}

// MPEG-1 scale factors with the reuse of granule 0's values (scfsi).
void Layer3Decoder::readScaleFactors(const FrameHeader&, const SideInfo& side, int gr, int ch, BitReader& bits) {
  const GranuleInfo& g = side.granules[gr][ch];
  ScaleFactors& s = scale_[ch];
  const int slen1 = kSlen[0][g.scalefacCompress], slen2 = kSlen[1][g.scalefacCompress];
  s.preflag = g.preflag;
  std::fill(std::begin(s.longLimit), std::end(s.longLimit), 7);
  std::fill(std::begin(s.shortLimit), std::end(s.shortLimit), 7);
  if (isShort(g)) {
    int first = 0;
    if (g.mixedBlock) {
      for (int sfb = 0; sfb < 8; ++sfb) s.longBands[sfb] = int(bits.read(slen1));
      first = 3;
    }
    for (int sfb = first; sfb < 12; ++sfb)
      for (int w = 0; w < 3; ++w) s.shortBands[sfb][w] = int(bits.read(sfb < 6 ? slen1 : slen2));
    for (int w = 0; w < 3; ++w) s.shortBands[12][w] = 0;
    return;
  }
  static const int groupStart[5] = {0, 6, 11, 16, 21};
  for (int group = 0; group < 4; ++group) {
    if (gr == 1 && side.scfsi[ch][group]) continue;  // kept from granule 0
    int len = group < 2 ? slen1 : slen2;
    for (int sfb = groupStart[group]; sfb < groupStart[group + 1]; ++sfb) s.longBands[sfb] = int(bits.read(len));
  }
  s.longBands[21] = 0;
}

// Lower sampling frequencies: ISO/IEC 13818-3 2.4.3.2, partitions of bands
// chosen by scalefac_compress and the block kind.
void Layer3Decoder::readScaleFactorsLsf(const FrameHeader& h, const GranuleInfo& g, int ch, BitReader& bits) {
  ScaleFactors& s = scale_[ch];
  s = ScaleFactors{};
  const bool intensityChannel = ch == 1 && h.mode == kJointStereo && (h.modeExtension & 1);
  int sfc = g.scalefacCompress, slen[4] = {}, row = 0;
  if (!intensityChannel) {
    if (sfc < 400) {
      slen[0] = (sfc >> 4) / 5; slen[1] = (sfc >> 4) % 5; slen[2] = (sfc & 15) >> 2; slen[3] = sfc & 3; row = 0;
    } else if (sfc < 500) {
      int x = sfc - 400;
      slen[0] = (x >> 2) / 5; slen[1] = (x >> 2) % 5; slen[2] = x & 3; row = 1;
    } else {
      int x = sfc - 500;
      slen[0] = x / 3; slen[1] = x % 3; row = 2;
      s.preflag = true;
    }
  } else {
    s.intensityScale = sfc & 1;
    int x = sfc >> 1;
    if (x < 180) {
      slen[0] = x / 36; slen[1] = (x % 36) / 6; slen[2] = (x % 36) % 6; row = 3;
    } else if (x < 244) {
      int y = x - 180;
      slen[0] = (y % 64) >> 4; slen[1] = (y % 16) >> 2; slen[2] = y % 4; row = 4;
    } else {
      int y = x - 244;
      slen[0] = y / 3; slen[1] = y % 3; row = 5;
    }
  }
  const int kind = isShort(g) ? (g.mixedBlock ? 2 : 1) : 0;
  int n = 0;
  for (int p = 0; p < 4; ++p) {
    const int count = kScaleFactorPartitions[row][kind][p];
    const int limit = (1 << slen[p]) - 1;
    for (int c = 0; c < count; ++c, ++n) {
      int value = int(bits.read(slen[p]));
      int shortIndex = kind == 1 ? n : n - 6;
      if (kind == 0 || (kind == 2 && n < 6)) {
        if (n < 22) { s.longBands[n] = value; s.longLimit[n] = limit; }
      } else {
        int sfb = (kind == 2 ? 3 : 0) + shortIndex / 3;
        if (sfb < 13) { s.shortBands[sfb][shortIndex % 3] = value; s.shortLimit[sfb] = limit; }
      }
    }
  }
  s.longLimit[21] = s.longLimit[20];
  s.shortLimit[12] = s.shortLimit[11];
}

// Huffman lines of one granule and channel; returns the count of lines up to
// the last non-zero one. Stops exactly at endBit.
int Layer3Decoder::readHuffman(const FrameHeader& h, const GranuleInfo& g, BitReader& bits, size_t endBit, int* lines) {
  const ScaleFactorBands& bands = kScaleFactorBands[h.sampleRateSlot()];
  const int bigEnd = std::min(g.bigValues * 2, 576);
  int region1, region2;
  if (g.windowSwitching) {
    region1 = (g.blockType == 2 && !g.mixedBlock) ? 3 * bands.shortBands[3] : bands.longBands[8];
    region2 = 576;
  } else {
    region1 = bands.longBands[std::min(g.region0Count + 1, 22)];
    region2 = bands.longBands[std::min(g.region0Count + g.region1Count + 2, 22)];
  }
  const int regionEnd[3] = {std::min(region1, bigEnd), std::min(std::max(region1, region2), bigEnd), bigEnd};

  int i = 0, nonZero = 0;
  for (int r = 0; r < 3; ++r) {
    const HuffmanTable& table = bigValuesTable(g.tableSelect[r]);
    if (!table.entries) {  // tables 0, 4 and 14: every pair is 0, 0
      for (; i < regionEnd[r]; i += 2) lines[i] = lines[i + 1] = 0;
      continue;
    }
    auto region = [&](auto linbits) {
      for (; i < regionEnd[r]; i += 2) {
        int x, y;
        decodePair<decltype(linbits)::value>(bits, table, x, y);
        lines[i] = x;
        lines[i + 1] = y;
        if (x | y) nonZero = i + 2;
      }
    };
    if (table.linbits)
      region(std::true_type{});
    else
      region(std::false_type{});
  }
  const HuffmanTable& quads = count1Table(g.count1Table);
  while (i + 4 <= 576 && bits.position() < endBit) {
    int v[4];
    decodeQuad(bits, quads, v);
    if (bits.position() > endBit) break;  // this quadruple crossed the end: dropped
    for (int k = 0; k < 4; ++k) lines[i + k] = v[k];
    if (v[0] | v[1] | v[2] | v[3]) nonZero = i + 4;
    i += 4;
  }
  std::fill(lines + i, lines + 576, 0);
  bits.setPosition(endBit);
  return nonZero;
}

void Layer3Decoder::requantise(const FrameHeader& h, const GranuleInfo& g, int ch, const int* lines, int nonZero, float* xr) {
  const Layer3Tables& t = tables();
  const ScaleFactors& s = scale_[ch];
  const ScaleFactorBands& bands = kScaleFactorBands[h.sampleRateSlot()];
  const int base = g.globalGain - 210;
  const int multiplier = g.scalefacScale ? 4 : 2;  // quarter steps per scale-factor unit
  auto scaleLines = [&](int from, int to, float gain) {
    to = std::min(to, nonZero);
    // Signs are as good as random: the line's sign bit is copied into the
    // float's without a branch.
    for (int i = from; i < to; ++i) {
      int v = lines[i];
      float magnitude = t.power43[std::min(std::abs(v), kMaxMagnitude)] * gain;
      uint32_t bits = std::bit_cast<uint32_t>(magnitude) | (uint32_t(v) & 0x80000000u);
      xr[i] = std::bit_cast<float>(bits);
    }
  };
  std::fill(xr, xr + 576, 0.0f);
  int longBands = isShort(g) ? (g.mixedBlock ? mixedLongBands(h) : 0) : 22;
  for (int sfb = 0; sfb < longBands; ++sfb) {
    int exponent = base - multiplier * (s.longBands[sfb] + (s.preflag ? kPretab[sfb] : 0));
    scaleLines(bands.longBands[sfb], bands.longBands[sfb + 1], gainFor(exponent));
  }
  if (!isShort(g)) return;
  for (int sfb = g.mixedBlock ? 3 : 0; sfb < 13; ++sfb) {
    int width = bands.shortBands[sfb + 1] - bands.shortBands[sfb];
    for (int w = 0; w < 3; ++w) {
      int exponent = base - 8 * g.subblockGain[w] - multiplier * s.shortBands[sfb][w];
      int start = 3 * bands.shortBands[sfb] + w * width;
      scaleLines(start, start + width, gainFor(exponent));
    }
  }
}

namespace {

void midSide(float* xr0, float* xr1, int from, int to) {
  const float r = float(M_SQRT1_2);
  for (int i = from; i < to; ++i) {
    float m = xr0[i], s = xr1[i];
    xr0[i] = (m + s) * r;
    xr1[i] = (m - s) * r;
  }
}

bool anyNonZero(const float* xr, int from, int to) {
  for (int i = from; i < to; ++i)
    if (xr[i] != 0.0f) return true;
  return false;
}

}  // namespace

// Stereo processing of one granule: mid/side below the intensity bound (or
// everywhere), intensity stereo above it (ISO/IEC 11172-3 2.4.3.4.9,
// ISO/IEC 13818-3 2.4.3.2).
void Layer3Decoder::stereo(const FrameHeader& h, const GranuleInfo& right, float* xr0, float* xr1, int& nonZero0, int& nonZero1) {
  const bool ms = h.mode == kJointStereo && (h.modeExtension & 2);
  const bool intensity = h.mode == kJointStereo && (h.modeExtension & 1);
  const int extent = std::max(nonZero0, nonZero1);
  if (!intensity) {
    if (ms) midSide(xr0, xr1, 0, extent);
    nonZero0 = nonZero1 = extent;
    return;
  }
  const ScaleFactorBands& bands = kScaleFactorBands[h.sampleRateSlot()];
  const ScaleFactors& s = scale_[1];
  const bool mpeg1 = h.version == kMpeg1;
  const Layer3Tables& t = tables();
  const float ioBase = s.intensityScale ? float(M_SQRT1_2) : float(std::pow(2.0, -0.25));

  // One band of lines from..to: intensity when its position is legal, else mid/side or nothing.
  auto band = [&](int from, int to, int position, int limit) {
    bool legal = mpeg1 ? position < 7 : position != limit;
    if (!legal) {
      if (ms) midSide(xr0, xr1, from, to);
      return;
    }
    float left, rightGain;
    if (mpeg1) {
      left = t.intensityLeft[position];
      rightGain = t.intensityRight[position];
    } else if (position == 0) {
      left = rightGain = 1.0f;
    } else if (position & 1) {
      left = std::pow(ioBase, float((position + 1) / 2));
      rightGain = 1.0f;
    } else {
      left = 1.0f;
      rightGain = std::pow(ioBase, float(position / 2));
    }
    for (int i = from; i < to; ++i) {
      float v = xr0[i];
      xr0[i] = v * left;
      xr1[i] = v * rightGain;
    }
  };
  // A top band without a position of its own: the lower sampling frequencies
  // copy the first channel into both (position 0), MPEG-1 keeps the channels.
  auto uncodedBand = [&](int from, int to) {
    if (mpeg1) {
      if (ms) midSide(xr0, xr1, from, to);
    } else {
      for (int i = from; i < to; ++i) xr1[i] = xr0[i];
    }
  };
  // Long bands from..to-1 with intensity from the first band above the right channel's last non-zero line.
  auto longBands = [&](int count, int lastNonZeroLine) {
    for (int sfb = 0; sfb < count; ++sfb) {
      int from = bands.longBands[sfb], to = bands.longBands[sfb + 1];
      if (from < lastNonZeroLine) {
        if (ms) midSide(xr0, xr1, from, to);
      } else {
        // The top band carries no position: it takes the band below's when
        // that band is intensity coded too, else none.
        bool inherits = sfb == 21 && bands.longBands[20] >= lastNonZeroLine;
        if (sfb < 21 || inherits)
          band(from, to, s.longBands[std::min(sfb, 20)], s.longLimit[std::min(sfb, 20)]);
        else
          uncodedBand(from, to);
      }
    }
  };

  if (!isShort(right)) {
    longBands(22, nonZero1);
  } else {
    const int firstShort = right.mixedBlock ? 3 : 0;
    int lastBand[3] = {-1, -1, -1};
    for (int sfb = firstShort; sfb < 13; ++sfb) {
      int width = bands.shortBands[sfb + 1] - bands.shortBands[sfb];
      for (int w = 0; w < 3; ++w) {
        int start = 3 * bands.shortBands[sfb] + w * width;
        if (anyNonZero(xr1, start, start + width)) lastBand[w] = sfb;
      }
    }
    if (right.mixedBlock) {
      int longCount = mixedLongBands(h);
      bool shortData = lastBand[0] >= 0 || lastBand[1] >= 0 || lastBand[2] >= 0;
      if (shortData) {
        if (ms) midSide(xr0, xr1, 0, bands.longBands[longCount]);
      } else {
        int last = 0;
        for (int i = 0; i < bands.longBands[longCount]; ++i)
          if (xr1[i] != 0.0f) last = i + 1;
        longBands(longCount, last);
      }
    }
    for (int sfb = firstShort; sfb < 13; ++sfb) {
      int width = bands.shortBands[sfb + 1] - bands.shortBands[sfb];
      for (int w = 0; w < 3; ++w) {
        int start = 3 * bands.shortBands[sfb] + w * width;
        if (sfb <= lastBand[w]) {
          if (ms) midSide(xr0, xr1, start, start + width);
        } else {
          bool inherits = sfb == 12 && 11 > lastBand[w];
          if (sfb < 12 || inherits)
            band(start, start + width, s.shortBands[std::min(sfb, 11)][w], s.shortLimit[std::min(sfb, 11)]);
          else
            uncodedBand(start, start + width);
        }
      }
    }
  }
  nonZero0 = nonZero1 = 576;
  (void)extent;
}

// Antialiasing, IMDCT with overlap-add and frequency inversion of one channel.
__attribute__((target_clones("avx2", "default")))
void Layer3Decoder::hybrid(const GranuleInfo& g, int ch, float* xr, int nonZero, int subbandLimit, float (*slots)[32]) {
  const Layer3Tables& t = tables();
  const bool shortBlock = isShort(g);
  const int aliasBoundaries = shortBlock ? (g.mixedBlock ? 1 : 0) : 31;
  for (int sb = 1; sb <= aliasBoundaries && 18 * sb - 8 < nonZero; ++sb) {
    float* low = xr + 18 * sb - 1;
    float* high = xr + 18 * sb;
    for (int i = 0; i < 8; ++i) {
      float bu = low[-i], bd = high[i];
      low[-i] = bu * t.cs[i] - bd * t.ca[i];
      high[i] = bd * t.cs[i] + bu * t.ca[i];
    }
  }
  int active = std::min(32, (nonZero + 17) / 18 + 1);
  active = std::min(active, subbandLimit);

  // The subbands that take the 36-point transform: all of a long block, the
  // two lowest of a mixed one.
  const int longSubbands = shortBlock ? (g.mixedBlock ? std::min(2, active) : 0) : active;
  Floats8 transformed[32][3];
  imdct36(xr, longSubbands, t.cosine18, transformed);

  float (*overlap)[18] = overlap_[ch];
  for (int sb = 0; sb < active; ++sb) {
    const float* x = xr + 18 * sb;
    float z[36];
    if (shortBlock && !(g.mixedBlock && sb < 2)) {
      std::fill(z, z + 36, 0.0f);
      for (int w = 0; w < 3; ++w) {
        float y[12] = {};
        for (int k = 0; k < 6; ++k)
          for (int i = 0; i < 12; ++i) y[i] += x[3 * k + w] * t.imdctShort[k][i];
        for (int i = 0; i < 12; ++i) z[6 + 6 * w + i] += y[i];
      }
    } else {
      // The two lowest subbands of a mixed block take the normal window,
      // whatever the block type (as the ISO reference decoder does).
      bool normal = !g.windowSwitching || shortBlock || (g.mixedBlock && sb < 2);
      int type = normal ? 0 : g.blockType;
      float y[24];
      std::memcpy(y, transformed[sb], sizeof y);
      const float* win = t.windows[type];
      for (int n = 0; n < 9; ++n) {
        z[n] = y[n] * win[n];
        z[17 - n] = -y[n] * win[17 - n];
        z[18 + n] = y[9 + n] * win[18 + n];
        z[35 - n] = y[9 + n] * win[35 - n];
      }
    }
    for (int i = 0; i < 18; ++i) {
      slots[i][sb] = z[i] + overlap[sb][i];
      overlap[sb][i] = z[i + 18];
    }
  }
  for (int sb = active; sb < 32; ++sb) {
    for (int i = 0; i < 18; ++i) {
      slots[i][sb] = overlap[sb][i];
      overlap[sb][i] = 0.0f;
    }
  }
  for (int sb = 1; sb < 32; sb += 2)
    for (int i = 1; i < 18; i += 2) slots[i][sb] = -slots[i][sb];
}

namespace {

// Short bands come in band order with the three windows one after the other;
// the hybrid filter wants each frequency's three windows side by side.
void reorderShort(const FrameHeader& h, const GranuleInfo& g, float* xr, int& nonZero) {
  const ScaleFactorBands& bands = kScaleFactorBands[h.sampleRateSlot()];
  float copy[576];
  int first = g.mixedBlock ? 3 : 0;
  int start = 3 * bands.shortBands[first];
  std::memcpy(copy + start, xr + start, sizeof(float) * (576 - start));
  for (int sfb = first; sfb < 13; ++sfb) {
    int base = 3 * bands.shortBands[sfb];
    int width = bands.shortBands[sfb + 1] - bands.shortBands[sfb];
    for (int w = 0; w < 3; ++w)
      for (int j = 0; j < width; ++j) xr[base + 3 * j + w] = copy[base + w * width + j];
    // Lines move only within their band.
    if (nonZero > base && nonZero < base + 3 * width) nonZero = base + 3 * width;
  }
}

}  // namespace

int Layer3Decoder::decode(const FrameHeader& h, const SideInfo& side, BitReader& bits, FrameOutput& out) {
  const int channels = h.channels();
  for (int gr = 0; gr < side.granuleCount; ++gr) {
    alignas(32) int lines[2][576];
    alignas(32) float xr[2][576];
    int nonZero[2] = {0, 0};
    for (int ch = 0; ch < channels; ++ch) {
      const GranuleInfo& g = side.granules[gr][ch];
      const size_t end = bits.position() + size_t(g.part23Length);
      if (h.version == kMpeg1)
        readScaleFactors(h, side, gr, ch, bits);
      else
        readScaleFactorsLsf(h, g, ch, bits);
      nonZero[ch] = readHuffman(h, g, bits, end, lines[ch]);
      requantise(h, g, ch, lines[ch], nonZero[ch], xr[ch]);
    }
    if (channels == 2) stereo(h, side.granules[gr][1], xr[0], xr[1], nonZero[0], nonZero[1]);

    alignas(32) float slots[2][18][32];
    for (int ch = 0; ch < channels; ++ch) {
      if (!out.wantsChannel(ch)) continue;
      const GranuleInfo& g = side.granules[gr][ch];
      if (isShort(g)) reorderShort(h, g, xr[ch], nonZero[ch]);
      hybrid(g, ch, xr[ch], nonZero[ch], 32 >> out.shift, slots[ch]);
    }
    out.slots(slots[0], channels == 2 ? slots[1] : nullptr, 18);
  }
  return 0;
}

}  // namespace brambix::mpeg
