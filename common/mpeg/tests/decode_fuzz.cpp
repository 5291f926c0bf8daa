// libFuzzer target: any byte sequence, decoded to its end with stream info,
// under varying options, must end cleanly (no crash, hang or bad access).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/mpeg/codec_host.h"
#include "common/mpeg/layers.h"
#include "common/mpeg/mpeg_codec.h"

namespace {

// Serves one fuzz input from memory to the codec and decodes it. The first byte selects the
// channel, quality, equalizer and seek variants, and the rest is the stream. Stream info and both
// ratio mappings run before the decode loop, which carries on past damaged frames and stops at
// other nonzero results or at the frame cap.
class FuzzHost : public brambix::mpeg::CodecHost {
 public:
  FuzzHost(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  int read(uint8_t* buffer, size_t size) override {
    // A request is met in full or not at all. seek clamps position_ to size_, so the subtraction
    // cannot wrap.
    if (size > size_ - position_) return brambix::mpeg::kEndOfInput;
    std::memcpy(buffer, data_ + position_, size);
    position_ += size;
    return 0;
  }
  int seek(uint32_t offset) override {
    position_ = offset < size_ ? offset : size_;
    return 0;
  }
  uint32_t inputSize() const override { return uint32_t(size_); }
  uint32_t inputPosition() const override { return uint32_t(position_); }
  void setIntegerProperty(const char*, int) override {}

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brambix::mpeg;
  if (size < 1) return 0;
  // The first byte picks the options; the rest is the stream.
  uint8_t options = data[0];
  FuzzHost host(data + 1, size - 1);
  MpegAudioCodec codec(host);
  codec.setChannelOption(options & 3);
  // All the bits above the lowest two count here, so 0x10 also gives quality 4 % 3 = 1.
  codec.setQualityOption((options >> 2) % 3);
  if (options & 0x10) {
    int8_t eq[64];
    // Wraps in int8_t to get both signs: i = 4 gives 148, stored as -108.
    for (int i = 0; i < 64; ++i) eq[i] = int8_t(i * 37);
    codec.setEqualizer(eq);
  }
  codec.inputOpened();
  CodecStatus status;
  codec.streamInfo(status);
  codec.ratioToRatio(0.5);
  codec.offsetToRatio(uint32_t(size / 2));
  std::vector<int16_t> buffer(kOutputBufferBytes / 2);
  PcmBlock block;
  block.samples = buffer.data();
  for (int frames = 0; frames < 100000; ++frames) {
    int r = codec.decode(block, status);
    if (r != 0 && r != kDamagedFrame) break;
    if (r == 0 && size_t(block.samplesPerChannel) * size_t(block.channels) * 2 > kOutputBufferBytes) __builtin_trap();
    // The counter includes damaged frames, so the seek follows the fourth decode call whatever it
    // returned.
    if ((options & 0x20) && frames == 3) {
      host.seek(uint32_t(size / 3));
      codec.inputSeeked(uint32_t(size / 3));
    }
  }
  return 0;
}
