// Module query answers (module_query.h).
#include "common/decoder/module_query.h"

namespace brambix::decoder {

// Fills the caller's record from a module's table. The name flag ends the call at once, so other
// flags beside it have no effect. Count and index share one word.
int AnswerModuleQuery(const ModuleDescription& module, ModuleInfo& info, int flags) {
  if (flags & kQueryNameAndDescription) {
    info.name = module.name;
    info.description = module.description;
    info.flags_word = 0;
    return kOk;
  }
  if (flags & kQueryEntryCount) info.index_or_count = static_cast<int>(module.entries.size());
  if (flags & kQueryEntry) {
    // With 3 entries, indexes 0 to 2 pass; on failure name, description and flags stay as they
    // were.
    if (info.index_or_count < 0 || info.index_or_count >= static_cast<int>(module.entries.size()))
      return kInvalidParameter;
    const ModuleQueryEntry& entry = module.entries[static_cast<std::size_t>(info.index_or_count)];
    info.name = entry.name;
    info.description = entry.description;
    info.flags_word = entry.flags_word;
  }
  return kOk;
}

}  // namespace brambix::decoder
