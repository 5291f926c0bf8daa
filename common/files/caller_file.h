// CallerFileObj: the text files that programs write and read line by line, the
// hand-over files between programs among them. The caller owns the record; the
// library keeps the open stream in it until the caller closes it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

struct CallerFileObj {
    std::FILE* stream = nullptr;  // null when the open failed
    std::string path;             // the path as given to the open

    CallerFileObj() = default;
    CallerFileObj(const CallerFileObj&) = delete;
    CallerFileObj& operator=(const CallerFileObj&) = delete;
    ~CallerFileObj() {
        if (stream) std::fclose(stream);
    }
};

// Opens the file with a mode of the buffered file interface ("rb", "wb", "ab",
// "a+b" ...); 1, or -1 when it cannot be opened. A stream still open in the
// record is closed first.
BRAMBIX_API int vcOpenFileForVb(CallerFileObj& record, std::string_view path, std::string_view mode);

// Writes the text as it is (no line end added); the bytes written, -1 on failure.
BRAMBIX_API int vcWriteFileForVb(CallerFileObj& record, std::string_view text);

// Reads one line of at most size - 1 bytes (its LF included when it fits) into
// `line`; a non-zero left flag removes leading blanks and tabs, a non-zero right
// flag trailing blanks, tabs, CR and LF. The length of what is left, -1 at the end
// of the file (or when size leaves no room for a byte).
BRAMBIX_API int vcReadFileForVb(CallerFileObj& record, std::string& line, int size, int left_trim, int right_trim);

// Closes the record's stream; 0 on success, -1 when none was open or the close failed.
BRAMBIX_API int vcCloseFileForVb(CallerFileObj& record);
// The same routine under its second name.
BRAMBIX_API int vcCloseWordFileObj(CallerFileObj& record);

}  // namespace brambix
