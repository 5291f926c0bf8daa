// Tools that tests and the benchmark share: generated test signals written
// as WAV, the `lame` and `twolame` command lines (run by argument list), and libmpg123 as
// the reference decoder. Used only by tests and benchmarks.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace brambix::mpeg::test {

// A deterministic signal: a few tones with a slow sweep and some noise; with
// `transients`, sharp bursts four times a second (the encoder answers them with
// short blocks).
std::vector<int16_t> makeSignal(int sampleRate, int channels, double seconds, bool transients = false);
bool writeWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate, int channels);

// Runs a program with arguments (no shell), output discarded; its exit code, or -1.
int runProgram(const std::vector<std::string>& arguments);
bool lameAvailable();
// lame <options> in out; true on success.
bool encodeWithLame(const std::filesystem::path& wav, const std::filesystem::path& mp3,
                    const std::vector<std::string>& options);
// The twolame command line (Layer II); the WAV's own rate is kept.
bool twolameAvailable();
bool encodeWithTwolame(const std::filesystem::path& wav, const std::filesystem::path& mp2,
                       const std::vector<std::string>& options);

struct ReferenceDecode {
  std::vector<int16_t> samples;  // interleaved
  int channels = 0;
  long sampleRate = 0;
  bool ok = false;
};
// libmpg123 without gapless trimming, so every audio frame is decoded as our
// decoder does (a Xing or Info frame is a header, not audio, to both).
ReferenceDecode decodeWithMpg123(const std::filesystem::path& path);

// The same decode without keeping the output (for timing); the samples delivered.
int64_t decodeOnlyWithMpg123(const std::filesystem::path& path);

// A fresh temporary folder.
std::filesystem::path makeTempDir(const std::string& prefix);

}  // namespace brambix::mpeg::test
