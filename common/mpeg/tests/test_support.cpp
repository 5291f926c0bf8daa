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

// All or nothing: a request for more bytes than are left copies nothing, leaves the position alone
// and returns kEndOfInput. With 10 bytes and the position at 8, a read of 4 fails, yet a read of 2
// still succeeds afterwards. Injected failures are used up first and leave the position alone too.
int MemoryHost::read(uint8_t* buffer, size_t size) {
  if (failNextReads > 0) {
    --failNextReads;
    return -1;
  }
  // The subtraction cannot wrap, because seek clamps the position to the size and reads advance it
  // only by what fits.
  if (size > bytes_.size() - position_) return kEndOfInput;
  std::memcpy(buffer, bytes_.data() + position_, size);
  position_ += uint32_t(size);
  return 0;
}

int MemoryHost::seek(uint32_t offset) {
  // An offset past the end lands on the end and still reports success; the next read of one byte
  // or more then gives kEndOfInput.
  position_ = std::min<uint32_t>(offset, uint32_t(bytes_.size()));
  return 0;
}

OpenedStream::OpenedStream(std::vector<uint8_t> bytes) : host(std::move(bytes)) {
  // The block points into this object's own buffer, so the buffer must not be resized while the
  // stream is in use.
  block.samples = buffer.data();
  codec.inputOpened();
  infoResult = codec.streamInfo(status);
}

std::vector<int16_t> OpenedStream::blockSamples() const {
  // The channel counts are multiplied out because the samples are interleaved: 1152 per channel in
  // stereo is 2304 values. The result is a copy, so it survives the next decode.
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
    // Any other non-zero result ends the loop, so the end of input and a read failure look alike
    // to the caller. Only the counts and samples gathered so far tell them apart.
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
  // A file that cannot be opened yields an empty vector, not an error.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<int16_t> readPcm(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes = readFile(path);
  // Halving drops an odd last byte, so 5 bytes give 2 samples.
  std::vector<int16_t> samples(bytes.size() / 2);
  // Low byte first: 34 12 becomes 0x1234, and FF FF becomes -1 through the cast.
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return samples;
}

Difference compare(const std::vector<int16_t>& a, const std::vector<int16_t>& b, size_t count) {
  Difference d;
  count = std::min(count, std::min(a.size(), b.size()));
  double sum = 0;
  for (size_t i = 0; i < count; ++i) {
    int diff = int(a[i]) - int(b[i]);
    // The square is taken in double because the largest difference, 65535, squared is beyond the
    // range of a 32-bit int.
    sum += double(diff) * diff;
    d.peak = std::max(d.peak, std::abs(diff));
  }
  d.compared = count;
  // With nothing compared the RMS is 0, which reads like a perfect match; check `compared` as
  // well.
  d.rms = count ? std::sqrt(sum / double(count)) : 0.0;
  return d;
}

Comparison compareWithReference(const std::vector<int16_t>& ours, const std::vector<int16_t>& reference,
                                const Alignment& alignment) {
  Comparison c;
  // This guard also keeps the subtraction for `body` below from wrapping, and leaves at least one
  // sample to compare.
  if (ours.size() <= alignment.leading + alignment.trailing) {
    c.error = "nothing decoded to compare: " + std::to_string(ours.size()) + " samples, reference " +
              std::to_string(reference.size());
    return c;
  }
  for (size_t i = 0; i < alignment.leading; ++i)
    if (ours[i] != 0) {
      c.error = "leading sample " + std::to_string(i) + " is not silent";
      return c;
    }
  const size_t body = ours.size() - alignment.leading - alignment.trailing;
  // Unlike the checks above, a length mismatch does not return: the difference is still measured
  // over the samples both hold. For a body of 4608, a reference of 5000 passes only when it may
  // run on, while one of 4000 fails either way.
  if (reference.size() < body || (reference.size() > body && !alignment.referenceRunsOn))
    c.error = "length differs from the reference's: " + std::to_string(body) + " samples to compare (of " +
              std::to_string(ours.size()) + " decoded), reference " + std::to_string(reference.size()) +
              (alignment.referenceRunsOn ? " (it may run on, never stop short)" : "");
  std::vector<int16_t> aligned(ours.begin() + long(alignment.leading), ours.begin() + long(alignment.leading + body));
  c.difference = compare(aligned, reference, body);
  return c;
}

// Layers I and II: the references run on past the streams' last frames.
// Layer III: some references stop one frame short of the stream's end (1152
// samples of a mono stream, 2304 of a stereo one); l3-sin1k0db opens with two
// frames whose main data lies before the stream's start, which we deliver as
// silence and its reference leaves out.
const std::vector<ComplianceStream> kComplianceStreams = {
    {"l1-fl1", {0, 0, true}},  {"l1-fl2", {0, 0, true}},  {"l1-fl3", {0, 0, true}},  {"l1-fl4", {0, 0, true}},
    {"l1-fl5", {0, 0, true}},  {"l1-fl6", {0, 0, true}},  {"l1-fl7", {0, 0, true}},  {"l1-fl8", {0, 0, true}},
    {"l2-fl10", {0, 0, true}}, {"l2-fl11", {0, 0, true}}, {"l2-fl12", {0, 0, true}}, {"l2-fl13", {0, 0, true}},
    {"l2-fl14", {0, 0, true}}, {"l2-fl15", {0, 0, true}}, {"l2-fl16", {0, 0, true}},
    {"l3-compl", {}},          {"l3-he_32khz", {0, 1152}}, {"l3-he_44khz", {0, 1152}}, {"l3-he_48khz", {0, 1152}},
    {"l3-he_mode", {}},        {"l3-hecommon", {0, 2304}}, {"l3-si", {0, 1152}},       {"l3-si_block", {0, 1152}},
    {"l3-si_huff", {0, 1152}}, {"l3-sin1k0db", {2 * 1152 * 2, 0}}, {"l3-test45", {}}, {"l3-test46", {}},
};

Alignment alignmentFor(const std::string& name) {
  for (const ComplianceStream& s : kComplianceStreams)
    if (name == s.name) return s.alignment;
  return {};
}

std::filesystem::path conformanceDir() {
  const char* candidates[] = {std::getenv("KALVO_CONFORMANCE_DIR"), "/work/shared/mpeg-conformance"};
  for (const char* candidate : candidates) {
    // An unset or empty variable, or one that names no directory, falls through to the fixed path.
    if (candidate && *candidate && std::filesystem::is_directory(candidate)) return candidate;
  }
  return {};
}

}  // namespace brambix::mpeg::test
