// Pronunciations for the words ECDICT gives none: espeak-ng's IPA of the word
// (its English voice), through the one phonetic table into the books' codes.
#pragma once

#include <string>
#include <vector>

#include "demo/words.h"

namespace demo {

// espeak-ng's IPA of `word` in the phonetic table's alphabet; "" when espeak-ng
// is missing.
std::string espeak_ipa(const std::string& word);

// Fills the pronunciation of each word on an exam list that has none and marks
// it; returns how many were filled, and counts in `incomplete` those with a
// symbol the phonetic table has no code for.
int fill_missing_pronunciations(std::vector<DemoWord>& words, int& incomplete);

}  // namespace demo
