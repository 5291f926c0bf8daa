// Writers of the engine's data files, shared by the tests and the demo
// installation: word lists (the search ranges and the spelling list) and the
// Chinese-English dictionary, in the layouts dictionary-engine/ reads. Each file
// is replaced through a temporary file; on any refusal nothing is written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ombrelwriter {

// A word fits a word-list record when it has 1 to 19 bytes and no NUL.
bool fits_word_record(std::string_view word);

enum class Order { Sorted, AsGiven };

// Lower-cases 'A'-'Z'; Sorted: in key order, a repeated word kept once. False on a
// word that does not fit a record.
bool write_word_list(const std::string& path, std::vector<std::string> words, Order order, std::string& error);

struct ChineseEntry {
    std::string key;   // GBK, 1 to 15 bytes, no NUL
    std::string text;  // meanings joined by "; ", at most 65,535 bytes
};

// Sorted by key; of entries with equal keys the first is kept. False on a key or
// text that does not fit, or a library beyond 4 GiB.
bool write_chinese_english(const std::string& index_path, const std::string& library_path,
                           std::vector<ChineseEntry> entries, std::string& error);

}  // namespace ombrelwriter
