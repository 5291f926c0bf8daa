#include "demo/source.h"

#include <cstdio>
#include <unordered_set>

namespace demo {
namespace {

// Entries worth a place in the dictionaries: on an exam list, ranked by
// frequency, or marked by Collins or Oxford. The rest of ECDICT's 770,000
// entries are rare forms and names.
bool is_common(const EcdictEntry& entry) {
    return !entry.tags.empty() || entry.frq > 0 || entry.bnc > 0 || entry.collins > 0 || entry.oxford > 0;
}

bool is_phrase(const EcdictEntry& entry) { return entry.word.find(' ') != std::string::npos; }

}  // namespace

bool load_ecdict(const std::string& csv_path, WordSource& source, std::string& error) {
    std::vector<EcdictEntry> phrases;
    const bool read = read_ecdict_file(
        csv_path,
        [&](EcdictEntry&& entry) {
            if (is_phrase(entry)) {
                phrases.push_back(std::move(entry));
            } else if (is_common(entry)) {
                DemoWord word;
                if (convert_entry(entry, word, source.converted)) source.words.push_back(std::move(word));
            }
        },
        source.read, error);
    if (!read) return false;
    // A phrase belongs when every word of it is in the vocabulary.
    std::unordered_set<std::string> vocabulary;
    for (const DemoWord& word : source.words) vocabulary.insert(word.word);
    for (const EcdictEntry& entry : phrases) {
        bool known = true;
        std::size_t start = 0;
        while (known && start <= entry.word.size()) {
            std::size_t blank = entry.word.find(' ', start);
            if (blank == std::string::npos) blank = entry.word.size();
            known = vocabulary.count(entry.word.substr(start, blank - start)) > 0;
            start = blank + 1;
        }
        DemoWord expression;
        if (known && convert_entry(entry, expression, source.converted))
            source.expressions.push_back(std::move(expression));
    }
    return true;
}

WordSource fixture_source(int count) {
    WordSource source;
    for (int i = 1; i <= count; ++i) {
        char word[16];
        std::snprintf(word, sizeof word, "word%05d", i);
        EcdictEntry entry;
        entry.word = word;
        entry.phonetic = "w\xC9\x9C:d";  // wɜ:d
        // "n. 词N\nv. 说N"
        entry.translation = "n. \xE8\xAF\x8D" + std::to_string(i) + "\\nv. \xE8\xAF\xB4" + std::to_string(i);
        entry.definition = "n. word number " + std::to_string(i);
        // Every word on the abroad lists; the school and college lists and GRE
        // share them out, so that each higher book has words beyond the lower ones.
        entry.tags = {"toefl", "ielts"};
        if (i % 3 != 0) entry.tags.insert(entry.tags.end(), {"zk", "gk", "cet4"});
        else if (i % 2 == 1) entry.tags.insert(entry.tags.end(), {"cet6", "ky"});
        else entry.tags.push_back("gre");
        entry.frq = i;
        entry.exchange = "s:" + entry.word + "s";
        DemoWord converted;
        if (convert_entry(entry, converted, source.converted)) source.words.push_back(std::move(converted));
        if (i % 10 == 1) {
            entry.word += " off";
            entry.translation = "\xE7\xA6\xBB\xE5\xBC\x80" + std::to_string(i);  // 离开N
            if (convert_entry(entry, converted, source.converted))
                source.expressions.push_back(std::move(converted));
        }
    }
    source.read.entries = static_cast<int>(source.words.size() + source.expressions.size());
    return source;
}

}  // namespace demo
