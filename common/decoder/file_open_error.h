// Turns a failed open of a file module into its report and result code:
// permission denied -504, a missing input file -513, anything else -500 with the
// system's text for the cause.
#pragma once

#include <string_view>

namespace brambix::decoder {

struct AudioDecoder;

int ReportFileOpenError(AudioDecoder& decoder, int module_id, std::string_view category, int error_number,
                        bool missing_file_has_own_code);

}  // namespace brambix::decoder
