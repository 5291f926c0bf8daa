// The second source joined to the words: each word's example sentences (those
// in which caddock's sentence routines find the word or one of its forms, so
// that each can become a cloze), its synonyms and its antonyms (only plain
// lower-case words the dictionary itself holds, so that each can be looked up).
#pragma once

#include <string>
#include <vector>

#include "demo/wordnet.h"
#include "demo/words.h"

namespace demo {

inline constexpr std::size_t kSentencesPerWord = 4;
inline constexpr std::size_t kSynonymsPerWord = 8;
inline constexpr std::size_t kAntonymsPerWord = 4;
inline constexpr std::size_t kLongestSentence = 200;  // bytes

struct WordNetCounts {
    int sentences = 0;            // in the dictionary
    int words_with_sentences = 0;
    int words_with_related = 0;   // with synonyms or antonyms
    int sentences_not_found = 0;  // WordNet examples the routines could not find the word in
};

// Whether caddock's sentence routines find `word` (or a form its variant
// section or the inflection rules give) in `sentence`.
bool sentence_finds_word(const std::string& sentence, const DemoWord& word);

void add_wordnet(std::vector<DemoWord>& words, const WordNetData& wordnet, WordNetCounts& counts);

}  // namespace demo
