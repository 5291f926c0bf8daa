// What the file input and the file output modules share: making an instance
// that keeps its name, and turning a failed open into its report and code
// (permission denied -504, a missing input file -513, anything else -500 with
// the system's text for the cause).
#pragma once

#include <new>
#include <string>
#include <string_view>

#include "common/decoder/codec_module.h"

namespace brambix::decoder {

// Creates an Instance (with fields name, module_id and decoder) for a non-empty
// name; an empty one is reported with empty_name_detail and answers -102.
template <class Instance>
int CreateNamedInstance(ModuleInstance& instance, std::string_view name, const ModuleNode& node,
                        AudioDecoder& decoder, std::string_view empty_name_detail) {
  if (name.empty()) {
    DecoderReportError(decoder, node.id, kReportInternalError, empty_name_detail);
    return kInvalidParameter;
  }
  auto* made = new (std::nothrow) Instance;
  if (made == nullptr) return kOutOfMemory;
  try {
    made->name.assign(name);
  } catch (const std::bad_alloc&) {
    delete made;
    return kOutOfMemory;
  }
  made->module_id = node.id;
  made->decoder = &decoder;
  instance = made;
  return kOk;
}

int ReportFileOpenError(AudioDecoder& decoder, int module_id, std::string_view category, int error_number,
                        bool missing_file_has_own_code);

}  // namespace brambix::decoder
