// English words in texts: whole-word search in a sentence and the list of a
// word's inflected forms.
#pragma once

#include <string>
#include <string_view>

#include "common/api.h"

namespace brambix {

// Longest word vcIsWordInSentence looks for.
inline constexpr std::size_t kSentenceWordMaxBytes = 199;

// Finds the first occurrence of the word, without regard to ASCII case, that is
// neither preceded nor followed by an ASCII letter: 1 and its byte position; 0
// (position untouched) when there is none, the word is empty or longer than
// kSentenceWordMaxBytes, or when there is no memory for the lower-cased copies.
BRAMBIX_API int vcIsWordInSentence(std::string_view sentence, std::string_view word, int& position);

// The inflected forms of a word chosen by its ending, each followed by ",".
// Returns the list's length (0 and an empty list for an empty word).
BRAMBIX_API int vcGetAllWordVarys(std::string_view word, std::string& list);

}  // namespace brambix
