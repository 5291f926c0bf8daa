// Answers to a module's query (ModuleInfo): its name and description, its entry
// count and each entry, from a constant table.
#pragma once

#include <span>
#include <string_view>

#include "common/decoder/codec_module.h"

namespace brambix::decoder {

struct ModuleQueryEntry {
  std::string_view name;
  std::string_view description;
  int flags_word;  // 1 when the entry's name is a pattern
};

struct ModuleDescription {
  std::string_view name;
  std::string_view description;
  std::span<const ModuleQueryEntry> entries;
};

// Flag 1 answers the name alone; flags 2 and 4 the count and the entry whose index
// is in the first word (-102 past the last).
int AnswerModuleQuery(const ModuleDescription& module, ModuleInfo& info, int flags);

}  // namespace brambix::decoder
