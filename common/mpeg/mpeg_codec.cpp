// The MPEG audio codec at the stream level (see mpeg_codec.h): stream
// preparation, the decode call with its output routing, the running status
// and the seek-ratio mapping.
#include "common/mpeg/mpeg_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/mpeg/layers.h"

namespace brambix::mpeg {
namespace {

// Turns the bytes of a CodecHost into 16-bit PCM blocks and keeps the caller's status in step.
// inputOpened clears the per-stream state before streamInfo, which finds the first frame behind an
// ID3 tag and takes the duration from a VBR header or the bit rate. Each decode call then pulls
// one frame from the reader, runs the decoder of its layer, and lets updateStatus refine the
// status unless a VBR frame count was found. The duration and seek-ratio calculations share
// dataStart_ and streamBytes_.
constexpr size_t kProbeBytes = 152;

uint32_t bigEndian32(const uint8_t* b) {
  return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

// Offset of the Xing / VBRI header from the frame start: after the side information.
size_t vbrHeaderOffset(const FrameHeader& h) {
  if (h.version == kMpeg1) return h.channels() == 2 ? 36 : 21;
  return h.channels() == 2 ? 21 : 13;
}

uint32_t clampToU32(uint64_t v) { return v > UINT32_MAX ? UINT32_MAX : uint32_t(v); }

}  // namespace

MpegAudioCodec::MpegAudioCodec(CodecHost& host) : host_(host) {}

// Clears only what depends on continuous decoding. The VBR flag, seek table and stream bounds
// stay, and so do the equalizer gains, since a filter's reset touches just its history.
void MpegAudioCodec::reset() {
  for (auto& f : filters_) f.reset();
  layer3_.reset();
  reader_.reset();
  samplesSinceReset_ = 0;
  seekOffset_ = 0;
}

void MpegAudioCodec::inputOpened() {
  lastLevel_ = lastLayer_ = lastBitRate_ = lastSampleRate_ = lastMode_ = 0;
  vbr_ = false;
  average_ = 0;
  dataStart_ = 0;
  streamBytes_ = host_.inputSize();
  seekTable_.reset();
  reset();
}

void MpegAudioCodec::inputSeeked(uint32_t offset) {
  reset();
  // Must follow reset(), which zeroes seekOffset_; updateStatus counts the time before this offset
  // as already played.
  seekOffset_ = offset;
}

int MpegAudioCodec::streamInfo(CodecStatus& status) {
  status.mimeType = kMimeType;
  status.changeFlags |= 4;
  streamBytes_ = host_.inputSize();
  seekTable_.reset();

  uint8_t bytes[kProbeBytes];
  if (int r = host_.read(bytes, kProbeBytes)) return r;
  if (std::memcmp(bytes, "ID3", 3) == 0) {
    // The tag size has 7 bits in each byte: 00 00 02 01 gives 2 * 128 + 1 = 257, so the tag takes
    // 267 bytes with its 10-byte header.
    uint32_t size = (uint32_t(bytes[6] & 0x7F) << 21) | (uint32_t(bytes[7] & 0x7F) << 14) |
                    (uint32_t(bytes[8] & 0x7F) << 7) | uint32_t(bytes[9] & 0x7F);
    // An ID3v2.4 tag may end in a 10-byte footer that the size leaves out.
    bool footer = bytes[3] == 4 && (bytes[5] & 0x10);
    uint32_t tagLength = 10 + size + (footer ? 10 : 0);
    // Keeps the unsigned subtraction below from wrapping when the tag claims more than the input
    // holds.
    if (tagLength > streamBytes_) {
      dataStart_ = streamBytes_;
      streamBytes_ = 0;
    } else {
      dataStart_ = tagLength;
      streamBytes_ -= tagLength;
    }
    if (int r = host_.seek(dataStart_)) return r;
    if (int r = host_.read(bytes, kProbeBytes)) return r;
  }
  // The probe consumed the first frame's bytes, so go back for decode to start with that frame.
  if (int r = host_.seek(dataStart_)) return r;

  FrameHeader h;
  if (!parseHeader(bigEndian32(bytes), h)) return -1;
  lastLevel_ = h.level();
  lastLayer_ = h.layer;
  lastBitRate_ = h.bitRate;
  lastSampleRate_ = h.sampleRate;
  lastMode_ = h.mode;
  // A rate in kbit/s divided by 8 is bytes per millisecond: 32000 bytes at 128 kbit/s are 32000 /
  // 16 = 2000 ms.
  uint64_t duration = h.bitRate ? uint64_t(streamBytes_) / uint64_t(h.bitRate / 8) : 0;
  int bitRate = h.bitRate;

  int r = readVbrHeader(bytes, kProbeBytes, h);
  if (r < 0) return r;
  // A header without a frame count leaves vbr_ false, and the estimate from the first frame's bit
  // rate stands.
  if (vbr_) {
    // The frame count gives the duration, and the duration the mean bit rate.
    uint32_t frames = uint32_t(r);
    uint64_t perFrame = h.version == kMpeg1 ? 1152 : 576;
    duration = perFrame * 1000 * frames / uint64_t(h.sampleRate);
    bitRate = duration ? int(uint64_t(streamBytes_) / duration * 8) : 0;
  }
  status.bitRate = bitRate;
  status.sampleRate = h.sampleRate;
  status.channels = h.channels();
  status.duration = clampToU32(duration);
  host_.setIntegerProperty("mpeg/level", h.level());
  host_.setIntegerProperty("mpeg/layer", h.layer);
  host_.setIntegerProperty("mpeg/mode", h.mode);
  status.changeFlags |= 3;
  return 0;
}

// Returns the frame count of a Xing / Lame / VBRI header (setting the
// VBR flag and the seek table), 0 without a header, -1 when the probe is too
// short for a field the header announces.
int MpegAudioCodec::readVbrHeader(const uint8_t* bytes, size_t count, const FrameHeader& h) {
  size_t at = vbrHeaderOffset(h);
  auto has = [&](size_t position, size_t length) { return position + length <= count; };
  if (!has(at, 4)) return 0;
  const uint8_t* tag = bytes + at;
  if (std::memcmp(tag, "Xing", 4) == 0 || std::memcmp(tag, "Lame", 4) == 0) {
    size_t p = at + 4;
    if (!has(p, 4)) return -1;
    uint32_t flags = bigEndian32(bytes + p);
    p += 4;
    uint32_t frames = 0;
    if (flags & 1) {
      if (!has(p, 4)) return -1;
      frames = bigEndian32(bytes + p);
      p += 4;
      vbr_ = true;
    }
    // The byte count is skipped, as the stream size comes from the host, but p must pass it to
    // reach the seek table.
    if (flags & 2) {
      if (!has(p, 4)) return -1;
      p += 4;
    }
    if (flags & 4) {
      // With all fields present in MPEG-1 stereo the table starts at 36 + 4 + 4 + 4 + 4 = 52 and
      // ends at 152, exactly kProbeBytes.
      if (!has(p, 100)) return -1;
      std::array<uint8_t, 100> table;
      std::memcpy(table.data(), bytes + p, 100);
      seekTable_ = table;
    }
    // Capped so that a huge count does not turn negative and pass for the -1 error.
    return int(std::min<uint32_t>(frames, INT32_MAX));
  }
  if (std::memcmp(tag, "VBRI", 4) == 0) {
    if (!has(at + 14, 4)) return -1;
    vbr_ = true;
    return int(std::min<uint32_t>(bigEndian32(bytes + at + 14), INT32_MAX));
  }
  return 0;
}

// Returns the power of two by which the rate is divided, less for low rates: quality 2 takes 44100
// Hz to 11025 but 24000 only to 12000, and rates below 16000 are left whole.
int MpegAudioCodec::outputShift(int sampleRate) const {
  if (qualityOption_ == 1 && sampleRate >= 32000) return 1;
  if (qualityOption_ == 2 && sampleRate >= 32000) return 2;
  if (qualityOption_ == 2 && sampleRate >= 16000) return 1;
  return 0;
}

int MpegAudioCodec::decodeAudio(const FrameHeader& h, FrameOutput& out) {
  BitReader bits = reader_.frameBits();
  if (h.hasCrc) bits.skip(16);  // never verified
  switch (h.layer) {
    case 1: return decodeLayer1(h, bits, out);
    case 2: return decodeLayer2(h, bits, out);
    default: {
      SideInfo side;
      if (!readSideInfo(h, bits, side)) return kDamagedFrame;
      BitReader mainData;
      // Layer III main data can begin in earlier frames. When the reader cannot supply it, the
      // frame is played as silence and counts as decoded, so timing is kept.
      if (!reader_.mainData(side.mainDataBegin, side.mainDataBits(), mainData)) {
        layer3_.silence(h, out);
        return 0;
      }
      return layer3_.decode(h, side, mainData, out);
    }
  }
}

int MpegAudioCodec::decode(PcmBlock& block, CodecStatus& status) {
  if (int r = reader_.next(host_)) return r;
  const FrameHeader& h = reader_.header();

  FrameOutput out;
  out.filters = filters_;
  out.pcm = block.samples;
  out.shift = outputShift(h.sampleRate);
  // A mono frame ignores the channel option, since it has no second channel to pick or mix.
  if (h.channels() == 1) {
    out.route = ChannelRoute::kFirst;
  } else {
    switch (channelOption_) {
      case 1: out.route = ChannelRoute::kFirst; break;
      case 2: out.route = ChannelRoute::kSecond; break;
      case 3: out.route = ChannelRoute::kMix; break;
      default: out.route = ChannelRoute::kBoth; break;
    }
  }
  if (decodeAudio(h, out) != 0) {
    block.samplesPerChannel = 0;
    return kDamagedFrame;
  }
  block.samplesPerChannel = uint32_t(h.samplesPerFrame() >> out.shift);
  block.channels = out.outputChannels();
  block.sampleRate = h.sampleRate >> out.shift;

  if (status.mimeType == nullptr || std::strcmp(status.mimeType, kMimeType) != 0) {
    status.mimeType = kMimeType;
    status.changeFlags |= 4;
  }
  samplesSinceReset_ += block.samplesPerChannel;
  // With a VBR frame count the whole-stream figures from streamInfo stand; single frames must not
  // overwrite them.
  if (vbr_) return 0;
  updateStatus(h, status);
  return 0;
}

void MpegAudioCodec::updateStatus(const FrameHeader& h, CodecStatus& status) {
  bool parameterChanged = false;
  if (h.level() != lastLevel_) {
    lastLevel_ = h.level();
    status.changeFlags |= 1;
    host_.setIntegerProperty("mpeg/level", lastLevel_);
  }
  if (h.layer != lastLayer_) {
    lastLayer_ = h.layer;
    status.changeFlags |= 1;
    host_.setIntegerProperty("mpeg/layer", lastLayer_);
  }
  if (h.mode != lastMode_) {
    lastMode_ = h.mode;
    status.changeFlags |= 1;
    host_.setIntegerProperty("mpeg/mode", lastMode_);
    if (status.channels != h.channels()) {
      status.channels = h.channels();
      parameterChanged = true;
    }
  }
  if (h.sampleRate != lastSampleRate_) {
    lastSampleRate_ = h.sampleRate;
    status.sampleRate = h.sampleRate;
    parameterChanged = true;
  }
  const int r = h.bitRate;
  if (r != lastBitRate_) {
    lastBitRate_ = r;
    status.bitRate = r;
    parameterChanged = true;
  }

  // Running average of the bit rate, in kbit/s * 1024.
  uint32_t b = uint32_t(status.bitRate);
  uint32_t a;
  if (b == 0) {
    status.bitRate = r;
    average_ = uint32_t(r) * 1024;
    a = uint32_t(r);
    b = uint32_t(r);
  } else {
    if (average_ == 0) average_ = b * 1024;
    // Each frame weighs 1/32. With the average at 128 (131072), a 160 kbit/s frame gives (131072 *
    // 31 + 163840) / 32 = 132096, which rounds to a = 129.
    average_ = (average_ * 31 + uint32_t(r) * 1024) / 32;
    a = (average_ + 512) / 1024;
  }
  // Only a deviation above about 3% is reported, so small drifts do not flag a change on every
  // frame: at b = 128, a must differ by more than 4.
  if ((a > b ? a - b : b - a) > b / 32) {
    status.bitRate = int(a);
    parameterChanged = true;
  }

  if (parameterChanged) status.changeFlags |= 2;
  if (parameterChanged && status.bitRate != 0 && streamBytes_ != 0 && status.sampleRate != 0) {
    uint64_t bitRate = uint64_t(status.bitRate);
    uint64_t decoded = samplesSinceReset_ * 1000 / uint64_t(status.sampleRate);
    uint64_t end = uint64_t(dataStart_) + streamBytes_;
    uint64_t position = host_.inputPosition();
    // Bytes * 8 / (kbit/s) is milliseconds: 160000 bytes at 128 kbit/s leave 10000 ms. The
    // comparison guards against wrapping once the position passes the end.
    uint64_t remaining = end > position ? (end - position) * 8 / bitRate : 0;
    // Play time before the last seek, at the current bit rate.
    uint64_t before = seekOffset_ > dataStart_ ? uint64_t(seekOffset_ - dataStart_) * 8 / bitRate : 0;
    status.duration = clampToU32(decoded + before + remaining);
  }
}

// Share of the audio data alone, without the tag: with dataStart_ 1000 and streamBytes_ 4000,
// offset 2000 gives 0.25.
double MpegAudioCodec::offsetToRatio(uint32_t offset) const {
  if (streamBytes_ == 0 || offset < dataStart_) return 0.0;
  return double(offset - dataStart_) / double(streamBytes_);
}

// Maps a play-time ratio to a position ratio over the whole input, tag included. The seek table
// holds a position in 256ths for each percent of play time, and values between entries are
// interpolated.
double MpegAudioCodec::ratioToRatio(double ratio) const {
  double x = ratio;
  if (seekTable_) {
    const auto& table = *seekTable_;
    double scaled = std::clamp(ratio, 0.0, 1.0) * 100.0;
    int i = std::min(int(scaled), 99);
    // The entry after 99 is the end of the stream, 256.
    double upper = i >= 99 ? 256.0 : double(table[size_t(i) + 1]);
    // With entries 60 and 64 at 25 and 26, ratio 0.255 gives (60 + 0.5 * 4) / 256 = 0.242. Ratio
    // 1.0 uses i = 99 with a full step to 256 and gives exactly 1.
    x = (double(table[size_t(i)]) + (scaled - i) * (upper - double(table[size_t(i)]))) / 256.0;
  }
  // Shifts the result past the tag: x = 0.5 with 4000 audio bytes after a 1000-byte tag becomes
  // (2000 + 1000) / 5000 = 0.6.
  if (dataStart_ != 0 && streamBytes_ != 0)
    x = (x * double(streamBytes_) + double(dataStart_)) / (double(dataStart_) + double(streamBytes_));
  return x;
}

void MpegAudioCodec::setEqualizer(const int8_t* table) {
  for (int ch = 0; ch < 2; ++ch) {
    if (!table) {
      filters_[ch].setGains(nullptr);
      continue;
    }
    float gains[32];
    for (int band = 0; band < 32; ++band) {
      int v = table[32 * ch + band];
      // Equal steps up and down are reciprocal: 32 gives 2.0, -32 gives 0.5 and 0 gives 1.0. The
      // divisor is at least 1, so the gain stays positive.
      gains[band] = v >= 0 ? 1.0f + float(v) / 32.0f : 1.0f / (1.0f - float(v) / 32.0f);
    }
    // setGains copies the values, so the local array may go away.
    filters_[ch].setGains(gains);
  }
}

void MpegAudioCodec::getEqualizer(int8_t* table) const {
  for (int ch = 0; ch < 2; ++ch) {
    for (int band = 0; band < 32; ++band) {
      int8_t v = 0;
      if (filters_[ch].hasGains()) {
        float g = filters_[ch].gains()[band];
        // Inverts the mapping of setEqualizer: 2.0 gives 32, and 0.5 gives (1 - 2) * 32 = -32. A
        // filter without gains reads as 0, the same as gain 1.0.
        v = int8_t(g >= 1.0f ? std::trunc((g - 1.0f) * 32.0f) : std::trunc((1.0f - 1.0f / g) * 32.0f));
      }
      table[32 * ch + band] = v;
    }
  }
}

}  // namespace brambix::mpeg
