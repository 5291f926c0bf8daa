// "Output To File": writes decoded samples to a raw PCM file, a WAV file or the
// standard output. A WAV file gets its 44-byte header at the first write and
// again, with the totals, at close when the stream can be positioned.
#include <array>
#include <cerrno>
#include <cstdio>
#include <new>
#include <string>

#include "common/decoder/audio_decoder.h"
#include "common/decoder/file_modules.h"
#include "common/decoder/file_module_common.h"
#include "common/decoder/module_query.h"
#include "platform/audio/wav.h"

namespace brambix::decoder {
namespace {

constexpr std::string_view kStandardStream = "-";

enum class OutputFormatKind { kRaw = 0, kWav = 1, kAiff = 2, kSun = 3 };

// AIFF and Sun files are recognised by their prefix but receive raw bytes.
struct NamePrefix {
  std::string_view prefix;
  OutputFormatKind format;
};
constexpr std::array<NamePrefix, 4> kPrefixes = {{
    {"raw:", OutputFormatKind::kRaw},
    {"wav:", OutputFormatKind::kWav},
    {"aiff:", OutputFormatKind::kAiff},
    {"sun:", OutputFormatKind::kSun},
}};

constexpr std::array<ModuleQueryEntry, 3> kEntries = {{
    {"*, or raw:*", "file name (raw PCM format)", 1},
    {"wav:*", "file name (WAV format)", 1},
    {"-", "standard output", 0},
}};
constexpr ModuleDescription kDescription{"Output To File", "Version 1.2", kEntries};

constexpr int kOpenSampleRate = 44100;
constexpr int kOpenChannels = 2;
constexpr std::uint16_t kBitsPerSample = 16;  // the header always describes 16-bit samples

struct FileOutput {
  std::string name;
  int module_id = 0;
  AudioDecoder* decoder = nullptr;
  std::FILE* stream = nullptr;
  bool standard_output = false;
  std::uint32_t data_bytes = 0;
  int sample_rate = kOpenSampleRate;
  int channels = kOpenChannels;
  OutputFormatKind format = OutputFormatKind::kRaw;
  bool header_written = false;
};

FileOutput& Of(ModuleInstance instance) { return *static_cast<FileOutput*>(instance); }

// Header write errors are not reported: the samples that follow decide the result.
void WriteWavHeader(FileOutput& out) {
  const platform::WavPcmFormat format = platform::make_pcm_format(
      static_cast<std::uint32_t>(out.sample_rate), kBitsPerSample, static_cast<std::uint16_t>(out.channels));
  const auto header = platform::make_wav_header(format, out.data_bytes);
  std::fwrite(header.data(), 1, header.size(), out.stream);
}

// The format and the file name a name gives.
std::string_view SplitName(std::string_view name, OutputFormatKind& format) {
  for (const NamePrefix& p : kPrefixes) {
    if (name.starts_with(p.prefix)) {
      format = p.format;
      return name.substr(p.prefix.size());
    }
  }
  format = OutputFormatKind::kRaw;
  return name;
}

int Probe(std::string_view) { return kOk; }

int Query(ModuleInfo& info, int flags) { return AnswerModuleQuery(kDescription, info, flags); }

int Create(ModuleInstance& instance, std::string_view name, const ModuleNode& node, AudioDecoder& decoder) {
  return CreateNamedInstance<FileOutput>(instance, name, node, decoder, "null params or null/empty output name");
}

int Close(ModuleInstance instance);

int Destroy(ModuleInstance instance) {
  FileOutput* out = &Of(instance);
  if (out->stream != nullptr) Close(instance);
  delete out;
  return kOk;
}

int Open(ModuleInstance instance) {
  FileOutput& out = Of(instance);
  out.data_bytes = 0;
  out.header_written = false;
  out.sample_rate = kOpenSampleRate;
  out.channels = kOpenChannels;
  const std::string file(SplitName(out.name, out.format));
  if (file == kStandardStream) {
    out.stream = stdout;
    out.standard_output = true;
    return kOk;
  }
  out.standard_output = false;
  out.stream = std::fopen(file.c_str(), "wb");
  if (out.stream == nullptr)
    return ReportFileOpenError(*out.decoder, out.module_id, kReportCannotOpenOutput, errno, false);
  return kOk;
}

int Close(ModuleInstance instance) {
  FileOutput& out = Of(instance);
  if (out.stream == nullptr) return kOk;
  if (out.format == OutputFormatKind::kWav && std::fseek(out.stream, 0, SEEK_SET) == 0) WriteWavHeader(out);
  // The standard output belongs to the process: flushed, never closed.
  if (out.standard_output)
    std::fflush(out.stream);
  else
    std::fclose(out.stream);
  out.stream = nullptr;
  return kOk;
}

int Write(ModuleInstance instance, const void* buffer, std::uint32_t bytes, int /*bytes_per_sample*/,
          int channels, int sample_rate) {
  FileOutput& out = Of(instance);
  if (out.stream == nullptr || (buffer == nullptr && bytes != 0)) return kFailure;
  if (!out.header_written) {
    out.sample_rate = sample_rate;
    out.channels = channels;
    if (out.format == OutputFormatKind::kWav) WriteWavHeader(out);
    out.header_written = true;
  }
  if (bytes != 0 && std::fwrite(buffer, 1, bytes, out.stream) != bytes) return kFailure;
  out.data_bytes += bytes;
  return kOk;
}

}  // namespace

int GetFileOutputModule(OutputModuleTable& table) {
  // No get buffer, set format, control, delay, capabilities or message: the
  // output chain's terminal answers for them.
  table = OutputModuleTable{.version = kModuleTableVersion, .probe = Probe, .query = Query, .create = Create,
                            .destroy = Destroy, .open = Open, .close = Close, .write = Write};
  return kOk;
}

}  // namespace brambix::decoder
