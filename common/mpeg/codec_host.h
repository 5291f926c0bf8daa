// What the MPEG audio codec needs from the decoder around it: reading and
// seeking the input, its size and position, and the stream's properties.
// The decoder object's codec module adapts its callbacks to this.
#pragma once
#include <cstddef>
#include <cstdint>

namespace brambix::mpeg {

constexpr int kEndOfInput = -514;

class CodecHost {
 public:
  virtual ~CodecHost() = default;
  // Delivers exactly `size` bytes and returns 0; kEndOfInput when the input
  // has fewer left (nothing is delivered then); another negative read error.
  virtual int read(uint8_t* buffer, size_t size) = 0;
  virtual int seek(uint32_t offset) = 0;
  virtual uint32_t inputSize() const = 0;
  virtual uint32_t inputPosition() const = 0;
  virtual void setIntegerProperty(const char* name, int value) = 0;
};

}  // namespace brambix::mpeg
