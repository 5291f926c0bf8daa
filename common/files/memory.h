// Scratch blocks (MemoryBlock) and in-memory texts read line by line or word by
// word (MemoryFileObj). The caller owns both records; a memory text is the
// caller's, and it must outlive the record.
#pragma once

#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

struct MemoryBlock {
    void* heap = nullptr;   // the heap the block came from
    void* block = nullptr;  // the zero-filled block
};

// Allocates a zero-filled block of `bytes` bytes and keeps it in the record;
// the block, or nullptr when none could be had (or the count is negative).
BRAMBIX_API void* AllocMemory(MemoryBlock& record, int bytes);
// Frees the record's block (nothing when it holds none).
BRAMBIX_API void FreeMemory(MemoryBlock& record);

struct MemoryFileObj {
    std::string_view text;  // ends at its end or at its first NUL
    int position = 0;       // byte index into the text
};

// Starts reading `text` from its beginning; returns the record.
BRAMBIX_API MemoryFileObj& InitMemoryFileObj(MemoryFileObj& record, std::string_view text);

// The next line, up to a NUL, CR or LF, and past its line end: two bytes when the
// byte after the terminator is CR or LF too (CR LF, LF CR, LF LF and CR CR count
// as one line end), one for a single CR or LF. The line's length, -1 when the text
// is already at its end.
BRAMBIX_API int MemoryFgets(MemoryFileObj& record, std::string& line);

// The next run of ASCII letters after any other bytes (those of 0x80 or more
// included); its length, 0 when the text ends first.
BRAMBIX_API int MemoryGetWord(MemoryFileObj& record, std::string& word);

}  // namespace brambix
