// Benchmark of the MPEG audio decoder. Without arguments: encodes two
// generated 10-minute signals with lame (44.1 kHz stereo at 128 kbit/s and
// 22.05 kHz mono at 32 kbit/s) into a temporary folder, decodes each with our
// decoder and with libmpg123 (its default decoder) in turn, five times,
// and prints the median times and their ratio (ours / libmpg123).
// With --time FILE: the same timing for one file.
// With a file and --reference FILE.pcm: decodes the file and compares it with
// the raw reference (16-bit little-endian, interleaved) in 16-bit steps, lined
// up as the tests line up the compliance streams; a length that differs from
// the reference's is reported and fails.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/mpeg/layers.h"
#include "common/mpeg/tests/reference_tools.h"
#include "common/mpeg/tests/test_support.h"

using namespace brambix::mpeg;
using namespace brambix::mpeg::test;

namespace {

constexpr int kRuns = 5;

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Decodes to the end without keeping the output; the samples delivered.
int64_t decodeOnly(const std::vector<uint8_t>& bytes) {
  OpenedStream stream(bytes);
  int64_t samples = 0;
  for (int r; (r = stream.decode()) == 0 || r == kDamagedFrame;)
    if (r == 0) samples += int64_t(stream.block.samplesPerChannel) * stream.block.channels;
  return samples;
}

int compareWithReferenceFile(const std::string& file, const std::string& referencePath, const std::string& outputPath) {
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
  Alignment alignment = alignmentFor(std::filesystem::path(file).stem().string());
  Comparison c = compareWithReference(decoded.samples, reference, alignment);
  std::printf("rms=%.4f peak=%d\n", c.difference.rms, c.difference.peak);
  std::printf("frames=%d damaged=%d decoded=%zu reference=%zu leading=%zu trailing=%zu compared=%zu\n",
              decoded.frames, decoded.damaged, decoded.samples.size(), reference.size(), alignment.leading,
              alignment.trailing, c.difference.compared);
  if (!c.error.empty()) {
    std::printf("FAIL: %s\n", c.error.c_str());
    return 1;
  }
  return 0;
}

struct BenchStream {
  const char* name;
  const char* file;
  int rate, channels;
  const char* bitRate;
  const char* mode;  // lame -m
};

// Times one stream: runs alternate between the two decoders; medians.
bool timeStream(const BenchStream& s, const std::filesystem::path& dir) {
  std::filesystem::path wav = dir / "signal.wav", mp3 = dir / s.file;
  std::printf("%s: encoding 10 minutes with lame...\n", s.name);
  std::fflush(stdout);
  if (!writeWav(wav, makeSignal(s.rate, s.channels, 600.0), s.rate, s.channels) ||
      !encodeWithLame(wav, mp3, {"-b", s.bitRate, "-m", s.mode, "--resample", std::to_string(s.rate / 1000.0)})) {
    std::fprintf(stderr, "lame failed\n");
    return false;
  }
  std::filesystem::remove(wav);
  std::vector<uint8_t> bytes = readFile(mp3);

  std::vector<double> ours, theirs;
  int64_t oursSamples = 0, theirSamples = 0;
  for (int run = 0; run < kRuns; ++run) {
    auto start = std::chrono::steady_clock::now();
    oursSamples = decodeOnly(bytes);
    ours.push_back(seconds(start));
    start = std::chrono::steady_clock::now();
    theirSamples = decodeOnlyWithMpg123(mp3);
    theirs.push_back(seconds(start));
  }

  // Untimed: both outputs whole, for the difference.
  Decoded decoded = decodeBytes(bytes);
  ReferenceDecode reference = decodeWithMpg123(mp3);
  Comparison c = compareWithReference(decoded.samples, reference.samples, {});
  double oursMedian = median(ours), theirMedian = median(theirs);
  std::printf("  ours:      %.3f s median of %d (%lld samples)\n", oursMedian, kRuns, (long long)oursSamples);
  std::printf("  libmpg123: %.3f s median of %d (%lld samples)\n", theirMedian, kRuns, (long long)theirSamples);
  std::printf("  ratio (our time / libmpg123's) = %.2f\n", oursMedian / theirMedian);
  std::printf("  difference: rms=%.4f peak=%d%s%s\n", c.difference.rms, c.difference.peak,
              c.error.empty() ? "" : "; FAIL: ", c.error.c_str());
  return c.error.empty() && oursSamples == theirSamples;
}

// Times one file with both decoders, as for the generated streams.
bool timeFile(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes = readFile(file);
  if (bytes.empty()) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return false;
  }
  std::vector<double> ours, theirs;
  for (int run = 0; run < kRuns; ++run) {
    auto start = std::chrono::steady_clock::now();
    decodeOnly(bytes);
    ours.push_back(seconds(start));
    start = std::chrono::steady_clock::now();
    decodeOnlyWithMpg123(file);
    theirs.push_back(seconds(start));
  }
  std::printf("%s: ours %.3f s, libmpg123 %.3f s, ratio %.2f\n", file.c_str(), median(ours), median(theirs),
              median(ours) / median(theirs));
  return true;
}

int speed() {
  const BenchStream streams[] = {
      {"44.1 kHz stereo 128 kbit/s", "stereo-128.mp3", 44100, 2, "128", "j"},
      {"22.05 kHz mono 32 kbit/s", "mono-32.mp3", 22050, 1, "32", "m"},
  };
  std::filesystem::path dir = makeTempDir("mpeg-bench-");
  bool ok = true;
  for (const BenchStream& s : streams) ok = timeStream(s, dir) && ok;
  std::filesystem::remove_all(dir);
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 1) return speed();
  std::string file, reference, output;
  bool time = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--time") time = true;
    else if (a == "--reference" && i + 1 < argc) reference = argv[++i];
    else if (a == "--output" && i + 1 < argc) output = argv[++i];
    else file = a;
  }
  if (time && !file.empty()) return timeFile(file) ? 0 : 1;
  if (file.empty() || reference.empty()) {
    std::fprintf(stderr, "usage: mpeg-decode [--time FILE | FILE --reference FILE.pcm [--output OUT.pcm]]\n");
    return 2;
  }
  return compareWithReferenceFile(file, reference, output);
}
