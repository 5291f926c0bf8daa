// Open failures of the file modules (file_module_common.h).
#include "common/decoder/file_module_common.h"

#include <cerrno>
#include <system_error>


namespace brambix::decoder {

// Chooses the report text and the result code from error_number, permission causes first. ENOENT
// has its own code only when missing_file_has_own_code is true: the input module passes true, the
// output module false, and there it falls through to the system's text.
int ReportFileOpenError(AudioDecoder& decoder, int module_id, std::string_view category, int error_number,
                        bool missing_file_has_own_code) {
  if (error_number == EACCES || error_number == EPERM) {
    DecoderReportError(decoder, module_id, category, "permission denied");
    return kPermissionDenied;
  }
  if (error_number == ENOENT && missing_file_has_own_code) {
    DecoderReportError(decoder, module_id, category, "file not found");
    return kFileNotFound;
  }
  DecoderReportError(decoder, module_id, category, std::system_category().message(error_number));
  return kCannotOpen;
}

}  // namespace brambix::decoder
