// Constant tables of ISO/IEC 11172-3 and 13818-3 other than the Huffman codes
// and the synthesis window: header rates, the Layer I/II quantisation and
// allocation tables, and the Layer III scale-factor band tables.
#pragma once
#include <cstdint>

namespace brambix::mpeg {

// Version numbering as the header gives it: 1 MPEG-1, 0 MPEG-2, 2 MPEG-2.5.
enum Version { kMpeg2 = 0, kMpeg1 = 1, kMpeg25 = 2 };

// [MPEG-1 or not][layer - 1][bit-rate index], kbit/s.
extern const uint16_t kBitRates[2][3][16];
// [version][sampling-frequency index], Hz.
extern const uint32_t kSampleRates[3][3];

// Layers I and II.
extern const float kScaleFactors[64];  // 2^(1 - i/3), entry 63 is 0

struct QuantClass {
  uint16_t steps;   // number of quantisation steps
  uint8_t bits;     // bits of one code (of the group when grouped)
  bool grouped;     // three samples in one code
};
extern const QuantClass kQuantClasses[17];

struct AllocationTable {
  uint8_t subbands;        // subband limit
  const uint8_t* nbal;     // allocation bits per subband
  const int8_t (*classes)[16];  // per subband: class index per allocation value, -1 none
};
// 0..3: ISO/IEC 11172-3 tables B.2a to B.2d; 4: ISO/IEC 13818-3 table B.1.
extern const AllocationTable kAllocationTables[5];

// Layer III, indexed by sampling-frequency slot: version * 3 + index in the
// order 44.1, 48, 32 (MPEG-1), 22.05, 24, 16 (MPEG-2), 11.025, 12, 8 kHz.
struct ScaleFactorBands {
  uint16_t longBands[23];   // line where each long band starts, 576 last
  uint16_t shortBands[14];  // line (within one window) where each short band starts, 192 last
};
extern const ScaleFactorBands kScaleFactorBands[9];
extern const uint8_t kPretab[22];
extern const uint8_t kSlen[2][16];           // MPEG-1 scalefac_compress -> slen1, slen2
extern const uint8_t kScaleFactorPartitions[6][3][4];  // MPEG-2 nr_of_sfb: [row][long, short, mixed][partition]

}  // namespace brambix::mpeg
