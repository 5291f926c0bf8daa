/*
 * Each record carries its own buffered stream, which the open stores, the reads and writes refuse
 * to work without, and the close gives back.
 */
#include "common/files/caller_file.h"

#include "common/files/suite_files.h"
#include "common/text/strings.h"

namespace brambix {

using files_detail::open_stream;
using files_detail::read_line;

int vcOpenFileForVb(CallerFileObj& record, std::string_view path, std::string_view mode) {
    if (record.stream) vcCloseFileForVb(record);
    record.path = path;
    record.stream = open_stream(path, mode);
    return record.stream ? 1 : -1;
}

int vcWriteFileForVb(CallerFileObj& record, std::string_view text) {
    if (!record.stream) return -1;
    if (text.empty()) return 0;
    if (std::fwrite(text.data(), 1, text.size(), record.stream) != text.size()) return -1;
    return static_cast<int>(text.size());
}

int vcReadFileForVb(CallerFileObj& record, std::string& line, int size, int left_trim, int right_trim) {
    line.clear();
    // One byte of size is held back, so a size of 80 reads at most 79 bytes and a size of 1 has no
    // room to read.
    if (!record.stream || size < 2) return -1;
    if (!read_line(record.stream, line, static_cast<std::size_t>(size - 1))) return -1;
    if (left_trim) Ltrim(line);
    if (right_trim) StrongRtrim(line);
    // A line trimmed to nothing returns 0, so a loop must stop on a negative result, not on 0.
    return static_cast<int>(line.size());
}

int vcCloseFileForVb(CallerFileObj& record) { return files_detail::close_stream(record.stream); }

int vcCloseWordFileObj(CallerFileObj& record) { return vcCloseFileForVb(record); }

}  // namespace brambix
