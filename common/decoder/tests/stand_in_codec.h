// A stand-in codec for the decoder's tests, and helpers to write its streams.
//
// A stand-in frame is a 10-byte header ("SC", channels, 0, samples per channel as
// 16 bits, sample rate as 32 bits, all little-endian) followed by the frame's
// signed 16-bit samples. A frame without "SC" is damaged (-700). The codec counts
// the calls the decoder makes, so tests can see the decoder's side of the contract.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/decoder/audio_decoder.h"
#include "common/decoder/file_modules.h"
#include "common/decoder/property_list.h"

namespace brambix::decoder::testing {

// Provides a small codec that the decoder can drive like a real one, together with the frames,
// files and error log its tests need. StandInCodecTable hands the functions to the decoder, which
// calls StandInCreate to get an instance; decoding and stream info then pull their bytes back
// through the decoder's callbacks. Nearly all the callbacks count their calls in one shared
// StandInCalls object, which a test has to reset or compare by difference. StandInFrame writes
// exactly the layout that StandInDecode reads, so the two must change together.
inline constexpr int kStandInBufferBytes = 4608;
inline constexpr std::size_t kStandInHeaderBytes = 10;

// These counts belong to the process and not to an instance, so they survive a deleted decoder and
// run on from one test to the next until StandInCounts() = {} clears them.
struct StandInCalls {
  int created = 0;
  int destroyed = 0;
  int input_opened = 0;
  int input_closed = 0;
  int input_seeked = 0;
  std::uint32_t last_seek = 0;
  int resets = 0;
  int stream_infos = 0;
  int set_configs = 0;
  int last_config_flags = 0;
  CodecConfig last_config;
};

inline StandInCalls& StandInCounts() {
  // A static inside an inline function is a single object for the whole program, however many
  // source files include this header.
  static StandInCalls calls;
  return calls;
}

// The decode calls receive only the instance, so it has to remember the decoder whose callbacks
// supply the input. The decoder is not owned.
struct StandInCodec {
  AudioDecoder* decoder = nullptr;
};

inline std::vector<std::uint8_t> StandInFrame(int channels, std::uint16_t samples_per_channel, std::uint32_t rate,
                                              std::int16_t first_sample) {
  std::vector<std::uint8_t> frame = {'S', 'C', static_cast<std::uint8_t>(channels), 0,
                                     static_cast<std::uint8_t>(samples_per_channel),
                                     static_cast<std::uint8_t>(samples_per_channel >> 8)};
  // Lowest byte first: 22050 is 0x5622 and becomes 22 56 00 00.
  for (int i = 0; i < 4; ++i) frame.push_back(static_cast<std::uint8_t>(rate >> (8 * i)));
  // One running value goes through all channels, so neighbouring channels differ: two channels
  // from -100 give left -100, right -99, left -98. Two channels of 576 samples make 10 + 2304 =
  // 2314 bytes.
  for (int i = 0; i < samples_per_channel * channels; ++i) {
    // Going through an unsigned type gives the two's complement bytes: -100 is 0xFF9C, written as
    // 9C FF.
    const auto sample = static_cast<std::uint16_t>(first_sample + i);
    frame.push_back(static_cast<std::uint8_t>(sample));
    frame.push_back(static_cast<std::uint8_t>(sample >> 8));
  }
  return frame;
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  // Truncating matters because paths are used again: a longer file from an earlier test would
  // otherwise keep its tail.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream buffer iterators take every byte as it is, white space included. A file that can't be
  // opened gives an empty vector, which the size checks in the tests then catch.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Accepts whatever it is offered, so a test may name its file freely.
inline int StandInProbe(std::string_view, std::string_view) { return kOk; }

inline int StandInQuery(ModuleInfo& info, int flags) {
  // Name and description are answered alone; buffer size and capabilities may be asked for
  // together.
  if (flags & kQueryNameAndDescription) {
    info.name = "Stand-in Codec";
    info.description = "for tests";
    return kOk;
  }
  if (flags & kQueryOutputBufferSize) info.output_buffer_size = kStandInBufferBytes;
  if (flags & kQueryCapabilities) info.flags_word = 3;
  return kOk;
}

inline int StandInCreate(ModuleInstance& instance, std::string_view, std::string_view, const ModuleNode&,
                         AudioDecoder& decoder) {
  ++StandInCounts().created;
  // The instance is on the heap and stays alive until the decoder hands it to StandInDestroy,
  // which casts it back to this type to delete it.
  instance = new StandInCodec{&decoder};
  return kOk;
}

inline int StandInDestroy(ModuleInstance instance) {
  ++StandInCounts().destroyed;
  delete static_cast<StandInCodec*>(instance);
  return kOk;
}

inline int StandInDecode(ModuleInstance instance, DecodedBlock& block, StreamStatus& status) {
  AudioDecoder& d = *static_cast<StandInCodec*>(instance)->decoder;
  const DecoderCallbacks& io = DecoderGetCallbacks(d);
  std::uint8_t header[kStandInHeaderBytes];
  // A read that fails hands its own code back unchanged, which is how the end of the input reaches
  // the caller of the decoder.
  if (int r = io.read(d, header, sizeof header); r != kOk) return r;
  if (header[0] != 'S' || header[1] != 'C') return kDamagedFrame;
  const int channels = header[2];
  const std::uint32_t samples = header[4] | (header[5] << 8);
  // The top byte is widened before the shift, because a value from 0x80 up moved 24 places does
  // not fit an int.
  const std::uint32_t rate = header[6] | (header[7] << 8) | (header[8] << 16) | (std::uint32_t{header[9]} << 24);
  const std::uint32_t bytes = samples * static_cast<std::uint32_t>(channels) * 2;
  // Checked before the samples are read, since the block has room only for the size given in
  // StandInQuery: 4608 bytes, or 1152 samples for each of two channels. The product can't
  // overflow, as 65535 x 255 x 2 is about 33 million. Zero channels would give 0 bytes and pass
  // the size test, hence the separate check.
  if (bytes > static_cast<std::uint32_t>(kStandInBufferBytes) || channels < 1 || channels > 2) return kDamagedFrame;
  if (int r = io.read(d, block.samples, bytes); r != kOk) return r;
  block.samples_per_channel = samples;
  block.channels = channels;
  block.sample_rate = static_cast<int>(rate);
  // Frames that repeat the known rate raise no flag; or-ing leaves flags that were set earlier in
  // place.
  if (status.sample_rate != static_cast<int>(rate)) {
    status.sample_rate = static_cast<int>(rate);
    status.change_flags |= kStatusParametersChanged;
  }
  return kOk;
}

// Every frame of a stream is taken to be like the first.
inline int StandInStreamInfo(ModuleInstance instance, StreamStatus& status) {
  ++StandInCounts().stream_infos;
  AudioDecoder& d = *static_cast<StandInCodec*>(instance)->decoder;
  const DecoderCallbacks& io = DecoderGetCallbacks(d);
  std::uint8_t header[kStandInHeaderBytes];
  if (int r = io.read(d, header, sizeof header); r != kOk) return r;
  // Goes back to the start, because the header just read belongs to the first frame and decoding
  // needs it again.
  io.seek(d, 0);
  const std::uint32_t samples = header[4] | (header[5] << 8);
  const std::uint32_t rate = header[6] | (header[7] << 8) | (header[8] << 16);
  const std::uint32_t frame_bytes = kStandInHeaderBytes + samples * header[2] * 2u;
  // A rate of 0 would divide by zero in the duration.
  if (rate == 0 || frame_bytes == 0) return kFailure;
  // Milliseconds from whole frames: 115828 / 2314 is 50, the division dropping a tag at the end,
  // and 1000 x 576 x 50 / 22050 gives 1306. The 64-bit constant is needed because the product
  // would pass 32 bits at 7457 such frames, a little over three minutes.
  status.duration = static_cast<std::uint32_t>(1000ull * samples * (d.input.size / frame_bytes) / rate);
  status.mime_type = "audio/x-stand-in";
  status.change_flags |= kStatusMimeTypeChanged | kStatusParametersChanged;
  io.set_integer(d, "stand-in/channels", header[2]);
  return kOk;
}

inline int StandInInputOpened(ModuleInstance, std::string_view, std::string_view) {
  ++StandInCounts().input_opened;
  return kOk;
}
inline int StandInInputClosed(ModuleInstance) {
  ++StandInCounts().input_closed;
  return kOk;
}
inline int StandInInputSeeked(ModuleInstance, std::uint32_t offset) {
  ++StandInCounts().input_seeked;
  StandInCounts().last_seek = offset;
  return kOk;
}
inline int StandInReset(ModuleInstance) {
  ++StandInCounts().resets;
  return kOk;
}
inline int StandInSetConfig(ModuleInstance, const CodecConfig& config, int flags) {
  ++StandInCounts().set_configs;
  // Copied, so a test can look at it after the decoder's call has ended.
  StandInCounts().last_config = config;
  StandInCounts().last_config_flags = flags;
  return kOk;
}

inline CodecModuleTable StandInCodecTable() {
  // The version and any entry not set here keep their defaults. The table is returned by value, so
  // a test can spoil its own copy.
  CodecModuleTable t;
  t.probe = StandInProbe;
  t.query = StandInQuery;
  t.create = StandInCreate;
  t.destroy = StandInDestroy;
  t.decode = StandInDecode;
  t.stream_info = StandInStreamInfo;
  t.input_opened = StandInInputOpened;
  t.input_closed = StandInInputClosed;
  t.input_seeked = StandInInputSeeked;
  t.reset = StandInReset;
  t.set_config = StandInSetConfig;
  return t;
}

// Collects the decoder's error reports.
struct ReportLog {
  // The three vectors grow together: the same index in each belongs to the same report.
  std::vector<std::string> details;
  std::vector<std::string> categories;
  std::vector<int> module_ids;
  void Attach(AudioDecoder& d) {
    // Captures this log's address, so the log must neither move nor die while the decoder can
    // still report. The texts arrive as views and are stored as strings.
    d.error_callback = [this](int, int module_id, int, std::string_view category, std::string_view detail) {
      module_ids.push_back(module_id);
      categories.emplace_back(category);
      details.emplace_back(detail);
    };
  }
};

// Registers the file input and the file output, each with id 0.
inline void RegisterFileModules(AudioDecoder* decoder) {
  InputModuleTable input;
  GetFileInputModule(input);
  OutputModuleTable output;
  GetFileOutputModule(output);
  // The id is 0 only if no input module is registered yet; after an earlier one, the file input
  // gets the next id, as in WholeDecodeTest. The local tables may go, since the decoder keeps
  // copies.
  DecoderAddInputModule(decoder, input);
  DecoderAddOutputModule(decoder, output);
}

// A file in the test's private home (the working folder of every test).
inline std::string TestPath(const std::string& name) { return "decoder_" + name; }

}  // namespace brambix::decoder::testing
