// The modules of the decoder that work on files: the input "Input From File"
// (a file, or "-" for the standard input; it publishes an MP3 file's ID3 version 1
// tag as "id3/..." stream properties) and the output "Output To File" ("raw:",
// "wav:", "aiff:" or "sun:" and a file name, "-" for the standard output; any
// other name is a raw file of that whole name).
#pragma once

#include "common/decoder/io_modules.h"

namespace brambix::decoder {

int GetFileInputModule(InputModuleTable& table);
int GetFileOutputModule(OutputModuleTable& table);

}  // namespace brambix::decoder
