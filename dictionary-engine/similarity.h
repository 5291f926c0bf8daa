// Whether a typed word and a list word are alike in spelling: the rules of the
// near-word and spelling searches. All letter comparisons are byte-exact; a
// position read past a word's end reads as NUL.
#pragma once

#include <string>
#include <string_view>

#include "dictionary-engine/api.h"

namespace ombrel {

// The typed word as the rules take it: its first 19 bytes, 'A'-'Z' lowered.
OMBREL_API std::string typed_form(std::string_view typed);

// `typed` in typed_form, `word` as the list stores it.
OMBREL_API bool words_alike(std::string_view typed, std::string_view word);

}  // namespace ombrel
