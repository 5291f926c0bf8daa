// One MPEG audio frame header: parsing the 32 bits after the sync, the
// acceptance test and the frame length (ISO/IEC 11172-3 2.4.2.3, 13818-3).
#pragma once
#include <cstdint>

#include "common/mpeg/tables.h"

namespace brambix::mpeg {

enum Mode { kStereo = 0, kJointStereo = 1, kDualChannel = 2, kSingleChannel = 3 };

struct FrameHeader {
  int version = 0;  // kMpeg1, kMpeg2 or kMpeg25
  int layer = 0;    // 1 to 3
  bool hasCrc = false;  // protection bit 0
  int bitRateIndex = 0;
  int sampleRateIndex = 0;
  bool padding = false;
  int mode = 0;
  int modeExtension = 0;
  int bitRate = 0;     // kbit/s
  int sampleRate = 0;  // Hz

  int channels() const { return mode == kSingleChannel ? 1 : 2; }
  bool lowSampleRate() const { return version != kMpeg1; }
  // 0..8 in the order of kScaleFactorBands.
  int sampleRateSlot() const { return (version == kMpeg1 ? 0 : version == kMpeg2 ? 3 : 6) + sampleRateIndex; }
  int samplesPerFrame() const { return layer == 1 ? 384 : (layer == 3 && lowSampleRate()) ? 576 : 1152; }
  // Published level: 1 for MPEG-1, 2 for MPEG-2, 0 for MPEG-2.5.
  int level() const { return 2 - version; }
  int frameBytes() const;
  // Bytes of Layer III side information including the CRC.
  int sideInfoBytes() const;
};

// True when the top 11 bits of the word are the sync.
inline bool hasSync(uint32_t word) { return (word & 0xFFE00000u) == 0xFFE00000u; }

// Parses a 32-bit header word (sync included) and applies the acceptance test.
bool parseHeader(uint32_t word, FrameHeader& header);

}  // namespace brambix::mpeg
