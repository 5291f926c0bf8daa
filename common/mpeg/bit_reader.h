// Reads bits most significant first from a byte buffer. The buffer must be
// followed by at least 8 readable bytes (the frame buffers keep zero padding),
// so peeking never needs a bounds test; reading past the end yields whatever
// padding holds and is detected through overrun().
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace brambix::mpeg {

class BitReader {
 public:
  BitReader() = default;
  BitReader(const uint8_t* data, size_t bytes) : data_(data), endBit_(bytes * 8) {}

  // Up to 25 bits without consuming them.
  uint32_t peek(unsigned count) const {
    if (count == 0) return 0;
    size_t byte = position_ >> 3;
    if (byte >= (endBit_ >> 3) + 4) return 0;  // far beyond the end: only padding
    uint32_t word;
    std::memcpy(&word, data_ + byte, 4);
    word = __builtin_bswap32(word);
    return (word << (position_ & 7)) >> (32 - count);
  }
  // The next bits at the top of a 64-bit word, at least 57 of them (zeros
  // beyond the end, as the padding holds), for decoders that take several
  // fields from one load and then skip what they used.
  uint64_t peekWord() const {
    size_t byte = position_ >> 3;
    if (byte > (endBit_ >> 3)) return 0;  // only padding from here on
    uint64_t word;
    std::memcpy(&word, data_ + byte, 8);
    return __builtin_bswap64(word) << (position_ & 7);
  }
  void skip(unsigned count) { position_ += count; }
  uint32_t read(unsigned count) {
    if (count > 24) {
      uint32_t high = read(count - 16);
      return (high << 16) | read(16);
    }
    uint32_t value = peek(count);
    position_ += count;
    return value;
  }
  bool bit() { return read(1) != 0; }

  size_t position() const { return position_; }
  void setPosition(size_t bit) { position_ = bit; }
  bool overrun() const { return position_ > endBit_; }
  size_t endBit() const { return endBit_; }

 private:
  const uint8_t* data_ = nullptr;
  size_t endBit_ = 0;
  size_t position_ = 0;
};

}  // namespace brambix::mpeg
