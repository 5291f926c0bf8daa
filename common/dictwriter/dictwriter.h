// Writers of the dictionary files that common/dict reads: the word dictionary,
// the English-Chinese dictionary (same sections, longer keys), the expression
// dictionary and the meaning library, plus builders of the section texts in the
// form the readers expect (common/dict/formats.h). Used by tests and by the demo
// installation; not part of brambix.
//
// Entries may come in any order: the writer sorts them by key the way the
// readers search (ASCII case ignored, the key cut to the field less one byte) and
// keeps the first of entries whose keys coincide. A writer fails, writing
// nothing, on an empty key, a key holding NUL, a section 1-6 longer than 65535
// bytes, a grade above 65535 or files beyond 4 GiB.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dictwriter {

struct WordEntry {
    std::string word;
    int grade = 0;                        // 0: none stored (read as 21)
    std::array<std::string, 7> sections;  // meaning, English, examples, phrases, variants, root, related
};

struct ExpEntry {
    std::string expression;
    std::string meaning;   // starts with a title line
    std::string examples;
};

struct MeanEntry {
    std::string word;
    std::string pronunciation;  // with its brackets, or empty
    std::string meaning;
};

struct Example {
    std::string sentence;
    std::string translation;
    bool recorded = true;  // "*#" (has a recorded sound) or "**" (speech only)
};

// "[pron]" CR LF, then each meaning line and CR LF.
std::string meaning_section(std::string_view pronunciation, std::span<const std::string> lines);
// Each line and CR LF.
std::string lines_section(std::span<const std::string> lines);
// Each sentence line with its marker, then its translation line when it has one.
std::string example_section(std::span<const Example> examples);
// The synonym heading and synonyms, then (when there are any) CR LF, the
// antonym heading and antonyms; empty when both lists are empty.
std::string related_section(std::span<const std::string> synonyms, std::span<const std::string> antonyms);
// An expression's meaning part: its title line, then each meaning line.
std::string expression_meaning(std::string_view title, std::span<const std::string> lines);

bool write_word_dictionary(const std::string& index_path, const std::string& explain_path,
                           std::vector<WordEntry> entries, std::string& error);
bool write_ec_dictionary(const std::string& index_path, const std::string& explain_path,
                         std::vector<WordEntry> entries, std::string& error);
bool write_exp_dictionary(const std::string& index_path, const std::string& explain_path,
                          std::vector<ExpEntry> entries, std::string& error);
bool write_meaning_library(const std::string& path, std::vector<MeanEntry> entries, std::string& error);

}  // namespace dictwriter
