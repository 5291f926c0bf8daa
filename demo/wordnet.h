// Reader of WordNet 3.0's database files (Debian's "wordnet-base", in
// /usr/share/wordnet): for every single-word lemma, the quoted example
// sentences of its senses, the other members of its synsets and the words its
// antonym pointers name. Senses are taken in WordNet's order (most frequent
// first), the parts of speech in turn, so that a word's first examples come
// from its commonest senses whatever their part of speech.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace demo {

struct WordNetWord {
    std::vector<std::string> examples;  // ASCII, as quoted in the glosses
    std::vector<std::string> synonyms;  // single words, each once
    std::vector<std::string> antonyms;
};

struct WordNetData {
    std::unordered_map<std::string, WordNetWord> words;  // by the lower-case lemma
    std::string licence;  // the notice at the head of the data files
    int synsets = 0;
    int examples = 0;  // quoted examples in the glosses
};

// Reads "index.<pos>" and "data.<pos>" for noun, verb, adj and adv from
// `folder`. False when none of the four can be read; a damaged line is skipped.
bool read_wordnet(const std::string& folder, WordNetData& data, std::string& error);

// The quoted parts of a gloss ("... ; \"the children ran\"; \"he ran\"").
std::vector<std::string> gloss_examples(const std::string& gloss);

}  // namespace demo
