// The private part of AudioDecoder, shared by the decoder's own source files
// (audio_decoder.cpp, filter_chain.cpp, decoder_output.cpp). Modules never see it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "common/decoder/audio_decoder.h"
#include "common/decoder/decoder_time.h"
#include "common/decoder/filter_chain.h"
#include "common/decoder/property_list.h"

namespace brambix::decoder {

template <class Table>
using Registry = std::vector<std::unique_ptr<RegisteredModule<Table>>>;  // newest first

struct DecoderInternals {
  std::vector<std::int16_t> own_buffer;
  CodecConfig config;
  std::unique_ptr<std::array<std::int8_t, kEqualizerBytes>> equalizer;
  InputFilterNode* input_head = nullptr;  // the terminal when no filter is inserted
  InputFilterNode input_terminal;
  OutputFilterNode* output_head = nullptr;
  OutputFilterNode output_terminal;
  Registry<InputModuleTable> input_modules;
  Registry<OutputModuleTable> output_modules;
  Registry<CodecModuleTable> codec_modules;
  PropertyList* stream_list = nullptr;
  PropertyList* environment = nullptr;
  DecoderClock clock;
};

// The callbacks every decoder hands its modules (decoder_callbacks.cpp).
extern const DecoderCallbacks kDecoderCallbacks;

// The state check of input and output: -103 with its report, or 0.
int CheckInputState(AudioDecoder& decoder, bool expect_open);
int CheckOutputState(AudioDecoder& decoder, bool expect_open);

// The decoder's own sample buffer, grown to at least bytes; nullptr when memory ran out.
std::int16_t* DecoderOwnBuffer(AudioDecoder& decoder, std::uint32_t bytes);

// Sets up both terminal nodes and makes them the heads.
void InitFilterChains(AudioDecoder& decoder);
// Deletes every filter of both chains (each filter's destroy first).
void DeleteAllFilters(AudioDecoder& decoder);

// Finds a module by id in a registry; nullptr when none has it.
template <class Table>
RegisteredModule<Table>* FindModule(Registry<Table>& registry, int id) {
  for (auto& node : registry)
    if (node->id == id) return node.get();
  return nullptr;
}

// Newest module whose probe accepts the name; modules without a probe are skipped.
template <class Table>
RegisteredModule<Table>* ProbeModule(Registry<Table>& registry, std::string_view name) {
  for (auto& node : registry)
    if (node->table.probe != nullptr && node->table.probe(name) == 0) return node.get();
  return nullptr;
}

// A registered module's query, or the defaults for a module without one.
int QueryModule(int (*query)(ModuleInfo&, int), ModuleInfo& info, int flags);

// Makes the input or output instance of the module chosen by name (id -1) or id
// (DecoderInputNew, DecoderOutputNew). An instance of the same module for an equal
// name stays in place; otherwise remove_current deletes the current one first.
template <class State, class Table>
int NewInstance(AudioDecoder& decoder, State& state, Registry<Table>& registry, std::string_view name,
                int id, int none_by_name, int (*remove_current)(AudioDecoder*)) {
  RegisteredModule<Table>* module = id == -1 ? ProbeModule(registry, name) : FindModule(registry, id);
  if (module == nullptr) return id == -1 ? none_by_name : kNoModuleWithId;
  if (state.instance != nullptr && state.module == module && state.name == name) return kOk;
  std::string copy;
  try {
    copy.assign(name);  // name may live in state.name, which the removal frees
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
  remove_current(&decoder);
  state.open = 0;
  state.name = std::move(copy);
  state.module = module;
  state.capabilities = 0;
  ModuleInstance instance = nullptr;
  const int result = module->table.create(instance, state.name, *module, decoder);
  if (result != kOk) return result;
  state.instance = instance;
  return kOk;
}

// Deletes the input or output instance (DecoderInputDelete, DecoderOutputDelete):
// an open one is closed first with close_open.
template <class State>
int DeleteInstance(AudioDecoder& decoder, State& state, std::string_view null_module_detail,
                   int (*close_open)(AudioDecoder*)) {
  state.name.clear();
  if (state.instance == nullptr) return kOk;
  if (state.module == nullptr) {
    DecoderReportError(decoder, 0, kReportInternalError, null_module_detail);
    return kWrongState;
  }
  if (state.open) close_open(&decoder);
  state.module->table.destroy(state.instance);
  state.instance = nullptr;
  return kOk;
}

}  // namespace brambix::decoder
