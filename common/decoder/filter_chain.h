// The decoder's input and output filter chains.
//
// Each chain is a doubly linked list that always ends in its built-in terminal
// node (id 0), which turns chain calls into calls of the current module instance.
// Every input call of the decoder enters the input chain at its head; with no
// filter the head is the terminal. A filter's pass-through entry gets its own
// node and reaches the rest of the chain through node.next; an entry a filter
// leaves empty is filled at insertion with one that forwards to the next node.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/decoder/io_modules.h"

namespace brambix::decoder {

// The query record of filters: flag 1 answers the name.
struct FilterInfo {
  int value = 0;
  std::string name;
};

struct InputFilterNode;
struct OutputFilterNode;

struct InputFilterTable {
  std::uint32_t version = kModuleTableVersion;
  int (*query)(FilterInfo& info, int flags) = nullptr;  // required
  int (*create)(ModuleInstance& instance, int id, AudioDecoder& decoder) = nullptr;
  int (*destroy)(ModuleInstance instance) = nullptr;
  int (*open)(InputFilterNode& node) = nullptr;
  int (*close)(InputFilterNode& node) = nullptr;
  int (*read)(InputFilterNode& node, void* buffer, std::uint32_t size) = nullptr;
  int (*seek)(InputFilterNode& node, std::uint32_t offset) = nullptr;
  int (*capabilities)(InputFilterNode& node) = nullptr;
  std::uint32_t (*size)(InputFilterNode& node) = nullptr;
  int (*message)(InputFilterNode& node, int a, int b, int c) = nullptr;
};

struct OutputFilterTable {
  std::uint32_t version = kModuleTableVersion;
  int (*query)(FilterInfo& info, int flags) = nullptr;  // required
  int (*create)(ModuleInstance& instance, int id, AudioDecoder& decoder) = nullptr;
  int (*destroy)(ModuleInstance instance) = nullptr;
  int (*open)(OutputFilterNode& node) = nullptr;
  int (*close)(OutputFilterNode& node) = nullptr;
  int (*write)(OutputFilterNode& node, const void* buffer, std::uint32_t bytes, int bytes_per_sample,
               int channels, int sample_rate) = nullptr;
  void* (*get_buffer)(OutputFilterNode& node, std::uint32_t size) = nullptr;
  int (*set_format)(OutputFilterNode& node, const OutputFormat& format, int flags) = nullptr;
  int (*control)(OutputFilterNode& node, OutputControlBlock& block, int flags) = nullptr;
  int (*delay)(OutputFilterNode& node, int& value) = nullptr;
  int (*capabilities)(OutputFilterNode& node) = nullptr;
  int (*message)(OutputFilterNode& node, int a, int b, int c) = nullptr;
};

struct InputFilterNode {
  int id = 0;
  ModuleInstance instance = nullptr;
  InputFilterTable table;
  InputFilterNode* next = nullptr;  // toward the terminal
  InputFilterNode* prev = nullptr;
  AudioDecoder* decoder = nullptr;
};

struct OutputFilterNode {
  int id = 0;
  ModuleInstance instance = nullptr;
  OutputFilterTable table;
  OutputFilterNode* next = nullptr;
  OutputFilterNode* prev = nullptr;
  AudioDecoder* decoder = nullptr;
};

// Position -1 puts the filter at the head, 0 or 1 before the terminal, another
// value before the filter of that id (before the terminal when there is none).
// Answers the new filter's id (the smallest free id from 1) or -102, -106, -100,
// or the error of the filter's create.
int DecoderAddInputFilter(AudioDecoder* decoder, const InputFilterTable* table, int position);
int DecoderAddOutputFilter(AudioDecoder* decoder, const OutputFilterTable* table, int position);

// which -2: the first filter whose query names it name; -1 the head; 0 the last
// filter; another value the filter of that id (below 1 counts as 1). Answers the
// id of the new head (0 when only the terminal is left) or -1 when none matched.
int DecoderRemoveInputFilter(AudioDecoder* decoder, std::string_view name, int which);
int DecoderRemoveOutputFilter(AudioDecoder* decoder, std::string_view name, int which);

// Calls function (user value, node) for every filter, head first.
int DecoderForEachInputFilter(AudioDecoder* decoder, int user_value,
                              const std::function<void(int, InputFilterNode&)>& function);
int DecoderForEachOutputFilter(AudioDecoder* decoder, int user_value,
                               const std::function<void(int, OutputFilterNode&)>& function);

}  // namespace brambix::decoder
