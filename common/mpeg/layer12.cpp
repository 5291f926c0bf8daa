// Layers I and II (ISO/IEC 11172-3 2.4.3.2 and 2.4.3.3; ISO/IEC 13818-3 for
// the lower sampling frequencies): bit allocation, scale factors,
// requantisation, then synthesis of 12 (Layer I) or 36 (Layer II) time slots.
#include <algorithm>

#include "common/mpeg/layers.h"
#include "common/mpeg/tables.h"

namespace brambix::mpeg {
namespace {

// Requantises a code of a class with `steps` levels to -1..1:
// (2c - (steps - 1)) / steps, the standard's C * (s''' + D).
inline float requantise(uint32_t code, int steps) {
  // With 3 steps, codes 0, 1 and 2 become -2/3, 0 and 2/3: the levels lie evenly around zero and
  // never reach -1 or 1.
  return float(2 * int(code) - (steps - 1)) / float(steps);
}

// First subband whose sample codes both channels share. Joint stereo gives 4, 8, 12 or 16 for
// extensions 0 to 3; other modes return the subband count, so nothing is shared.
int jointBound(const FrameHeader& h, int subbands) {
  return h.mode == kJointStereo ? 4 * (h.modeExtension + 1) : subbands;
}

// Subbands the synthesis takes under the down-sampling shift.
int usedSubbands(const FrameOutput& out) { return 32 >> out.shift; }

}  // namespace

// Reads strictly in stream order: all allocations, then all scale factors, then 12 rounds of
// samples. Both damage checks come before the first slot, so an abandoned frame outputs nothing.
int decodeLayer1(const FrameHeader& h, BitReader& bits, FrameOutput& out) {
  const int channels = h.channels();
  const int bound = std::min(jointBound(h, 32), 32);
  int allocation[2][32] = {};
  float scale[2][32] = {};

  for (int sb = 0; sb < 32; ++sb) {
    for (int ch = 0; ch < channels; ++ch) {
      // From the bound up the stream holds one allocation for both channels, so channel 1 copies
      // it and reads no bits.
      if (sb >= bound && ch == 1) {
        allocation[1][sb] = allocation[0][sb];
        continue;
      }
      allocation[ch][sb] = int(bits.read(4));
      if (allocation[ch][sb] == 15) return kDamagedFrame;
    }
  }
  for (int sb = 0; sb < 32; ++sb)
    for (int ch = 0; ch < channels; ++ch)
      if (allocation[ch][sb]) {
        uint32_t index = bits.read(6);
        if (index == 63) return kDamagedFrame;
        scale[ch][sb] = kScaleFactors[index];
      }

  const int used = usedSubbands(out);
  float samples[2][32];
  for (int s = 0; s < 12; ++s) {
    for (int sb = 0; sb < 32; ++sb) {
      // Lives outside the channel loop so that, from the bound up, channel 1 reuses channel 0's
      // requantised sample and applies its own scale factor.
      float shared = 0.0f;
      for (int ch = 0; ch < channels; ++ch) {
        float value = 0.0f;
        int a = allocation[ch][sb];
        if (a) {
          // Allocation 1 means 2-bit codes with 3 levels, 14 means 15-bit codes with 32767.
          int steps = (1 << (a + 1)) - 1;
          if (sb < bound || ch == 0) shared = requantise(bits.read(a + 1), steps);
          value = shared * scale[ch][sb];
        }
        // Subbands dropped by down-sampling are zeroed only after their bits were read, which
        // keeps the reader in step.
        samples[ch][sb] = sb < used ? value : 0.0f;
      }
    }
    out.slot(samples[0], channels == 2 ? samples[1] : nullptr);
  }
  return 0;
}

namespace {

const AllocationTable& layer2Table(const FrameHeader& h) {
  if (h.lowSampleRate()) return kAllocationTables[4];
  int index = h.bitRateIndex;  // bit rate per channel
  // Maps a stereo index to the mono index of half the rate: 8 (128 kbit/s) becomes 4 (64 kbit/s).
  // Index 4 (64 kbit/s) doesn't fit the subtraction and maps to 1 (32 kbit/s).
  if (h.channels() == 2) index = index == 4 ? 1 : index - 4;
  if (index <= 2) return kAllocationTables[h.sampleRate == 32000 ? 3 : 2];
  if (index <= 5) return kAllocationTables[0];
  return kAllocationTables[h.sampleRate == 48000 ? 0 : 1];
}

}  // namespace

int decodeLayer2(const FrameHeader& h, BitReader& bits, FrameOutput& out) {
  const AllocationTable& table = layer2Table(h);
  const int channels = h.channels();
  const int limit = table.subbands;
  const int bound = jointBound(h, limit);
  if (bound > limit) return kDamagedFrame;

  int classOf[2][32];  // index into kQuantClasses, -1 when not allocated
  for (int sb = 0; sb < limit; ++sb) {
    for (int ch = 0; ch < channels; ++ch) {
      if (sb >= bound && ch == 1) {
        classOf[1][sb] = classOf[0][sb];
        continue;
      }
      uint32_t a = bits.read(table.nbal[sb]);
      classOf[ch][sb] = table.classes[sb][a];
    }
  }
  // Every selection precedes the first scale factor in the stream, hence the separate pass.
  int selection[2][32] = {};
  for (int sb = 0; sb < limit; ++sb)
    for (int ch = 0; ch < channels; ++ch)
      if (classOf[ch][sb] >= 0) selection[ch][sb] = int(bits.read(2));

  float scale[2][32][3] = {};
  for (int sb = 0; sb < limit; ++sb) {
    for (int ch = 0; ch < channels; ++ch) {
      if (classOf[ch][sb] < 0) continue;
      float* s = scale[ch][sb];
      // The selection tells which of the frame's three parts share a factor, so three, two or one
      // are read.
      switch (selection[ch][sb]) {
        case 0: s[0] = kScaleFactors[bits.read(6)]; s[1] = kScaleFactors[bits.read(6)]; s[2] = kScaleFactors[bits.read(6)]; break;
        case 1: s[0] = s[1] = kScaleFactors[bits.read(6)]; s[2] = kScaleFactors[bits.read(6)]; break;
        case 2: s[0] = s[1] = s[2] = kScaleFactors[bits.read(6)]; break;
        default: s[0] = kScaleFactors[bits.read(6)]; s[1] = s[2] = kScaleFactors[bits.read(6)]; break;
      }
    }
  }

  const int used = std::min(limit, usedSubbands(out));
  // Zeroed once, so subbands from the table's limit up stay silent throughout.
  float samples[3][2][32] = {};
  for (int granule = 0; granule < 12; ++granule) {
    // Each part covers four granules of three slots: granules 0 to 3 take factor 0, 4 to 7 factor
    // 1.
    const int part = granule / 4;
    for (int sb = 0; sb < limit; ++sb) {
      float shared[3] = {};
      for (int ch = 0; ch < channels; ++ch) {
        int c = classOf[ch][sb];
        if (c < 0) {
          for (int t = 0; t < 3; ++t) samples[t][ch][sb] = 0.0f;
          continue;
        }
        if (sb < bound || ch == 0) {
          const QuantClass& q = kQuantClasses[c];
          if (q.grouped) {
            // One code packs three samples as base-steps digits, lowest first: with 3 steps, 14
            // gives 2, 1, 1.
            uint32_t code = bits.read(q.bits);
            for (int t = 0; t < 3; ++t) {
              // A damaged code above steps^3 - 1 is held at the top step.
              uint32_t digit = t < 2 ? code % q.steps : std::min<uint32_t>(code, q.steps - 1u);
              code /= q.steps;
              shared[t] = requantise(digit, q.steps);
            }
          } else {
            for (int t = 0; t < 3; ++t) shared[t] = requantise(bits.read(q.bits), q.steps);
          }
        }
        for (int t = 0; t < 3; ++t) samples[t][ch][sb] = sb < used ? shared[t] * scale[ch][sb][part] : 0.0f;
      }
    }
    for (int t = 0; t < 3; ++t) out.slot(samples[t][0], channels == 2 ? samples[t][1] : nullptr);
  }
  return 0;
}

}  // namespace brambix::mpeg
