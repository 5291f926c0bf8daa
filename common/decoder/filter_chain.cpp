// The filter chains and their terminal nodes (filter_chain.h).
#include "common/decoder/filter_chain.h"

#include <algorithm>
#include <new>

#include "common/decoder/decoder_internals.h"

namespace brambix::decoder {
namespace {

// Passes the decoder's calls along two linked lists, one for input and one for output, until a
// terminal node hands them to the current module. InitFilterChains has to run first, since the
// other functions follow the head pointers untested. Adding a filter copies its table and fills
// the empty stream entries with forwarders, so a call can enter at the head without a null test.
// The templates do the list work for both chains; the exported functions only choose the head and
// terminal they work on.
constexpr std::uint32_t kVersionMask = 0xFFFF;
constexpr int kVersionShift = 8;
// What the output terminal stores in words 3 to 7 of a control block without a module entry.
constexpr std::array<std::int32_t, 5> kDefaultControlWords = {2, 100, 100, 50, 1};
// Index 2 is word 3: the five defaults land in block[2] to block[6], and the first two words stay
// as the caller left them.
constexpr int kFirstControlWord = 2;

// ---- Input terminal: calls of the current input instance ----

const InputModuleTable& InputModule(InputFilterNode& n) { return n.decoder->input.module->table; }
ModuleInstance InputInstance(InputFilterNode& n) { return n.decoder->input.instance; }

int InOpen(InputFilterNode& n) { return InputModule(n).open(InputInstance(n)); }
int InClose(InputFilterNode& n) { return InputModule(n).close(InputInstance(n)); }
int InRead(InputFilterNode& n, void* buffer, std::uint32_t size) {
  return InputModule(n).read(InputInstance(n), buffer, size);
}
int InSeek(InputFilterNode& n, std::uint32_t offset) {
  // open, close and read have no such test, so an input module must supply them; seek,
  // capabilities, size and message may be null.
  auto seek = InputModule(n).seek;
  return seek != nullptr ? seek(InputInstance(n), offset) : kFailure;
}
int InCapabilities(InputFilterNode& n) {
  auto capabilities = InputModule(n).capabilities;
  return capabilities != nullptr ? capabilities(InputInstance(n)) : 0;
}
std::uint32_t InSize(InputFilterNode& n) {
  auto size = InputModule(n).size;
  return size != nullptr ? size(InputInstance(n)) : 0;
}
int InMessage(InputFilterNode& n, int a, int b, int c) {
  auto message = InputModule(n).message;
  return message != nullptr ? message(InputInstance(n), a, b, c) : kFailure;
}

// ---- Output terminal: calls of the current output instance ----

const OutputModuleTable& OutputModule(OutputFilterNode& n) { return n.decoder->output.module->table; }
ModuleInstance OutputInstance(OutputFilterNode& n) { return n.decoder->output.instance; }

int OutOpen(OutputFilterNode& n) { return OutputModule(n).open(OutputInstance(n)); }
int OutClose(OutputFilterNode& n) { return OutputModule(n).close(OutputInstance(n)); }
int OutWrite(OutputFilterNode& n, const void* buffer, std::uint32_t bytes, int bytes_per_sample, int channels,
             int rate) {
  return OutputModule(n).write(OutputInstance(n), buffer, bytes, bytes_per_sample, channels, rate);
}
void* OutGetBuffer(OutputFilterNode& n, std::uint32_t size) {
  if (auto get_buffer = OutputModule(n).get_buffer; get_buffer != nullptr) return get_buffer(OutputInstance(n), size);
  // A negative output_buffer_size counts as 0 before the cast, which would turn -1 into
  // 4294967295. With size 1000 and a codec size of 4608, 4608 bytes are asked for.
  const auto codec_size = static_cast<std::uint32_t>(std::max(0, n.decoder->codec.output_buffer_size));
  return DecoderOwnBuffer(*n.decoder, std::max(size, codec_size));
}
int OutSetFormat(OutputFilterNode& n, const OutputFormat& format, int flags) {
  auto set_format = OutputModule(n).set_format;
  return set_format != nullptr ? set_format(OutputInstance(n), format, flags) : kOk;
}
int OutControl(OutputFilterNode& n, OutputControlBlock& block, int flags) {
  if (auto control = OutputModule(n).control; control != nullptr) return control(OutputInstance(n), block, flags);
  std::copy(kDefaultControlWords.begin(), kDefaultControlWords.end(), block.begin() + kFirstControlWord);
  return kOk;
}
int OutDelay(OutputFilterNode& n, int& value) {
  auto delay = OutputModule(n).delay;
  // Without a delay entry value stays as the caller set it, so the result has to be checked before
  // value is used.
  return delay != nullptr ? delay(OutputInstance(n), value) : kFailure;
}
int OutCapabilities(OutputFilterNode& n) {
  auto capabilities = OutputModule(n).capabilities;
  return capabilities != nullptr ? capabilities(OutputInstance(n)) : kOutputDefaultCapabilities;
}
int OutMessage(OutputFilterNode& n, int a, int b, int c) {
  auto message = OutputModule(n).message;
  return message != nullptr ? message(OutputInstance(n), a, b, c) : kFailure;
}

// ---- Entries a filter leaves empty: the same call on the next node ----

int FwOpen(InputFilterNode& n) { return n.next->table.open(*n.next); }
int FwClose(InputFilterNode& n) { return n.next->table.close(*n.next); }
int FwRead(InputFilterNode& n, void* b, std::uint32_t s) { return n.next->table.read(*n.next, b, s); }
int FwSeek(InputFilterNode& n, std::uint32_t o) { return n.next->table.seek(*n.next, o); }
int FwCapabilities(InputFilterNode& n) { return n.next->table.capabilities(*n.next); }
std::uint32_t FwSize(InputFilterNode& n) { return n.next->table.size(*n.next); }
int FwMessage(InputFilterNode& n, int a, int b, int c) { return n.next->table.message(*n.next, a, b, c); }

int FwOpen(OutputFilterNode& n) { return n.next->table.open(*n.next); }
int FwClose(OutputFilterNode& n) { return n.next->table.close(*n.next); }
int FwWrite(OutputFilterNode& n, const void* b, std::uint32_t s, int bps, int ch, int r) {
  return n.next->table.write(*n.next, b, s, bps, ch, r);
}
void* FwGetBuffer(OutputFilterNode& n, std::uint32_t s) { return n.next->table.get_buffer(*n.next, s); }
int FwSetFormat(OutputFilterNode& n, const OutputFormat& f, int flags) {
  return n.next->table.set_format(*n.next, f, flags);
}
int FwControl(OutputFilterNode& n, OutputControlBlock& b, int flags) { return n.next->table.control(*n.next, b, flags); }
int FwDelay(OutputFilterNode& n, int& v) { return n.next->table.delay(*n.next, v); }
int FwCapabilities(OutputFilterNode& n) { return n.next->table.capabilities(*n.next); }
int FwMessage(OutputFilterNode& n, int a, int b, int c) { return n.next->table.message(*n.next, a, b, c); }

template <class Entry, class Forward>
void FillIfEmpty(Entry& entry, Forward forward) {
  if (entry == nullptr) entry = forward;
}

// query, create and destroy get no forwarder, because they concern this filter alone and not the
// stream; AddFilter and FreeFilter test them for null.
void FillForwarders(InputFilterTable& t) {
  // The cast picks an overload: FwOpen exists for both node types, and the template cannot deduce
  // its argument from the bare name. FwRead has one form and needs no cast.
  FillIfEmpty(t.open, static_cast<int (*)(InputFilterNode&)>(FwOpen));
  FillIfEmpty(t.close, static_cast<int (*)(InputFilterNode&)>(FwClose));
  FillIfEmpty(t.read, FwRead);
  FillIfEmpty(t.seek, FwSeek);
  FillIfEmpty(t.capabilities, static_cast<int (*)(InputFilterNode&)>(FwCapabilities));
  FillIfEmpty(t.size, FwSize);
  FillIfEmpty(t.message, static_cast<int (*)(InputFilterNode&, int, int, int)>(FwMessage));
}

// A stream entry added to the table needs a line here too, or a filter that omits it leaves a null
// pointer in the chain.
void FillForwarders(OutputFilterTable& t) {
  FillIfEmpty(t.open, static_cast<int (*)(OutputFilterNode&)>(FwOpen));
  FillIfEmpty(t.close, static_cast<int (*)(OutputFilterNode&)>(FwClose));
  FillIfEmpty(t.write, FwWrite);
  FillIfEmpty(t.get_buffer, FwGetBuffer);
  FillIfEmpty(t.set_format, FwSetFormat);
  FillIfEmpty(t.control, FwControl);
  FillIfEmpty(t.delay, FwDelay);
  FillIfEmpty(t.capabilities, static_cast<int (*)(OutputFilterNode&)>(FwCapabilities));
  FillIfEmpty(t.message, static_cast<int (*)(OutputFilterNode&, int, int, int)>(FwMessage));
}

// ---- Chain operations, the same for both chains ----

template <class Node>
bool IdTaken(Node* head, int id) {
  // Visits the terminal as well, but its id 0 cannot match, as AddFilter asks from 1 upward.
  for (Node* n = head; n != nullptr; n = n->next)
    if (n->id == id) return true;
  return false;
}

template <class Node>
void LinkBefore(Node*& head, Node& fresh, Node& at) {
  fresh.next = &at;
  // at.prev has to be read before the last line replaces it. When it is null, at was the head, and
  // head itself moves to the new node.
  fresh.prev = at.prev;
  if (at.prev != nullptr)
    at.prev->next = &fresh;
  else
    head = &fresh;
  at.prev = &fresh;
}

template <class Node>
void Unlink(Node*& head, Node& node) {
  if (node.prev != nullptr)
    node.prev->next = node.next;
  else
    head = node.next;
  node.next->prev = node.prev;  // a filter always has a next: the terminal at least
}

template <class Node>
void FreeFilter(Node* node) {
  // The caller must have unlinked the node first, or the chain would keep a pointer to freed
  // memory.
  if (node->table.destroy != nullptr) node->table.destroy(node->instance);
  delete node;
}

// Builds the node completely before LinkBefore puts it into the chain, so a failure on the way
// leaves the chain as it was.
template <class Node, class Table>
int AddFilter(AudioDecoder* decoder, Node*& head, Node& terminal, const Table* table, int position) {
  if (decoder == nullptr || table == nullptr || table->query == nullptr || position < -1) return kInvalidParameter;
  // Compares bits 8 to 23 only, so the low byte may differ. A version of 0x00012305, for instance,
  // yields 0x0123.
  if (((table->version >> kVersionShift) & kVersionMask) != kModuleInterfaceVersion) return kWrongVersion;
  // With ids 1 and 3 in use the new filter gets 2, so the id of a removed filter can come back for
  // another one.
  int id = 1;
  while (IdTaken(head, id)) ++id;
  Node* node = new (std::nothrow) Node;
  if (node == nullptr) return kOutOfMemory;
  node->id = id;
  // The node has its own copy, so the forwarders do not reach the caller's table, which need not
  // outlive this call.
  node->table = *table;
  node->decoder = decoder;
  FillForwarders(node->table);
  if (node->table.create != nullptr) {
    if (int made = node->table.create(node->instance, id, *decoder); made != kOk) {
      // destroy is not called after a failed create, so create must release what it took before it
      // returns an error.
      delete node;
      return made;
    }
  }
  Node* at = &terminal;
  if (position == -1) {
    at = head;
  } else if (position > 1) {
    // Position 1 does not get here and means the end of the chain, even if a filter has id 1. In
    // the chain 1, 2, position 2 puts the new filter 3 between them; position 9 matches nothing
    // and leaves at on the terminal.
    for (Node* n = head; n != &terminal; n = n->next)
      if (n->id == position) at = n;
  }
  LinkBefore(head, *node, *at);
  return id;
}

template <class Node>
int RemoveFilter(Node*& head, Node& terminal, std::string_view name, int which) {
  Node* found = nullptr;
  if (which == -2) {
    if (name.empty()) return kFailure;
    for (Node* n = head; n != &terminal && found == nullptr; n = n->next) {
      // A fresh record for each filter, so a name from one query cannot pass for the next
      // filter's. query needs no null test, since AddFilter refuses a table without it.
      FilterInfo info;
      if (n->table.query(info, kQueryNameAndDescription) == kOk && info.name == name) found = n;
    }
  } else if (which == -1) {
    // In an empty chain this is the terminal, while the 0 case gives null; the test after the
    // search turns both into kFailure.
    found = head;
  } else if (which == 0) {
    found = terminal.prev;
  } else {
    // Values below -2 arrive here too, so -5 removes the filter with id 1.
    const int id = std::max(which, 1);
    for (Node* n = head; n != &terminal; n = n->next)
      if (n->id == id) found = n;
  }
  if (found == nullptr || found == &terminal) return kFailure;
  Unlink(head, *found);
  FreeFilter(found);
  return head->id;
}

template <class Node, class Function>
int ForEachFilter(Node* head, Node& terminal, int user_value, const Function& function) {
  for (Node* n = head; n != &terminal;) {
    Node* next = n->next;  // the function may not keep the chain as it found it
    // next has been read already: the function may remove the node it is given, but not the one
    // after it.
    function(user_value, *n);
    n = next;
  }
  return kOk;
}

template <class Node>
void DeleteFilters(Node*& head, Node& terminal) {
  while (head != &terminal) {
    Node* node = head;
    // Moves head one node on, which is what ends the loop. The terminal is a member of
    // DecoderInternals and must not be deleted.
    Unlink(head, *node);
    FreeFilter(node);
  }
}

}  // namespace

// For a fresh decoder only: with filters linked, overwriting the heads would lose their nodes.
void InitFilterChains(AudioDecoder& decoder) {
  DecoderInternals& in = *decoder.internals;
  InputFilterNode& input = in.input_terminal;
  input.decoder = &decoder;
  // The three nulls are query, create and destroy, which are not called on a terminal because the
  // filter loops stop before it. The values follow the field order of InputFilterTable, so both
  // must change together.
  input.table = InputFilterTable{kModuleTableVersion, nullptr, nullptr, nullptr, InOpen, InClose,
                                 InRead, InSeek, InCapabilities, InSize, InMessage};
  in.input_head = &input;
  OutputFilterNode& output = in.output_terminal;
  output.decoder = &decoder;
  output.table = OutputFilterTable{kModuleTableVersion, nullptr, nullptr, nullptr, OutOpen, OutClose, OutWrite,
                                   OutGetBuffer, OutSetFormat, OutControl, OutDelay, OutCapabilities, OutMessage};
  in.output_head = &output;
}

// Needs the internals still alive. Afterwards both heads are the terminals again, so the chains go
// on working without filters.
void DeleteAllFilters(AudioDecoder& decoder) {
  DecoderInternals& in = *decoder.internals;
  DeleteFilters(in.input_head, in.input_terminal);
  DeleteFilters(in.output_head, in.output_terminal);
}

int DecoderAddInputFilter(AudioDecoder* decoder, const InputFilterTable* table, int position) {
  // AddFilter tests decoder too, but too late for the internals read on the next line.
  if (decoder == nullptr) return kInvalidParameter;
  DecoderInternals& in = *decoder->internals;
  return AddFilter(decoder, in.input_head, in.input_terminal, table, position);
}

int DecoderAddOutputFilter(AudioDecoder* decoder, const OutputFilterTable* table, int position) {
  if (decoder == nullptr) return kInvalidParameter;
  DecoderInternals& in = *decoder->internals;
  return AddFilter(decoder, in.output_head, in.output_terminal, table, position);
}

int DecoderRemoveInputFilter(AudioDecoder* decoder, std::string_view name, int which) {
  if (decoder == nullptr) return kInvalidParameter;
  DecoderInternals& in = *decoder->internals;
  return RemoveFilter(in.input_head, in.input_terminal, name, which);
}

int DecoderRemoveOutputFilter(AudioDecoder* decoder, std::string_view name, int which) {
  if (decoder == nullptr) return kInvalidParameter;
  DecoderInternals& in = *decoder->internals;
  return RemoveFilter(in.output_head, in.output_terminal, name, which);
}

int DecoderForEachInputFilter(AudioDecoder* decoder, int user_value,
                              const std::function<void(int, InputFilterNode&)>& function) {
  // An empty function is refused here, because calling one throws std::bad_function_call.
  if (decoder == nullptr || !function) return kInvalidParameter;
  DecoderInternals& in = *decoder->internals;
  return ForEachFilter(in.input_head, in.input_terminal, user_value, function);
}

int DecoderForEachOutputFilter(AudioDecoder* decoder, int user_value,
                               const std::function<void(int, OutputFilterNode&)>& function) {
  if (decoder == nullptr || !function) return kInvalidParameter;
  DecoderInternals& in = *decoder->internals;
  return ForEachFilter(in.output_head, in.output_terminal, user_value, function);
}

}  // namespace brambix::decoder
