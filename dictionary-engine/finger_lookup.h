// The finger look-ups: a captured or typed English word traced to its entry in
// the main dictionary by the finger's own ending rules, and the Chinese text
// round the pointer cut into windows of one to four characters, each looked up
// exactly in the Chinese-English dictionary. They fill FingerContent
// (finger_content.h); sizing and placing the window is finger_layout.h.
//
// The ending rules here are not brambix's base-form search: each candidate is
// made from the captured word itself, in a fixed order, and the chain ends in
// the closest entry, so the window always shows one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/dict/dictionary.h"
#include "dictionary-engine/api.h"

namespace ombrel {

// A word the English chain looks up, and the step (1 to 15) that makes it.
struct FingerCandidate {
    int step = 0;
    std::string word;
    friend bool operator==(const FingerCandidate&, const FingerCandidate&) = default;
};
// Steps 1 to 15 whose condition holds for `word`, in order (step 1, the word
// itself, always). Endings are compared without regard to ASCII case; the
// doubled-letter steps need two equal bytes before the ending.
OMBREL_API std::vector<FingerCandidate> finger_word_candidates(std::string_view word);

// Fills FingerContent from the main dictionary's entry for the captured word
// (the candidates in order, then the closest entry). When the entry found is not
// the word itself (step 1), the title reads "word->found" and `word` receives the
// dictionary's spelling. Answers the length of the word the window stands for.
OMBREL_API std::int32_t vcSearchFingerWord(brambix::DictObject& dict, std::string& word);

// Characters f to l of the Chinese text, counted in byte pairs from its start.
struct CharWindow {
    int first = 0;
    int last = 0;
    friend bool operator==(const CharWindow&, const CharWindow&) = default;
};
// The windows round character c of a text of n characters that lie inside it,
// in the order the mode gives: 2 shortest first, any other mode longest first;
// [c, c] last in both.
OMBREL_API std::vector<CharWindow> chinese_windows(std::int32_t mode, std::int32_t c, std::int32_t n);

// Fills FingerContent from the first window round PointerCharIndex (frame.h)
// that is a key of the Chinese-English dictionary; `text` receives that key and
// the answer is its length. 0 when none is (text and the rest of the content as
// they were, but Pronunciation, HasDetail and IsEnglish cleared).
OMBREL_API std::int32_t vcSearchCFingerWord(std::string& text);

}  // namespace ombrel
