// What input and output modules of the audio decoder are.
//
// Like codecs (codec_module.h), they are tables of entry points that the decoder
// copies at registration. Required entries: create, destroy, open, close and read
// (input) or write (output); the others may stay nullptr, and the chains' terminal
// nodes answer for them (filter_chain.h).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/decoder/codec_module.h"

namespace brambix::decoder {

// Capability bit of inputs: the input can seek.
inline constexpr int kInputCanSeek = 1;

// Output capabilities after DecoderNew and of an output without that entry.
inline constexpr int kOutputDefaultCapabilities = 0x7FBFFFFF;
// Output capability bit: the chain can tell its delay.
inline constexpr int kOutputHasDelay = 0x400000;

// The 12-entry input module table.
struct InputModuleTable {
  std::uint32_t version = kModuleTableVersion;
  int (*probe)(std::string_view name) = nullptr;  // 0 when the module accepts the name
  int (*query)(ModuleInfo& info, int flags) = nullptr;
  int (*create)(ModuleInstance& instance, std::string_view name, const ModuleNode& node,
                AudioDecoder& decoder) = nullptr;
  int (*destroy)(ModuleInstance instance) = nullptr;
  int (*open)(ModuleInstance instance) = nullptr;
  int (*close)(ModuleInstance instance) = nullptr;
  // Bytes delivered, 0 at the end, or a negative code.
  int (*read)(ModuleInstance instance, void* buffer, std::uint32_t size) = nullptr;
  int (*seek)(ModuleInstance instance, std::uint32_t offset) = nullptr;  // 0 or -1
  int (*capabilities)(ModuleInstance instance) = nullptr;
  std::uint32_t (*size)(ModuleInstance instance) = nullptr;  // bytes, 0 when unknown
  int (*message)(ModuleInstance instance, int a, int b, int c) = nullptr;
};

// The record of set format.
struct OutputFormat {
  int bytes_per_sample = 0;
  int sample_rate = 0;
  int channels = 0;
};

// The control block of output control: seven 32-bit words.
using OutputControlBlock = std::array<std::int32_t, 7>;

// The 14-entry output module table.
struct OutputModuleTable {
  std::uint32_t version = kModuleTableVersion;
  int (*probe)(std::string_view name) = nullptr;
  int (*query)(ModuleInfo& info, int flags) = nullptr;
  int (*create)(ModuleInstance& instance, std::string_view name, const ModuleNode& node,
                AudioDecoder& decoder) = nullptr;
  int (*destroy)(ModuleInstance instance) = nullptr;
  int (*open)(ModuleInstance instance) = nullptr;
  int (*close)(ModuleInstance instance) = nullptr;
  int (*write)(ModuleInstance instance, const void* buffer, std::uint32_t bytes, int bytes_per_sample,
               int channels, int sample_rate) = nullptr;  // 0 or -1
  void* (*get_buffer)(ModuleInstance instance, std::uint32_t size) = nullptr;
  int (*set_format)(ModuleInstance instance, const OutputFormat& format, int flags) = nullptr;
  int (*control)(ModuleInstance instance, OutputControlBlock& block, int flags) = nullptr;
  int (*delay)(ModuleInstance instance, int& value) = nullptr;  // 0 when a delay was given
  int (*capabilities)(ModuleInstance instance) = nullptr;
  int (*message)(ModuleInstance instance, int a, int b, int c) = nullptr;
};

}  // namespace brambix::decoder
