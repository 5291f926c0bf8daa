/*
 * Builds the search-range lists, the spelling list and the Chinese-English dictionary from one
 * list of English words. write_engine_files does the work: one pass sorts the words into exam
 * ranges, a ranked list and a map from gloss to English words; the frequency ranges and the
 * dictionary entries are then made from the last two. write_engine_files_for_words and
 * write_engine_files_for_fixture only prepare EngineWord lists for it. chinese_glosses supplies
 * the dictionary's keys for real words.
 */
#include "demo/engine_files.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <map>
#include <set>

#include "demo/words.h"
#include "dictionary-engine/word_lists.h"
#include "dictionary-engine/writer/writer.h"
#include "platform/text/gbk.h"

namespace demo {

namespace {

constexpr std::size_t kMeaningsPerKey = 12;
// In GBK bytes. Since all_double_byte wants an even length, the longest gloss kept is 14 bytes, or
// seven characters.
constexpr std::size_t kGlossLimit = 15;

// With both members set, `top` bounds the ranking first and `exams` then filters it. The two kinds
// of rule are filled in different loops of write_engine_files: those without `top` while reading
// the words, the others from the ranked list.
struct RangeRule {
    std::uint32_t exams;  // any of these; 0 for none
    int top;              // among the `top` most frequent; 0 for no bound
};
// By range number; "all" (9) takes every word.
constexpr RangeRule kRangeRules[9] = {
    {kZk, 3000}, {kZk | kGk, 0}, {kCet4 | kCet6, 0}, {kToefl, 0}, {kGre, 0},
    {0, 2000},   {0, 6000},      {0, 12000},         {0, 25000},
};

std::string lower(std::string word) {
    for (char& c : word)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return word;
}

// Looks at the first byte of each pair only. Reading in pairs stays in step as long as no ASCII
// byte occurs, and the first one that does is either found below 0x81 or leaves an odd length.
bool all_double_byte(const std::string& gbk) {
    if (gbk.empty() || gbk.size() % 2) return false;
    for (std::size_t i = 0; i < gbk.size(); i += 2)
        if (static_cast<unsigned char>(gbk[i]) < 0x81) return false;
    return true;
}

// Removes the bracketed parts of a line: (), （）, [], 【】, <>.
std::string without_brackets(const std::string& line) {
    static const std::pair<std::string, std::string> pairs[] = {
        {"(", ")"}, {"\xEF\xBC\x88", "\xEF\xBC\x89"}, {"[", "]"}, {"\xE3\x80\x90", "\xE3\x80\x91"}, {"<", ">"}};
    std::string out = line;
    for (const auto& [open, close] : pairs) {
        // Every pass removes an opening bracket, so the loop ends. A bracket that is not closed
        // takes the rest of the line with it.
        for (std::size_t at; (at = out.find(open)) != std::string::npos;) {
            const std::size_t end = out.find(close, at + open.size());
            out.erase(at, end == std::string::npos ? std::string::npos : end + close.size() - at);
        }
    }
    return out;
}

}  // namespace

std::vector<std::string> chinese_glosses(const std::string& utf8_line) {
    std::string line = without_brackets(utf8_line);
    // "n. ", "vt. " ...: a run of letters and a dot at the start.
    std::size_t start = 0;
    while (start < line.size() && std::isalpha(static_cast<unsigned char>(line[start]))) ++start;
    // The dot is required: letters that belong to the gloss itself are not taken for a mark. Only
    // one mark is removed.
    if (start > 0 && start < line.size() && line[start] == '.') line.erase(0, start + 1);
    static const std::string separators[] = {"\xEF\xBC\x9B", ";", "\xEF\xBC\x8C", ",", "\xE3\x80\x81"};  // ； ; ， , 、
    // All separators become line breaks first, so that a single loop can cut the pieces.
    for (const std::string& separator : separators)
        for (std::size_t at; (at = line.find(separator)) != std::string::npos;) line.replace(at, separator.size(), "\n");
    std::vector<std::string> glosses;
    std::size_t from = 0;
    // `<=` lets the loop visit the empty piece of an empty line or after a final separator; the
    // length check below drops it.
    while (from <= line.size()) {
        std::size_t end = line.find('\n', from);
        if (end == std::string::npos) end = line.size();
        std::string gloss = line.substr(from, end - from);
        // For a piece of blanks alone the search gives npos and erases everything; the next line
        // then erases from npos + 1, which is 0, and that is harmless on an empty string.
        gloss.erase(0, gloss.find_first_not_of(' '));
        gloss.erase(gloss.find_last_not_of(' ') + 1);
        const platform::ConversionResult gbk = platform::utf8_to_gbk_checked(gloss);
        // 需要 is 4 bytes and passes; a gloss of eight characters is 16 bytes and is left out, as is
        // one with a Latin letter or digit in it.
        if (gbk.ok && gbk.text.size() <= kGlossLimit && gbk.text.size() >= 2 && all_double_byte(gbk.text))
            glosses.push_back(gbk.text);
        from = end + 1;
    }
    return glosses;
}

bool write_engine_files(const std::string& folder, const std::vector<EngineWord>& words, EngineFileCounts& counts,
                        std::string& error) {
    std::vector<std::string> all;
    std::array<std::vector<std::string>, 9> ranges;
    // `ranked` and `carriers` point into `words`, which must not change until the entries are
    // made.
    std::vector<const EngineWord*> ranked;
    std::map<std::string, std::vector<const EngineWord*>> carriers;
    for (const EngineWord& word : words) {
        // One English word a record: an entry of several words has no page in
        // the word dictionary.
        if (word.word.find(' ') != std::string::npos) {
            ++counts.not_single;
            continue;
        }
        if (!ombrelwriter::fits_word_record(word.word)) {
            ++counts.too_long;
            continue;
        }
        all.push_back(lower(word.word));
        // A word goes on every exam list it has a bit for. Rules with `top` wait until the ranking
        // is sorted.
        for (int r = 0; r < 9; ++r)
            if ((kRangeRules[r].exams & word.exams) != 0 && kRangeRules[r].top == 0) ranges[r].push_back(all.back());
        // Rank 0 means unranked, and such a word must not come out ahead of rank 1.
        if (word.rank > 0) ranked.push_back(&word);
        // A word that has the same gloss twice is entered twice; the `seen` set below evens that
        // out.
        for (const std::string& gloss : word.glosses) carriers[gloss].push_back(&word);
    }
    // The frequency levels, and the exam list bounded by frequency.
    std::stable_sort(ranked.begin(), ranked.end(), [](const EngineWord* a, const EngineWord* b) { return a->rank < b->rank; });
    for (int r = 0; r < 9; ++r) {
        if (kRangeRules[r].top == 0) continue;
        std::set<std::string> taken;
        for (const EngineWord* word : ranked) {
            // `taken` counts every ranked word, also those the exam filter rejects. The rule {kZk,
            // 3000} therefore lists the kZk words among the first 3,000, which are fewer than
            // 3,000 unless all of them carry the bit.
            if (static_cast<int>(taken.size()) >= kRangeRules[r].top) break;
            const std::string w = lower(word->word);
            // Spellings that differ only in case use up one place, not two.
            if (!taken.insert(w).second) continue;
            if (kRangeRules[r].exams == 0 || (kRangeRules[r].exams & word->exams) != 0) ranges[r].push_back(w);
        }
    }
    const std::string dictlib = folder + "/dictlib/";
    for (int r = 0; r < 9; ++r) {
        if (!ombrelwriter::write_word_list(dictlib + ombrel::kSearchRanges[r].file_part + ".idx", ranges[r],
                                           ombrelwriter::Order::Sorted, error))
            return false;
        // Counted through a set, because two entries that are equal in lower case put the same
        // word on the list twice.
        counts.ranges[r] = static_cast<int>(std::set<std::string>(ranges[r].begin(), ranges[r].end()).size());
    }
    if (!ombrelwriter::write_word_list(dictlib + "all.idx", all, ombrelwriter::Order::Sorted, error) ||
        !ombrelwriter::write_word_list(dictlib + "spell.idx", all, ombrelwriter::Order::Sorted, error))
        return false;
    counts.ranges[9] = counts.spell_words = static_cast<int>(std::set<std::string>(all.begin(), all.end()).size());

    std::vector<ombrelwriter::ChineseEntry> entries;
    for (auto& [key, english] : carriers) {
        // The words whose own first meaning is the key before those that only
        // carry it further on, then the most frequent first.
        const auto order = [&key = key](const EngineWord* word) {
            const bool first = std::find(word->first_glosses.begin(), word->first_glosses.end(), key) !=
                               word->first_glosses.end();
            return std::pair(!first, word->rank == 0 ? INT32_MAX : word->rank);
        };
        std::stable_sort(english.begin(), english.end(),
                         [&](const EngineWord* a, const EngineWord* b) { return order(a) < order(b); });
        std::string text;
        std::set<std::string> seen;
        for (const EngineWord* word : english) {
            // The limit counts different words, so a repeated carrier does not use up one of the
            // places.
            if (seen.size() >= kMeaningsPerKey) break;
            if (!seen.insert(word->word).second) continue;
            if (!text.empty()) text += "; ";
            text += word->word;
        }
        entries.push_back({key, text});
    }
    counts.chinese_keys = static_cast<int>(entries.size());
    return ombrelwriter::write_chinese_english(dictlib + "sorvce.idx", dictlib + "sorvce.lib", std::move(entries),
                                               error);
}

std::string engine_summary(const EngineFileCounts& counts) {
    std::string line = "engine lists:";
    // Relies on `ranges` and kSearchRanges having the same order, with the list of all words at
    // index 9.
    for (int r = 0; r < 10; ++r)
        line += std::string(" ") + ombrel::kSearchRanges[r].file_part + " " + std::to_string(counts.ranges[r]);
    return line + ", spell " + std::to_string(counts.spell_words) + ", Chinese-English keys " +
           std::to_string(counts.chinese_keys) + ", " + std::to_string(counts.too_long) + " words too long, " +
           std::to_string(counts.not_single) + " not single words";
}

bool write_engine_files_for_words(const std::string& folder, const std::vector<DemoWord>& words,
                                  EngineFileCounts& counts, std::string& error) {
    std::vector<EngineWord> engine_words;
    engine_words.reserve(words.size());
    for (const DemoWord& word : words) {
        EngineWord engine_word;
        engine_word.word = word.word;
        engine_word.exams = word.exams;
        // A DemoWord without a rank holds INT_MAX, an EngineWord 0. Left unconverted, INT_MAX
        // would pass the `rank > 0` test and put the word into the frequency ranking.
        engine_word.rank = word.rank == INT_MAX ? 0 : word.rank;
        // A word with neither rank nor exam gets no glosses and so no part in the Chinese-English
        // dictionary, but it still reaches the "all" and "spell" lists.
        if (engine_word.rank > 0 || engine_word.exams != 0)
            for (const std::string& line : word.meanings) {
                // chinese_glosses searches for UTF-8 separators and brackets. In GBK the second
                // byte of a character can equal "[" or "]", so a search there could cut a
                // character in half.
                std::vector<std::string> glosses = chinese_glosses(platform::gbk_to_utf8(line));
                // Must come before the loop below, which moves the strings out of `glosses`.
                if (!glosses.empty()) engine_word.first_glosses.push_back(glosses.front());
                for (std::string& gloss : glosses) engine_word.glosses.push_back(std::move(gloss));
            }
        engine_words.push_back(std::move(engine_word));
    }
    return write_engine_files(folder, engine_words, counts, error);
}

bool write_engine_files_for_fixture(const std::string& folder, int count, EngineFileCounts& counts,
                                    std::string& error) {
    std::vector<EngineWord> words;
    for (int i = 1; i <= count; ++i) {
        // Room for "word", the ten digits of the largest int and the closing zero.
        char name[16];
        std::snprintf(name, sizeof name, "word%05d", i);
        EngineWord word{name, kZk | kGk | kCet4 | kCet6 | kKy | kToefl | kIelts | kGre, i, {}};
        // 词 and two bytes numbering the word.
        word.glosses.push_back(std::string("\xB4\xCA") + static_cast<char>(0xB0 + (i / 94) % 64) +
                               static_cast<char>(0xA1 + i % 94));
        word.first_glosses.push_back(word.glosses.back());
        // Not added to first_glosses, so rank alone orders these words under the shared key.
        // Twelve is also kMeaningsPerKey, so all of them fit into the entry.
        if (i <= 12) word.glosses.push_back("\xB4\xCA");
        words.push_back(std::move(word));
    }
    return write_engine_files(folder, words, counts, error);
}

}  // namespace demo
