// Test helpers (see test_support.h).
#include "common/mpeg/tests/test_support.h"

#include "common/mpeg/layers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace brambix::mpeg::test {

int MemoryHost::read(uint8_t* buffer, size_t size) {
  if (failNextReads > 0) {
    --failNextReads;
    return -1;
  }
  if (size > bytes_.size() - position_) return kEndOfInput;
  std::memcpy(buffer, bytes_.data() + position_, size);
  position_ += uint32_t(size);
  return 0;
}

int MemoryHost::seek(uint32_t offset) {
  position_ = std::min<uint32_t>(offset, uint32_t(bytes_.size()));
  return 0;
}

OpenedStream::OpenedStream(std::vector<uint8_t> bytes) : host(std::move(bytes)) {
  block.samples = buffer.data();
  codec.inputOpened();
  infoResult = codec.streamInfo(status);
}

std::vector<int16_t> OpenedStream::blockSamples() const {
  return std::vector<int16_t>(buffer.begin(), buffer.begin() + long(block.samplesPerChannel) * block.channels);
}

Decoded drain(OpenedStream& stream) {
  Decoded d;
  for (;;) {
    int r = stream.decode();
    if (r == kDamagedFrame) {
      ++d.damaged;
      continue;
    }
    if (r != 0) break;
    ++d.frames;
    std::vector<int16_t> samples = stream.blockSamples();
    d.samples.insert(d.samples.end(), samples.begin(), samples.end());
    d.channels = stream.block.channels;
    d.sampleRate = stream.block.sampleRate;
  }
  return d;
}

Decoded decodeBytes(const std::vector<uint8_t>& bytes) {
  OpenedStream stream(bytes);
  return drain(stream);
}

std::vector<uint8_t> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<int16_t> readPcm(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes = readFile(path);
  std::vector<int16_t> samples(bytes.size() / 2);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return samples;
}

Difference compare(const std::vector<int16_t>& a, const std::vector<int16_t>& b, size_t count) {
  Difference d;
  count = std::min(count, std::min(a.size(), b.size()));
  double sum = 0;
  for (size_t i = 0; i < count; ++i) {
    int diff = int(a[i]) - int(b[i]);
    sum += double(diff) * diff;
    d.peak = std::max(d.peak, std::abs(diff));
  }
  d.compared = count;
  d.rms = count ? std::sqrt(sum / double(count)) : 0.0;
  return d;
}

std::filesystem::path conformanceDir() {
  const char* candidates[] = {std::getenv("KALVO_CONFORMANCE_DIR"), "/work/shared/mpeg-conformance"};
  for (const char* candidate : candidates) {
    if (candidate && *candidate && std::filesystem::is_directory(candidate)) return candidate;
  }
  return {};
}

}  // namespace brambix::mpeg::test
