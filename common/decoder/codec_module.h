// What a codec module of the audio decoder is and what it is given.
//
// A codec module is a table of entry points (CodecModuleTable) that the decoder
// copies at registration (DecoderAddCodecModule, audio_decoder.h). The decoder
// creates one instance of the chosen codec, hands each decode a DecodedBlock to
// fill and the StreamStatus to keep, and offers the module its callbacks
// (DecoderCallbacks: the input's read and seek, the stream and environment
// properties). Entries a codec does not have stay nullptr; probe, query, create,
// destroy and decode are required. Every entry answers the codes of
// result_codes.h; no exception leaves an entry.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/decoder/result_codes.h"

namespace brambix::decoder {

struct AudioDecoder;
class PropertyList;
struct PropertyValue;
struct PropertyWatch;

// The first word of every module and filter table: the interface version 0x0404
// in bits 8 to 23. A table carrying another version there is refused (-106).
inline constexpr std::uint32_t kModuleInterfaceVersion = 0x0404;
inline constexpr std::uint32_t kModuleTableVersion = kModuleInterfaceVersion << 8;  // 0x40400

// A module's handle for one instance, made by its create entry.
using ModuleInstance = void*;

// The registered module as its instance sees it: the id goes into error reports.
struct ModuleNode {
  int id = 0;
};

// Query flags of ModuleInfo; they combine.
inline constexpr int kQueryNameAndDescription = 1;  // flags word set to 0, nothing further answered
inline constexpr int kQueryEntryCount = 2;          // count into index_or_count
inline constexpr int kQueryEntry = 4;               // entry index_or_count: name, description, flags word
inline constexpr int kQueryOutputBufferSize = 8;    // codecs: bytes a decode needs
inline constexpr int kQueryCapabilities = 16;       // codecs: capability bits into the flags word

// The query record. Before a module's query runs, the decoder clears the flags
// word, the name and the description.
struct ModuleInfo {
  int index_or_count = 0;
  int flags_word = 0;        // for an entry: 1 when its name is a pattern ("*")
  std::string name;          // at most 254 bytes
  std::string description;   // at most 254 bytes
  int output_buffer_size = 0;
};

// Channel option of CodecConfig.
inline constexpr int kChannelsStereo = 0;
inline constexpr int kChannelsLeftOnly = 1;
inline constexpr int kChannelsRightOnly = 2;
inline constexpr int kChannelsMixed = 3;

// Quality option of CodecConfig: the output sample rate.
inline constexpr int kQualityFullRate = 0;
inline constexpr int kQualityHalfRate = 1;
inline constexpr int kQualityQuarterRate = 2;

// Flags of set config and get config: which part of the configuration.
inline constexpr int kConfigChannels = 1;
inline constexpr int kConfigQuality = 2;
inline constexpr int kConfigEqualizer = 4;
inline constexpr int kConfigAll = 7;

inline constexpr int kEqualizerBytes = 64;  // 32 bands of the first channel, then 32 of the second

struct CodecConfig {
  int channel_option = kChannelsStereo;
  int quality_option = kQualityFullRate;
  // kEqualizerBytes signed band values owned by the decoder, or nullptr for none.
  // For get config, the table the gains are written back into.
  std::int8_t* equalizer = nullptr;
};

// DecodedBlock change flags, set by the decoder after each decode.
inline constexpr int kBlockBytesPerSampleChanged = 1;
inline constexpr int kBlockChannelsChanged = 2;
inline constexpr int kBlockFormatChanged = 4;  // channel count or sample rate

// One decoded frame: signed 16-bit little-endian samples, interleaved for two
// channels. The decoder sets samples (a buffer of the codec's output buffer size)
// and bytes_per_sample; the codec sets samples_per_channel, channels and
// sample_rate.
struct DecodedBlock {
  int change_flags = 0;
  std::int16_t* samples = nullptr;
  std::uint32_t samples_per_channel = 0;
  int bytes_per_sample = 0;  // 2 once decoded: signed 16-bit samples
  int channels = 0;
  int sample_rate = 0;
  int output_delay = 0;  // set by DecoderPlayFrame only
};

// StreamStatus change flags, cleared by the decoder before each decode.
inline constexpr int kStatusPropertiesChanged = 1;
inline constexpr int kStatusParametersChanged = 2;  // duration, sample rate, bit rate or channels
inline constexpr int kStatusMimeTypeChanged = 4;

struct PlayTime {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

struct StreamStatus {
  float position = 0.0f;        // 0 to 1
  int change_flags = 0;
  std::uint32_t duration = 0;   // milliseconds, 0 while none is known
  int sample_rate = 0;          // Hz
  int bit_rate = 0;             // kbit/s
  int channels = 0;             // 1 or 2
  std::string mime_type;        // kept by the codec
  PropertyList* properties = nullptr;  // the stream list
  PlayTime play_time;
};

// The codec module table: 16 entries in this order.
struct CodecModuleTable {
  std::uint32_t version = kModuleTableVersion;
  // 0 when the codec accepts the stream of this MIME type and name.
  int (*probe)(std::string_view mime_type, std::string_view name) = nullptr;
  int (*query)(ModuleInfo& info, int flags) = nullptr;
  int (*create)(ModuleInstance& instance, std::string_view mime_type, std::string_view name,
                const ModuleNode& node, AudioDecoder& decoder) = nullptr;
  int (*destroy)(ModuleInstance instance) = nullptr;
  // Decodes the next frame into block.samples; 0, -514 at the end, -700 for a damaged frame.
  int (*decode)(ModuleInstance instance, DecodedBlock& block, StreamStatus& status) = nullptr;
  // Prepares the stream before the first decode (inputs that can seek only).
  int (*stream_info)(ModuleInstance instance, StreamStatus& status) = nullptr;
  double (*offset_to_ratio)(ModuleInstance instance, std::uint32_t byte_offset) = nullptr;
  double (*ratio_to_ratio)(ModuleInstance instance, double ratio) = nullptr;
  int (*input_opened)(ModuleInstance instance, std::string_view mime_type, std::string_view name) = nullptr;
  int (*input_closed)(ModuleInstance instance) = nullptr;
  int (*input_seeked)(ModuleInstance instance, std::uint32_t byte_offset) = nullptr;
  int (*reset)(ModuleInstance instance) = nullptr;
  int (*set_config)(ModuleInstance instance, const CodecConfig& config, int flags) = nullptr;
  int (*get_config)(ModuleInstance instance, CodecConfig& config, int flags) = nullptr;
  void* unused = nullptr;  // the last entry, which no one calls
};

// Told of a watched environment property: (user data, property name, its value or
// nullptr when it is being removed).
using PropertyWatchCallback = std::function<void(int, std::string_view, const PropertyValue*)>;

// The decoder's callbacks that modules call, each with the decoder first.
struct DecoderCallbacks {
  // DecoderInputRead: 0 when all size bytes came, -514 at the end of input (a short
  // last piece included), or the input's error.
  int (*read)(AudioDecoder& decoder, void* buffer, std::uint32_t size) = nullptr;
  // DecoderInputSeekOffset: to offset bytes from the input's start (at most its size).
  int (*seek)(AudioDecoder& decoder, std::uint32_t offset) = nullptr;
  int (*reset_codec)(AudioDecoder& decoder) = nullptr;                              // DecoderResetCodec
  // The stream list; set and remove mark kStatusPropertiesChanged.
  int (*set_integer)(AudioDecoder& decoder, std::string_view name, std::int32_t value) = nullptr;
  int (*get_integer)(AudioDecoder& decoder, std::string_view name, std::int32_t& value) = nullptr;
  int (*set_string)(AudioDecoder& decoder, std::string_view name, std::string_view text) = nullptr;
  int (*get_string)(AudioDecoder& decoder, std::string_view name, std::string& text) = nullptr;
  int (*remove)(AudioDecoder& decoder, std::string_view name) = nullptr;
  // The environment list.
  int (*env_set_integer)(AudioDecoder& decoder, std::string_view name, std::int32_t value) = nullptr;
  int (*env_get_integer)(AudioDecoder& decoder, std::string_view name, std::int32_t& value) = nullptr;
  int (*env_set_string)(AudioDecoder& decoder, std::string_view name, std::string_view text) = nullptr;
  int (*env_get_string)(AudioDecoder& decoder, std::string_view name, std::string& text) = nullptr;
  int (*env_remove)(AudioDecoder& decoder, std::string_view name) = nullptr;
  int (*env_watch_add)(AudioDecoder& decoder, std::string_view name, int user_data,
                       PropertyWatchCallback callback, PropertyWatch*& handle) = nullptr;
  int (*env_watch_remove)(AudioDecoder& decoder, PropertyWatch* handle) = nullptr;
};

// The callbacks of a decoder, for modules that hold only the decoder.
const DecoderCallbacks& DecoderGetCallbacks(const AudioDecoder& decoder);

// Report categories of the error callback.
inline constexpr std::string_view kReportInternalError = "internal error";
inline constexpr std::string_view kReportCannotOpenInput = "cannot open input file";
inline constexpr std::string_view kReportCannotOpenOutput = "cannot open output file";

// Reports through the decoder's error callback (nothing happens without one).
void DecoderReportError(AudioDecoder& decoder, int module_id, std::string_view category,
                        std::string_view detail);

}  // namespace brambix::decoder
