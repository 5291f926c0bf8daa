// Which example sentences the sentence sound library "SentenceSnd/kalvo7ssnd"
// holds: the first sentences of the books' words, in book order, each under
// the key the sound center searches it by (its file-name form, cut to the
// compared length). A sentence chosen is marked recorded, so the dictionary
// writes it as a "*#" sentence; the others stay speech-only ("**").
#pragma once

#include <string>
#include <vector>

#include "demo/books.h"
#include "demo/word_sounds.h"

namespace demo {

// Two sentences of a word, so that the cloze drill has a choice; 10,000 in all
// keep the speaking under a minute on eight cores and the library near 400 MB.
inline constexpr std::size_t kRecordedSentencesPerWord = 2;
inline constexpr std::size_t kMostSentenceSounds = 10000;

// The library key of a sentence.
std::string sentence_sound_key(const std::string& sentence);

// Marks the recorded sentences of the books' words in `words` (which the
// books point into) and returns them to be spoken, keyed: the first sentence of
// every word in book order, then the second, up to `most`.
std::vector<SoundText> choose_sentence_sounds(const std::vector<ChosenBook>& books, std::vector<DemoWord>& words,
                                              std::size_t per_word = kRecordedSentencesPerWord,
                                              std::size_t most = kMostSentenceSounds);

}  // namespace demo
