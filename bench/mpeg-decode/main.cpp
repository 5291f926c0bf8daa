// Benchmark of the MPEG audio decoder. Without arguments: encodes a generated
// 10-minute 128 kbit/s stereo signal with lame into a temporary folder,
// decodes it with our decoder and with libmpg123 in the same run, and prints
// both times and their ratio. With a file and --reference FILE.pcm: decodes
// the file and prints rms=<value> peak=<value> against the raw reference
// (16-bit little-endian, interleaved), in 16-bit steps.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/mpeg/layers.h"
#include "common/mpeg/tests/reference_tools.h"
#include "common/mpeg/tests/test_support.h"

using namespace brambix::mpeg;
using namespace brambix::mpeg::test;

namespace {

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Decodes to the end without keeping the output; the samples delivered.
int64_t decodeOnly(const std::vector<uint8_t>& bytes) {
  OpenedStream stream(bytes);
  int64_t samples = 0;
  for (int r; (r = stream.decode()) == 0 || r == kDamagedFrame;)
    if (r == 0) samples += int64_t(stream.block.samplesPerChannel) * stream.block.channels;
  return samples;
}

int compareWithReference(const std::string& file, const std::string& referencePath, const std::string& outputPath) {
  std::vector<uint8_t> bytes = readFile(file);
  if (bytes.empty()) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return 1;
  }
  std::vector<int16_t> reference = readPcm(referencePath);
  Decoded decoded = decodeBytes(bytes);
  if (!outputPath.empty()) {
    std::ofstream out(outputPath, std::ios::binary);
    out.write(reinterpret_cast<const char*>(decoded.samples.data()), std::streamsize(decoded.samples.size() * 2));
  }
  Difference d = compare(decoded.samples, reference, decoded.samples.size());
  std::printf("rms=%.4f peak=%d\n", d.rms, d.peak);
  std::printf("frames=%d damaged=%d decoded=%zu reference=%zu compared=%zu\n", decoded.frames, decoded.damaged,
              decoded.samples.size(), reference.size(), d.compared);
  return 0;
}

int speed() {
  std::filesystem::path dir = makeTempDir("mpeg-bench-");
  std::filesystem::path wav = dir / "signal.wav", mp3 = dir / "signal.mp3";
  std::printf("encoding 10 minutes at 128 kbit/s with lame...\n");
  if (!writeWav(wav, makeSignal(44100, 2, 600.0), 44100, 2) ||
      !encodeWithLame(wav, mp3, {"-b", "128", "-m", "j"})) {
    std::fprintf(stderr, "lame failed\n");
    return 1;
  }
  std::vector<uint8_t> bytes = readFile(mp3);

  // Timed: decoding alone, each decoder into one reused buffer.
  auto start = std::chrono::steady_clock::now();
  int64_t oursSamples = decodeOnly(bytes);
  double oursSeconds = seconds(start);
  start = std::chrono::steady_clock::now();
  int64_t referenceSamples = decodeOnlyWithMpg123(mp3);
  double referenceSeconds = seconds(start);

  // Untimed: both outputs whole, for the difference.
  Decoded ours = decodeBytes(bytes);
  ReferenceDecode reference = decodeWithMpg123(mp3);
  Difference d = compare(ours.samples, reference.samples, ours.samples.size());
  std::printf("ours:      %.3f s (%lld samples)\n", oursSeconds, (long long)oursSamples);
  std::printf("libmpg123: %.3f s (%lld samples)\n", referenceSeconds, (long long)referenceSamples);
  std::printf("speed ratio (libmpg123 time / ours) = %.2fx\n", referenceSeconds / oursSeconds);
  std::printf("difference: rms=%.4f peak=%d\n", d.rms, d.peak);
  std::filesystem::remove_all(dir);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return speed();
  std::string file, reference, output;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--reference" && i + 1 < argc) reference = argv[++i];
    else if (a == "--output" && i + 1 < argc) output = argv[++i];
    else file = a;
  }
  if (file.empty() || reference.empty()) {
    std::fprintf(stderr, "usage: mpeg-decode [FILE --reference FILE.pcm [--output OUT.pcm]]\n");
    return 2;
  }
  return compareWithReference(file, reference, output);
}
