// Helpers of the codec tests: an in-memory input, whole-stream decoding,
// comparison against a reference, and the compliance folder.
#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/mpeg/codec_host.h"
#include "common/mpeg/mpeg_codec.h"

namespace brambix::mpeg::test {

class MemoryHost : public CodecHost {
 public:
  explicit MemoryHost(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  int read(uint8_t* buffer, size_t size) override;
  int seek(uint32_t offset) override;
  uint32_t inputSize() const override { return uint32_t(bytes_.size()); }
  uint32_t inputPosition() const override { return position_; }
  void setIntegerProperty(const char* name, int value) override { properties[name] = value; }

  std::map<std::string, int> properties;
  int failNextReads = 0;  // reads that answer -1 before the input is used again

 private:
  std::vector<uint8_t> bytes_;
  uint32_t position_ = 0;
};

struct Decoded {
  std::vector<int16_t> samples;  // interleaved as delivered
  int frames = 0;
  int damaged = 0;
  int channels = 0;    // of the last block
  int sampleRate = 0;  // of the last block
};

// A codec opened on bytes in memory (stream info run), decoding frame by
// frame into a buffer of its own.
struct OpenedStream {
  explicit OpenedStream(std::vector<uint8_t> bytes);
  int decode() { return codec.decode(block, status); }
  // The samples of the last block decoded.
  std::vector<int16_t> blockSamples() const;

  MemoryHost host;
  MpegAudioCodec codec{host};
  CodecStatus status;
  int infoResult = 0;
  std::vector<int16_t> buffer = std::vector<int16_t>(kOutputBufferBytes / 2);
  PcmBlock block;
};

// Decodes what is left of the stream; damaged frames are counted and skipped.
Decoded drain(OpenedStream& stream);
Decoded decodeBytes(const std::vector<uint8_t>& bytes);

std::vector<uint8_t> readFile(const std::filesystem::path& path);
std::vector<int16_t> readPcm(const std::filesystem::path& path);

struct Difference {
  double rms = 0;
  int peak = 0;
  size_t compared = 0;
};
// Over the first `count` samples of both.
Difference compare(const std::vector<int16_t>& a, const std::vector<int16_t>& b, size_t count);

// Full accuracy of ISO/IEC 11172-4, in 16-bit steps: RMS of the difference
// below 2^-15 / sqrt(12) of full scale, no sample more than 2 steps off.
constexpr double kFullAccuracyRms = 0.28867513459481287;  // 1 / sqrt(12): 2^-15 of full scale is one step
constexpr int kFullAccuracyPeak = 2;

// How a decode lines up with its reference. By default both hold the same
// samples, exactly as many.
struct Alignment {
  size_t leading = 0;            // our first samples, silent, that the reference leaves out
  size_t trailing = 0;           // our last samples that the reference leaves out
  bool referenceRunsOn = false;  // the reference goes on past our last sample
};
struct Comparison {
  Difference difference;  // over the samples both hold
  std::string error;      // why the lengths (or the leading silence) disagree; empty when they agree
};
// Compares our samples with the reference's under the alignment; an empty
// decode, or one longer or shorter than the alignment allows, is an error.
Comparison compareWithReference(const std::vector<int16_t>& ours, const std::vector<int16_t>& reference,
                                const Alignment& alignment);

// The compliance streams, each with how its reference lines up.
struct ComplianceStream {
  const char* name;  // file name without ".bit" / ".pcm"
  Alignment alignment;
};
extern const std::vector<ComplianceStream> kComplianceStreams;
// The alignment of a compliance stream by name, exact for any other.
Alignment alignmentFor(const std::string& name);

// The compliance streams: KALVO_CONFORMANCE_DIR, else /work/shared/mpeg-conformance; empty when absent.
std::filesystem::path conformanceDir();

}  // namespace brambix::mpeg::test
