// Where the installation's words come from: ECDICT's CSV (the dictionary
// vocabulary: entries with an exam tag or a frequency rank, and the phrases
// made of such words), or a fixture of N generated words for tests.
#pragma once

#include <string>
#include <vector>

#include "demo/ecdict.h"
#include "demo/words.h"

namespace demo {

struct WordSource {
    std::vector<DemoWord> words;        // single words, for books and dictionaries
    std::vector<DemoWord> expressions;  // phrases, for the expression dictionary
    EcdictReadCounts read;
    WordCounts converted;
};

bool load_ecdict(const std::string& csv_path, WordSource& source, std::string& error);

// `count` words "word00001" ... with pronunciations, two glosses, English lines
// and variants, on every exam list; and a phrase for every tenth word.
WordSource fixture_source(int count);

}  // namespace demo
