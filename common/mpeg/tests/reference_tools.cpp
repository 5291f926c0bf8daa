// Shared tools of the tests and the benchmark (see reference_tools.h).
#include "common/mpeg/tests/reference_tools.h"

#include <fcntl.h>
#include <mpg123.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

// Generates test signals, runs the encoder programs and decodes files with libmpg123 for
// comparison or timing. A signal goes out as a 16-bit WAV, an encoder started through runProgram
// turns it into an MPEG file, and the decode functions read that file back. Both decode functions
// share openWithMpg123 and readAll and differ only in what they do with each piece of output.
// Failures come back as false, -1, zero or an empty result, not as exceptions thrown here.
extern char** environ;

namespace brambix::mpeg::test {

std::vector<int16_t> makeSignal(int sampleRate, int channels, double seconds, bool transients) {
  size_t frames = size_t(seconds * sampleRate);
  std::vector<int16_t> out(frames * size_t(channels));
  uint32_t noise = 12345;
  for (size_t i = 0; i < frames; ++i) {
    double t = double(i) / sampleRate;
    for (int ch = 0; ch < channels; ++ch) {
      // The sweep moves between 200 and 1700 Hz; channel 0 starts at 200 + 1500 * 0.5 = 950 Hz.
      // The ch term gives each channel its own phase.
      double sweep = 200.0 + 1500.0 * (0.5 + 0.5 * std::sin(0.3 * t + ch));
      double v = 0.35 * std::sin(2 * M_PI * (440.0 + 110.0 * ch) * t) +
                 0.2 * std::sin(2 * M_PI * sweep * t) +
                 0.1 * std::sin(2 * M_PI * 3100.0 * t) * std::sin(2 * M_PI * 0.7 * t);
      // The fixed seed and the 32-bit wraparound give the same noise on every run. It steps once
      // per channel sample, so the channels do not share values.
      noise = noise * 1664525u + 1013904223u;
      v += 0.03 * (double(noise >> 8) / double(1u << 24) - 0.5);
      if (transients) {
        double sinceBurst = std::fmod(t, 0.25);
        // Covers the first 4 ms of every quarter second, starting at time 0.
        if (sinceBurst < 0.004) v = 0.3 * v + 0.9 * (double(noise >> 8) / double(1u << 24) - 0.5) * 2.0;
      }
      // The factor 0.8 prevents overflow: even in a burst v stays within 0.3 * 0.665 + 0.9 =
      // 1.0995, which scales to about 0.88 of full range.
      out[i * size_t(channels) + size_t(ch)] = int16_t(std::lround(v * 32767.0 * 0.8));
    }
  }
  return out;
}

bool writeWav(const std::filesystem::path& path, const std::vector<int16_t>& samples, int sampleRate, int channels) {
  std::ofstream f(path, std::ios::binary);
  // Writes byte by byte, low byte first, because WAV is little-endian whatever the machine is.
  auto u32 = [&](uint32_t v) { f.put(char(v)).put(char(v >> 8)).put(char(v >> 16)).put(char(v >> 24)); };
  auto u16 = [&](uint16_t v) { f.put(char(v)).put(char(v >> 8)); };
  uint32_t dataBytes = uint32_t(samples.size() * 2);
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the fmt chunk and 8 for the
  // data chunk header make 36.
  f.write("RIFF", 4); u32(36 + dataBytes); f.write("WAVE", 4);
  f.write("fmt ", 4); u32(16); u16(1); u16(uint16_t(channels)); u32(uint32_t(sampleRate));
  u32(uint32_t(sampleRate * channels * 2)); u16(uint16_t(channels * 2)); u16(16);
  f.write("data", 4); u32(dataBytes);
  for (int16_t s : samples) u16(uint16_t(s));
  return bool(f);
}

int runProgram(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  // The pointers refer to the caller's strings, which must stay unchanged until the program has
  // been started.
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int r = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // A program that cannot be started ends here or shows up as a nonzero exit code, so
  // lameAvailable() is false either way.
  if (r != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) return -1;
  // A program ended by a signal has no exit code and counts as -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool lameAvailable() { return runProgram({"lame", "--version"}) == 0; }

bool encodeWithLame(const std::filesystem::path& wav, const std::filesystem::path& mp3,
                    const std::vector<std::string>& options) {
  std::vector<std::string> args{"lame", "--quiet"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(wav.string());
  args.push_back(mp3.string());
  // The existence test cannot tell a new file from an old one, so the fixtures delete the target
  // before they encode.
  return runProgram(args) == 0 && std::filesystem::exists(mp3);
}

// twolame has no option that exits with 0, so look for it on the PATH.
bool twolameAvailable() {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  for (size_t start = 0; start <= folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    if (!folder.empty() && access((folder + "/twolame").c_str(), X_OK) == 0) return true;
    // Steps over the colon. For the last folder end is the string's length, so start passes it and
    // the loop ends.
    start = end + 1;
  }
  return false;
}

bool encodeWithTwolame(const std::filesystem::path& wav, const std::filesystem::path& mp2,
                       const std::vector<std::string>& options) {
  std::vector<std::string> args{"twolame", "--quiet"};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(wav.string());
  args.push_back(mp2.string());
  return runProgram(args) == 0 && std::filesystem::exists(mp2);
}

namespace {

// An mpg123 handle set up to decode every audio frame as our decoder does
// (no gapless trimming; a Xing or Info frame is read as a header), or none.
mpg123_handle* openWithMpg123(const std::filesystem::path& path) {
#if MPG123_API_VERSION < 46
  mpg123_init();
#endif
  int error = 0;
  mpg123_handle* h = mpg123_new(nullptr, &error);
  if (!h) return nullptr;
  mpg123_param(h, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0.0);
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  // Clears the accepted formats, then allows only 16-bit output at the listed rates. readAll
  // relies on this when it treats the bytes as int16_t.
  mpg123_format_none(h);
  for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
    mpg123_format(h, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
  if (mpg123_open(h, path.c_str()) != MPG123_OK) {
    // The handle is freed here on failure, so callers close and delete only one that was opened.
    mpg123_delete(h);
    return nullptr;
  }
  return h;
}

// Reads to the end, handing each piece to `take`.
template <class Take>
bool readAll(mpg123_handle* h, long& rate, int& channels, Take take) {
  int encoding = 0;
  unsigned char buffer[16384];
  for (;;) {
    size_t done = 0;
    int r = mpg123_read(h, buffer, sizeof buffer, &done);
    if (r == MPG123_NEW_FORMAT) mpg123_getformat(h, &rate, &channels, &encoding);
    // Runs before the result is judged, so samples that arrive together with the end or a format
    // change are kept. done counts bytes, hence the halving.
    take(reinterpret_cast<const int16_t*>(buffer), done / 2);
    if (r == MPG123_DONE) return true;
    if (r != MPG123_OK && r != MPG123_NEW_FORMAT) return false;
  }
}

}  // namespace

ReferenceDecode decodeWithMpg123(const std::filesystem::path& path) {
  ReferenceDecode out;
  mpg123_handle* h = openWithMpg123(path);
  if (!h) return out;
  readAll(h, out.sampleRate, out.channels,
          [&](const int16_t* s, size_t n) { out.samples.insert(out.samples.end(), s, s + n); });
  out.ok = true;
  mpg123_close(h);
  mpg123_delete(h);
  return out;
}

int64_t decodeOnlyWithMpg123(const std::filesystem::path& path) {
  mpg123_handle* h = openWithMpg123(path);
  if (!h) return 0;
  long rate = 0;
  int channels = 0;
  int64_t samples = 0;
  // Counts samples over all channels: one second of 44100 Hz stereo adds 88200.
  readAll(h, rate, channels, [&](const int16_t*, size_t n) { samples += int64_t(n); });
  mpg123_close(h);
  mpg123_delete(h);
  return samples;
}

std::filesystem::path makeTempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  // mkdtemp replaces the X characters in place, so it needs a writable copy with a terminating
  // zero.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const char* made = mkdtemp(buffer.data());
  return made ? std::filesystem::path(made) : std::filesystem::path();
}

}  // namespace brambix::mpeg::test
