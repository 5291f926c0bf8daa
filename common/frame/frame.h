// The library frame of brambix: the load check every program calls at start,
// and two diagnostics (no program calls them) that show through the notifier
// what a caller passed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "common/api.h"

namespace brambix {

// Does nothing: calling it early makes a missing library show at start.
BRAMBIX_API void vcLoadLuncommon();
BRAMBIX_API void vcTmpTest();

// The record vcTest shows and fills: 232 bytes up to its last field, a pointer
// (pointer-sized, so the record is larger where pointers are 8 bytes).
struct TestRecord {
    std::int32_t head[4];
    char idx_file[80];
    char lib_file[80];
    char digits[20];
    std::int32_t count;
    std::int32_t numbers[7];
    const char* text;
};
static_assert(offsetof(TestRecord, numbers) + sizeof(TestRecord::numbers) == 228);

// Shows, captioned "dll", the record's second text field, its first text field
// and the text its last field points to; then fills the record with a fixed
// pattern. Text fields are read up to their size even without a NUL.
BRAMBIX_API void vcTest(TestRecord& record);

// Reads the next line of the stream (at most 97 characters) and shows it with an
// empty caption; returns the notifier's answer, or -1 without a notice when the
// stream is null or at its end.
BRAMBIX_API int vcTest2(std::FILE* stream);

}  // namespace brambix
