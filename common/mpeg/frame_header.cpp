// Frame header parsing and acceptance (see frame_header.h).
#include "common/mpeg/frame_header.h"

namespace brambix::mpeg {

bool parseHeader(uint32_t word, FrameHeader& h) {
  if (!hasSync(word)) return false;
  bool versionBit = (word >> 19) & 1;
  bool lowSyncBit = (word >> 20) & 1;
  int layerField = (word >> 17) & 3;
  h.version = versionBit ? kMpeg1 : (lowSyncBit ? kMpeg2 : kMpeg25);
  h.layer = 4 - layerField;
  h.hasCrc = ((word >> 16) & 1) == 0;
  h.bitRateIndex = (word >> 12) & 15;
  h.sampleRateIndex = (word >> 10) & 3;
  h.padding = (word >> 9) & 1;
  h.mode = (word >> 6) & 3;
  h.modeExtension = (word >> 4) & 3;

  // Free format (index 0) is not decoded; 15 is forbidden.
  if (h.bitRateIndex == 0 || h.bitRateIndex == 15) return false;
  if (layerField == 0 || h.sampleRateIndex == 3) return false;
  if (h.version == kMpeg25 && h.layer != 3) return false;
  if (h.version == kMpeg1 && h.layer == 2) {
    // Bit rates a Layer II stream may use only in one mode (ISO/IEC 11172-3 Table 3-B.2).
    int i = h.bitRateIndex;
    bool monoOnly = i == 1 || i == 2 || i == 3 || i == 5;
    bool neverMono = i >= 11;
    if (monoOnly && h.mode != kSingleChannel) return false;
    if (neverMono && h.mode == kSingleChannel) return false;
  }
  h.bitRate = kBitRates[h.version == kMpeg1][h.layer - 1][h.bitRateIndex];
  h.sampleRate = kSampleRates[h.version][h.sampleRateIndex];
  return true;
}

int FrameHeader::frameBytes() const {
  // Padding adds one slot at every sampling frequency (ISO/IEC 11172-3 2.4.3.1).
  int pad = padding ? 1 : 0;
  int64_t r = bitRate;
  switch (layer) {
    case 1: return int(12000 * r / sampleRate) * 4 + 4 * pad;
    case 2: return int(144000 * r / sampleRate) + pad;
    default: return int((lowSampleRate() ? 72000 : 144000) * r / sampleRate) + pad;
  }
}

int FrameHeader::sideInfoBytes() const {
  int bytes = version == kMpeg1 ? (channels() == 1 ? 17 : 32) : (channels() == 1 ? 9 : 17);
  return bytes + (hasCrc ? 2 : 0);
}

}  // namespace brambix::mpeg
