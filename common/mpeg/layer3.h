// Layer III (ISO/IEC 11172-3 2.4.3.4, ISO/IEC 13818-3 2.4.3): side
// information, scale factors, Huffman decoding, requantisation, stereo
// processing (mid/side and intensity), reordering, antialiasing, the hybrid
// filter bank and synthesis. The decoder keeps the overlap of each channel
// between granules; the frame reader supplies the main data.
#pragma once
#include <cstdint>

#include "common/mpeg/bit_reader.h"
#include "common/mpeg/frame_header.h"
#include "common/mpeg/frame_output.h"

namespace brambix::mpeg {

struct GranuleInfo {
  int part23Length = 0;
  int bigValues = 0;
  int globalGain = 0;
  int scalefacCompress = 0;
  bool windowSwitching = false;
  int blockType = 0;
  bool mixedBlock = false;
  int tableSelect[3] = {};
  int subblockGain[3] = {};
  int region0Count = 0;
  int region1Count = 0;
  bool preflag = false;
  bool scalefacScale = false;
  int count1Table = 0;
};

struct SideInfo {
  int mainDataBegin = 0;
  int scfsi[2][4] = {};
  GranuleInfo granules[2][2];  // [granule][channel]

  int granuleCount = 0;
  // Bits of main data all granules use (sum of part2_3_length).
  int mainDataBits() const;
};

// Reads the side information; false when it describes an impossible frame.
bool readSideInfo(const FrameHeader& header, BitReader& bits, SideInfo& side);

class Layer3Decoder {
 public:
  Layer3Decoder();
  // Clears the overlap of both channels.
  void reset();
  // Decodes the granules from the main data.
  int decode(const FrameHeader& header, const SideInfo& side, BitReader& mainData, FrameOutput& out);
  // Writes silence for every granule of the frame and clears the overlap.
  void silence(const FrameHeader& header, FrameOutput& out);

 private:
  struct Channel;
  struct ScaleFactors {
    int longBands[22] = {};
    int shortBands[13][3] = {};
    // Largest legal intensity position per band (MPEG-2), from its slen.
    int longLimit[22] = {};
    int shortLimit[13] = {};
    bool intensityScale = false;
    bool preflag = false;
  };

  void readScaleFactors(const FrameHeader& h, const SideInfo& side, int gr, int ch, BitReader& bits);
  void readScaleFactorsLsf(const FrameHeader& h, const GranuleInfo& g, int ch, BitReader& bits);
  int readHuffman(const FrameHeader& h, const GranuleInfo& g, BitReader& bits, size_t endBit, int* lines);
  void requantise(const FrameHeader& h, const GranuleInfo& g, int ch, const int* lines, int nonZero, float* xr);
  void stereo(const FrameHeader& h, const GranuleInfo& right, float* xr0, float* xr1, int& nonZero0, int& nonZero1);
  void intensityLong(const FrameHeader& h, float* xr0, float* xr1, int firstBand, bool ms);
  void hybrid(const GranuleInfo& g, int ch, float* xr, int nonZero, int subbandLimit, float (*slots)[32]);

  ScaleFactors scale_[2];
  alignas(32) float overlap_[2][32][18];
};

}  // namespace brambix::mpeg
