// Builds small MPEG audio streams bit by bit for the tests: headers, silent
// Layer III frames, Xing headers and ID3v2 tags.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace brambix::mpeg::test {

class BitWriter {
 public:
  void put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) {
      if (bit_ % 8 == 0) bytes_.push_back(0);
      if ((value >> i) & 1) bytes_.back() |= uint8_t(0x80 >> (bit_ % 8));
      ++bit_;
    }
  }
  // Pads with zero bytes to `size` bytes.
  std::vector<uint8_t> finish(size_t size) {
    std::vector<uint8_t> out = bytes_;
    out.resize(size, 0);
    return out;
  }

 private:
  std::vector<uint8_t> bytes_;
  size_t bit_ = 0;
};

inline void append(std::vector<uint8_t>& to, const std::vector<uint8_t>& bytes) {
  to.insert(to.end(), bytes.begin(), bytes.end());
}

// MPEG-1 header word: layer 1..3, bit-rate index, sampling index, mode, extension.
inline uint32_t mpeg1Header(int layer, int bitRateIndex, int sampleRateIndex, int mode, int extension = 0,
                            bool padding = false) {
  return 0xFFF00000u | (1u << 19) | (uint32_t(4 - layer) << 17) | (1u << 16) | (uint32_t(bitRateIndex) << 12) |
         (uint32_t(sampleRateIndex) << 10) | (uint32_t(padding) << 9) | (uint32_t(mode) << 6) |
         (uint32_t(extension) << 4);
}

// A frame of the given length: the header, then zeros (a silent Layer III
// frame, or a Layer I/II frame with no allocation).
inline std::vector<uint8_t> silentFrame(uint32_t header, size_t bytes) {
  BitWriter w;
  w.put(header, 32);
  return w.finish(bytes);
}

inline std::vector<uint8_t> id3Tag(uint32_t totalBytes) {
  uint32_t size = totalBytes - 10;
  std::vector<uint8_t> tag = {'I', 'D', '3', 3, 0, 0, uint8_t((size >> 21) & 0x7F), uint8_t((size >> 14) & 0x7F),
                              uint8_t((size >> 7) & 0x7F), uint8_t(size & 0x7F)};
  tag.resize(totalBytes, 0);
  return tag;
}

// A 417-byte 128 kbit/s 44.1 kHz stereo frame carrying a Xing header.
inline std::vector<uint8_t> xingFrame(uint32_t flags, uint32_t frames, const std::vector<uint8_t>& table = {}) {
  std::vector<uint8_t> f = silentFrame(mpeg1Header(3, 9, 0, 0), 417);
  size_t p = 36;
  for (char c : std::string("Xing")) f[p++] = uint8_t(c);
  auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) f[p++] = uint8_t(v >> s);
  };
  be32(flags);
  if (flags & 1) be32(frames);
  if (flags & 2) be32(123456);
  if (flags & 4)
    for (uint8_t v : table) f[p++] = v;
  return f;
}

}  // namespace brambix::mpeg::test
