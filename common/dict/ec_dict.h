// The English-Chinese dictionary: 96-byte index records (layout in formats.h)
// with an explanation file of the word dictionary's seven sections, reached
// through numbered handles 1 to 19.
#pragma once

#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

inline constexpr int kEcDictSlots = 19;

// Outcome of the last search.
enum EcSearchResult : int { kEcExact = 1, kEcByEndingRules = 2, kEcNotFound = 3 };

BRAMBIX_API int vcEcDict_Open(std::string_view index_path, std::string_view explain_path);  // handle, or -1
BRAMBIX_API int vcEcDict_Close(int handle);  // 0, or -1 for a handle that is not open
// 1 when a record was loaded, -1 when none was or the handle is not open.
BRAMBIX_API int vcEcDict_Search(int handle, std::string_view word, int ending_rules_flag, int closest_flag);
BRAMBIX_API int vcEcDict_GetSeachResult(int handle);
BRAMBIX_API int vcEcDict_GetWordGrade(int handle);
// Section 0 split at its last "]"; either output may be null.
BRAMBIX_API void vcEcDict_GetMeanOrPron(int handle, std::string* meaning, std::string* pronunciation);
BRAMBIX_API void vcEcDict_GetResultWord(int handle, std::string& word);

}  // namespace brambix
