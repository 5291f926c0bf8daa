/*
 * Parses WordNet's text files into per-word examples, synonyms and antonyms. The data files are
 * read first into one synset map per part of speech, keyed by offset, and the index files give
 * each lemma its list of offsets in sense order. Only when all parts are loaded does a second pass
 * walk the lemmas, look their offsets up and collect results, because an antonym pointer may lead
 * into another part's map. The index into kParts ties the maps, the sense lists and the pointers
 * together.
 */
#include "demo/wordnet.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/paths/paths.h"

namespace demo {
namespace {

// A link from one synset to another, or between single words of the two. The target is an offset
// that means something only together with the part.
struct Pointer {
    std::string symbol;
    long target = 0;
    int part = 0;  // index into kParts
    int source_word = 0;  // 1-based; 0: the whole synset
    // 1-based like the source; 0 takes in all words of the target synset.
    int target_word = 0;
};

// The word order matters: pointers name their source and target words by position in this list.
struct Synset {
    std::vector<std::string> words;  // as WordNet writes them, '_' for a blank
    std::vector<Pointer> pointers;
    std::vector<std::string> examples;
};

// The order fixes the part numbers that part_of returns, and each name is also the suffix of the
// "data." and "index." files.
constexpr std::array<const char*, 4> kParts = {"noun", "verb", "adj", "adv"};

// Satellite adjectives ('s') are stored in the adjective file, so they share number 2 with 'a'.
int part_of(char ss_type) {
    switch (ss_type) {
    case 'n': return 0;
    case 'v': return 1;
    case 'a': case 's': return 2;
    case 'r': return 3;
    default: return -1;
    }
}

// The whole text must be hexadecimal: "0a" gives 10, while "0x" or an empty text fails.
bool read_hex(const std::string& text, int& value) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    return failure == std::errc() && end == text.data() + text.size();
}

// An adjective's syntactic marker ("galore(ip)") is not part of the word.
std::string without_marker(std::string word) {
    const std::size_t open = word.find('(');
    if (open != std::string::npos) word.resize(open);
    return word;
}

// One line of a data file; false for a damaged one.
bool parse_data_line(const std::string& line, long& offset, Synset& synset) {
    // Without a bar the whole line is parsed as fields and the synset simply has no examples.
    const std::size_t bar = line.find(" | ");
    std::istringstream in(line.substr(0, bar));
    std::string lex_file, ss_type, count_text;
    // The stream reads decimal by default, so the padding zeros of an offset do no harm:
    // "00001740" is 1740.
    if (!(in >> offset >> lex_file >> ss_type >> count_text)) return false;
    int count = 0;
    // The word count is hexadecimal, unlike the pointer count further on, which is decimal.
    if (!read_hex(count_text, count)) return false;
    synset = Synset{};
    for (int i = 0; i < count; ++i) {
        std::string word, lex_id;
        if (!(in >> word >> lex_id)) return false;
        synset.words.push_back(without_marker(std::move(word)));
    }
    int pointers = 0;
    if (!(in >> pointers)) return false;
    for (int i = 0; i < pointers; ++i) {
        Pointer pointer;
        std::string part, words;
        // The last field packs two hexadecimal word numbers: "0102" links word 1 of this synset to
        // word 2 of the target, and "0000" links the synsets as wholes.
        if (!(in >> pointer.symbol >> pointer.target >> part >> words) || part.size() != 1 || words.size() != 4)
            return false;
        pointer.part = part_of(part[0]);
        if (pointer.part < 0 || !read_hex(words.substr(0, 2), pointer.source_word) ||
            !read_hex(words.substr(2), pointer.target_word))
            return false;
        synset.pointers.push_back(std::move(pointer));
    }
    if (bar != std::string::npos) synset.examples = gloss_examples(line.substr(bar + 3));
    return true;
}

// Ignores ASCII case, since a synset may write a word with capitals where the index has it in
// lower case.
bool same_letters(std::string_view a, std::string_view b) {
    return platform::ascii_lower(std::string(a)) == platform::ascii_lower(std::string(b));
}

// Keeps the order of first appearance, so words and sentences from earlier senses stay in front.
// The comparison is exact, case included.
void add_once(std::vector<std::string>& list, const std::string& word) {
    if (std::find(list.begin(), list.end(), word) == list.end()) list.push_back(word);
}

// The licence lines at the head of a data file ("  12 text"), without their numbers.
std::string licence_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line, text;
    // Stops at the first line that does not begin with two blanks, which is where the synsets
    // start.
    while (std::getline(in, line) && line.rfind("  ", 0) == 0) {
        std::size_t at = line.find_first_not_of(' ');
        // In "  12 text" the number starts at 2 and the next blank is at 4, so the text from 5 on
        // is kept. A line with nothing after its number becomes an empty line.
        at = line.find(' ', at);
        std::string rest = at == std::string::npos ? "" : line.substr(at + 1);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r')) rest.pop_back();
        text += rest + "\r\n";
    }
    return text;
}

}  // namespace

std::vector<std::string> gloss_examples(const std::string& gloss) {
    std::vector<std::string> examples;
    // Quotes are taken in pairs, and the search goes on behind each closing one, so text between
    // two examples is never mistaken for an example.
    for (std::size_t open = gloss.find('"'); open != std::string::npos;) {
        const std::size_t close = gloss.find('"', open + 1);
        // An opening quote without a partner ends the search; the examples found before it are
        // kept.
        if (close == std::string::npos) break;
        std::string example = gloss.substr(open + 1, close - open - 1);
        while (!example.empty() && example.back() == ' ') example.pop_back();
        if (!example.empty()) examples.push_back(std::move(example));
        open = gloss.find('"', close + 1);
    }
    return examples;
}

bool read_wordnet(const std::string& folder, WordNetData& data, std::string& error) {
    namespace fs = std::filesystem;
    // One map per part, because an offset is a position within one data file and may occur in
    // another file too.
    std::array<std::unordered_map<long, Synset>, 4> synsets;
    // Each single-word lemma's synsets, by part of speech, in sense order.
    std::unordered_map<std::string, std::array<std::vector<long>, 4>> senses;
    std::vector<std::string> lemmas;  // in the order first met, for a stable result
    int parts_read = 0;
    for (std::size_t p = 0; p < kParts.size(); ++p) {
        std::ifstream data_file(fs::path(folder) / (std::string("data.") + kParts[p]), std::ios::binary);
        std::ifstream index_file(fs::path(folder) / (std::string("index.") + kParts[p]), std::ios::binary);
        // A part needs both of its files. If one is lacking the part is left out whole, and
        // pointers into it later find no target.
        if (!data_file || !index_file) continue;
        ++parts_read;
        if (data.licence.empty()) data.licence = licence_of(fs::path(folder) / (std::string("data.") + kParts[p]));
        std::string line;
        while (std::getline(data_file, line)) {
            if (line.empty() || line[0] == ' ') continue;
            long offset = 0;
            Synset synset;
            if (!parse_data_line(line, offset, synset)) continue;
            ++data.synsets;
            data.examples += static_cast<int>(synset.examples.size());
            synsets[p].emplace(offset, std::move(synset));
        }
        while (std::getline(index_file, line)) {
            if (line.empty() || line[0] == ' ') continue;
            std::istringstream in(line);
            std::string lemma, part;
            int synset_count = 0, pointer_count = 0;
            if (!(in >> lemma >> part >> synset_count >> pointer_count)) continue;
            std::string skipped;
            // Passes over the pointer symbols and the two sense counts that follow them, so that
            // the next field is the first synset offset. With 3 pointer symbols, 5 fields are
            // skipped.
            for (int i = 0; i < pointer_count + 2 && in >> skipped; ++i) {
            }
            if (lemma.find('_') != std::string::npos) continue;
            // A lemma found under several parts of speech shares one entry, with a separate offset
            // list for each part, and is put into the order list only once.
            auto [found, fresh] = senses.try_emplace(lemma);
            if (fresh) lemmas.push_back(lemma);
            long offset = 0;
            for (int i = 0; i < synset_count && in >> offset; ++i) found->second[p].push_back(offset);
        }
    }
    if (parts_read == 0) {
        error = "no WordNet database in " + folder;
        return false;
    }
    for (const std::string& lemma : lemmas) {
        const auto& by_part = senses[lemma];
        WordNetWord word;
        std::size_t most = 0;
        for (const auto& list : by_part) most = std::max(most, list.size());
        // Goes by rank first and part second: with two noun senses and one verb sense, the order
        // is noun 1, verb 1, noun 2.
        for (std::size_t rank = 0; rank < most; ++rank) {
            for (std::size_t p = 0; p < kParts.size(); ++p) {
                if (rank >= by_part[p].size()) continue;
                const auto synset = synsets[p].find(by_part[p][rank]);
                // An offset whose data line was damaged has no synset, so the sense is passed
                // over.
                if (synset == synsets[p].end()) continue;
                for (const std::string& example : synset->second.examples) add_once(word.examples, example);
                // The lemma's own 1-based place in this synset, needed to tell which word-level
                // pointers are its own. It stays 0 if no member matches, and then only pointers of
                // the whole synset count.
                int lemma_number = 0;
                const std::vector<std::string>& members = synset->second.words;
                for (std::size_t m = 0; m < members.size(); ++m) {
                    if (same_letters(members[m], lemma)) {
                        if (lemma_number == 0) lemma_number = static_cast<int>(m) + 1;
                    } else if (members[m].find('_') == std::string::npos) {
                        add_once(word.synonyms, members[m]);
                    }
                }
                for (const Pointer& pointer : synset->second.pointers) {
                    // "!" marks an antonym. A pointer with source word 2 belongs to the second
                    // member alone, so a lemma in place 1 must not take it over; source word 0
                    // holds for all members.
                    if (pointer.symbol != "!" || (pointer.source_word != 0 && pointer.source_word != lemma_number))
                        continue;
                    // The pointer's own part picks the map, not the part being walked.
                    const auto target = synsets[pointer.part].find(pointer.target);
                    if (target == synsets[pointer.part].end()) continue;
                    const std::vector<std::string>& targets = target->second.words;
                    for (std::size_t t = 0; t < targets.size(); ++t)
                        if ((pointer.target_word == 0 || pointer.target_word == static_cast<int>(t) + 1) &&
                            targets[t].find('_') == std::string::npos)
                            add_once(word.antonyms, targets[t]);
                }
            }
        }
        // A lemma with nothing to show gets no entry, so a failed lookup in the result also covers
        // words that WordNet knows.
        if (!word.examples.empty() || !word.synonyms.empty() || !word.antonyms.empty())
            data.words.emplace(lemma, std::move(word));
    }
    return true;
}

}  // namespace demo
