#include "demo/wordnet_words.h"

#include <array>
#include <cstdint>
#include <unordered_set>

#include "common/dictwriter/dictwriter.h"
#include "learning-data/caddock/display/sentences.h"
#include "platform/paths/paths.h"

namespace demo {
namespace {

// A sentence the example section can hold as one line: printable ASCII, no
// marker of the section inside it.
bool fits_example_line(const std::string& sentence) {
    if (sentence.size() < 3 || sentence.size() > kLongestSentence) return false;
    for (const char c : sentence)
        if (c < 0x20 || c > 0x7E) return false;
    return sentence.find("*#") == std::string::npos && sentence.find("**") == std::string::npos;
}

// A related word worth showing: a plain lower-case word of three letters or
// more. WordNet's abbreviations and symbols ("A" for angstrom and adenine,
// "BA", "Av") share synsets with common words but are no synonyms to a learner.
bool is_plain_related_word(const std::string& word) {
    if (word.size() < 3) return false;
    for (const char c : word)
        if (!((c >= 'a' && c <= 'z') || c == '-')) return false;
    return true;
}

std::vector<std::string> known_words(const std::vector<std::string>& candidates, const std::string& word,
                                     const std::unordered_set<std::string>& vocabulary, std::size_t most) {
    std::vector<std::string> kept;
    if (!is_plain_related_word(platform::ascii_lower(word))) return kept;
    for (const std::string& candidate : candidates) {
        if (kept.size() == most) break;
        if (candidate != word && is_plain_related_word(candidate) && vocabulary.count(candidate) > 0)
            kept.push_back(candidate);
    }
    return kept;
}

}  // namespace

bool sentence_finds_word(const std::string& sentence, const DemoWord& word) {
    // The entry as the dictionary holds it: the sentence, and the variants.
    const dictwriter::Example example{sentence, "", true};
    const std::string examples = dictwriter::example_section(std::span(&example, 1));
    const std::string variants = dictwriter::lines_section(word.variants);
    const std::array<std::int32_t, 7> lengths{0, 0, static_cast<std::int32_t>(examples.size()), 0,
                                              static_cast<std::int32_t>(variants.size()), 0, 0};
    std::string marked, translation, found_sentence, found;
    std::int32_t found_length = 0;
    return caddock::vcGetLjKeyFromLjNo(lengths, examples + variants, 0, 1, word.word, marked, translation,
                                       found_sentence, found, found_length) == 0;
}

void add_wordnet(std::vector<DemoWord>& words, const WordNetData& wordnet, WordNetCounts& counts) {
    std::unordered_set<std::string> vocabulary;
    for (const DemoWord& word : words) vocabulary.insert(platform::ascii_lower(word.word));
    for (DemoWord& word : words) {
        const auto found = wordnet.words.find(platform::ascii_lower(word.word));
        if (found == wordnet.words.end()) continue;
        for (const std::string& sentence : found->second.examples) {
            if (word.sentences.size() == kSentencesPerWord) break;
            if (!fits_example_line(sentence)) continue;
            if (sentence_finds_word(sentence, word))
                word.sentences.push_back({sentence, false});
            else
                ++counts.sentences_not_found;
        }
        word.synonyms = known_words(found->second.synonyms, word.word, vocabulary, kSynonymsPerWord);
        word.antonyms = known_words(found->second.antonyms, word.word, vocabulary, kAntonymsPerWord);
        counts.sentences += static_cast<int>(word.sentences.size());
        counts.words_with_sentences += !word.sentences.empty();
        counts.words_with_related += !word.synonyms.empty() || !word.antonyms.empty();
    }
}

}  // namespace demo
