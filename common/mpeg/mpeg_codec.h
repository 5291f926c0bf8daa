// The MPEG audio codec: decodes MPEG-1, MPEG-2 (lower sampling frequencies)
// and MPEG-2.5 audio, Layers I, II and III, into signed 16-bit PCM, one frame
// per decode call. It prepares the stream (ID3v2 tag, first frame, Xing /
// Lame / VBRI headers with their seek table), keeps the stream status
// up to date, and applies the channel, quality and equalizer options.
// The decoder object's codec module wraps it; it depends on nothing else.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "common/mpeg/codec_host.h"
#include "common/mpeg/frame_reader.h"
#include "common/mpeg/layer3.h"
#include "common/mpeg/synthesis.h"

namespace brambix::mpeg {

constexpr int kOutputBufferBytes = 4608;  // 1152 samples of two channels
constexpr const char* kMimeType = "audio/mpeg";

// The part of the decoder's stream status the codec maintains.
struct CodecStatus {
  int changeFlags = 0;  // bit 0 properties, bit 1 parameters, bit 2 MIME type
  uint32_t duration = 0;  // ms, 0 while unknown
  int sampleRate = 0;
  int bitRate = 0;  // kbit/s
  int channels = 0;
  const char* mimeType = nullptr;
};

struct PcmBlock {
  int16_t* samples = nullptr;  // room for kOutputBufferBytes
  uint32_t samplesPerChannel = 0;
  int channels = 0;
  int sampleRate = 0;
};

class MpegAudioCodec {
 public:
  explicit MpegAudioCodec(CodecHost& host);

  // Full reset for a new input.
  void inputOpened();
  // Decoding restarts at the next sync word after the new position.
  void inputSeeked(uint32_t offset);
  void reset();

  // Reads the stream's start (run for inputs that can seek, before decoding).
  int streamInfo(CodecStatus& status);
  // Decodes the next frame: 0, kDamagedFrame (-700), kEndOfInput or a read error.
  int decode(PcmBlock& block, CodecStatus& status);

  double offsetToRatio(uint32_t offset) const;
  double ratioToRatio(double ratio) const;

  // 0 stereo, 1 first channel, 2 second channel, 3 mean of both.
  void setChannelOption(int option) { channelOption_ = option; }
  int channelOption() const { return channelOption_; }
  // 0 full rate, 1 half, 2 quarter (see outputShift).
  void setQualityOption(int option) { qualityOption_ = option; }
  int qualityOption() const { return qualityOption_; }
  // 64 signed bytes (32 bands of each channel), or none.
  void setEqualizer(const int8_t* table);
  void getEqualizer(int8_t* table) const;

  bool hasVbrHeader() const { return vbr_; }
  uint32_t dataStart() const { return dataStart_; }
  uint32_t streamBytes() const { return streamBytes_; }
  const std::optional<std::array<uint8_t, 100>>& seekTable() const { return seekTable_; }

 private:
  int outputShift(int sampleRate) const;
  int decodeAudio(const FrameHeader& h, FrameOutput& out);
  int readVbrHeader(const uint8_t* bytes, size_t count, const FrameHeader& h);
  void updateStatus(const FrameHeader& h, CodecStatus& status);

  CodecHost& host_;
  int channelOption_ = 0;
  int qualityOption_ = 0;
  SynthesisFilter filters_[2];
  FrameReader reader_;
  Layer3Decoder layer3_;

  // The last frame seen.
  int lastLevel_ = 0, lastLayer_ = 0, lastBitRate_ = 0, lastSampleRate_ = 0, lastMode_ = 0;
  bool vbr_ = false;
  uint32_t average_ = 0;  // kbit/s * 1024
  std::optional<std::array<uint8_t, 100>> seekTable_;
  uint32_t streamBytes_ = 0;
  uint32_t dataStart_ = 0;
  uint64_t samplesSinceReset_ = 0;
  uint32_t seekOffset_ = 0;
};

}  // namespace brambix::mpeg
