/*
 * Turns lists of entries into binary dictionary files made of fixed-size records in key order.
 * Each writer sorts its entries and drops repeated keys first, then builds the complete output in
 * memory, so a rejected entry returns before any file is touched. The word and expression writers
 * put their text in a second file, and each record holds the offset and lengths needed to find its
 * part; the meaning library keeps everything inside the record. The section builders are
 * independent of the writers: a caller uses them to prepare the strings it stores in the entries.
 */
#include "common/dictwriter/dictwriter.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "common/dict/formats.h"
#include "common/text/strings.h"
#include "platform/files/files.h"

namespace dictwriter {

namespace format = brambix::dict_format;
// put_int copies an integer's bytes as they lie in memory, so the host's byte order becomes the
// file's. A big-endian build would write every offset and length reversed.
static_assert(std::endian::native == std::endian::little, "records are written little-endian");

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Folds A to Z only and ignores the locale, so bytes of multi-byte characters pass through
// unchanged.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Leaves at least one byte of the key field unused, which stays zero and ends the key. With a key
// length of 4, "apple" becomes "app"; a word that already fits is returned whole.
std::string cut_key(std::string_view word, int key_length) {
    return std::string(word.substr(0, static_cast<std::size_t>(key_length - 1)));
}

// Bytes are compared as unsigned, so those from 0x80 up sort after ASCII whether or not the
// platform's char is signed. A key that is a prefix of another sorts first.
bool key_less(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
    });
}

// Derived from key_less so that sorting and duplicate removal cannot disagree: "Run" and "run" are
// equal here because neither sorts before the other.
bool key_equal(const std::string& a, const std::string& b) { return !key_less(a, b) && !key_less(b, a); }

// Sorts by the cut key and drops later entries whose cut key repeats one before.
template <class Entry, class KeyOf>
bool sort_entries(std::vector<Entry>& entries, KeyOf key_of, int key_length, std::string& error) {
    // The whole key is tested, not just the part that will be kept. A NUL inside it would end the
    // key early in its zero-padded field.
    for (const Entry& entry : entries) {
        const std::string& key = key_of(entry);
        if (key.empty() || key.find('\0') != std::string::npos) {
            error = "empty key or key with NUL: '" + key + "'";
            return false;
        }
    }
    // The sort must be stable: entries with equal cut keys keep the caller's order, so the first
    // one given is the one that survives below. With a key length of 4, "apple" followed by
    // "Apply" compare equal as "app" and "App", and "apple" stays.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        return key_less(cut_key(key_of(a), key_length), cut_key(key_of(b), key_length));
    });
    // std::unique compares neighbours only, so it relies on the sort above having brought equal
    // keys together.
    auto last = std::unique(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        return key_equal(cut_key(key_of(a), key_length), cut_key(key_of(b), key_length));
    });
    entries.erase(last, entries.end());
    return true;
}

// Has no bounds check: the caller passes a key already cut to its field. The zeros the record was
// filled with serve as terminator and padding.
void put_key(std::string& record, std::string_view key) { std::memcpy(record.data(), key.data(), key.size()); }

void put_int(std::string& record, std::size_t at, std::uint32_t value) { std::memcpy(record.data() + at, &value, 4); }

bool write_file(const std::string& path, std::string_view bytes, std::string& error) {
    std::error_code code;
    if (platform::replace_file_contents(path, bytes, code)) return true;
    error = "cannot write " + path + ": " + code.message();
    return false;
}

// The seven sections of an entry are appended back to back without separators, and the record
// stores one offset and seven lengths. A section's start is therefore the offset plus the lengths
// before it: with lengths 10, 4 and 7, section 2 begins at offset + 14. Changing the order of the
// sections breaks this sum.
bool write_sectioned(const std::string& index_path, const std::string& explain_path, std::vector<WordEntry> entries,
                     int record_size, int key_length, std::string& error) {
    if (!sort_entries(entries, [](const WordEntry& e) -> const std::string& { return e.word; }, key_length, error))
        return false;
    std::string index, explain;
    for (const WordEntry& entry : entries) {
        // The grade shares a 32-bit field with the length of section 1, so it has to fit in the
        // bits above that length.
        if (entry.grade < 0 || entry.grade > format::kMaxGrade) {
            error = "grade out of range for " + entry.word;
            return false;
        }
        std::string record(static_cast<std::size_t>(record_size), '\0');
        put_key(record, cut_key(entry.word, key_length));
        const std::size_t fields = static_cast<std::size_t>(key_length);
        if (explain.size() > UINT32_MAX) {
            error = "explanation file too large";
            return false;
        }
        put_int(record, fields + format::kOffsetField, static_cast<std::uint32_t>(explain.size()));
        for (int s = 0; s < format::kSectionCount; ++s) {
            const std::size_t length = entry.sections[static_cast<std::size_t>(s)].size();
            // Section 0 has its length field to itself and may grow to INT32_MAX; the later
            // sections must fit under the mask.
            if ((s > 0 && length > format::kSectionLengthMask) || length > INT32_MAX) {
                error = "section " + std::to_string(s) + " too long for " + entry.word;
                return false;
            }
            std::uint32_t field = static_cast<std::uint32_t>(length);
            // Only section 1 carries the grade. With a shift of 16, grade 3 and length 10 would be
            // stored as 0x0003000A.
            if (s == 1) field |= static_cast<std::uint32_t>(entry.grade) << format::kGradeShift;
            put_int(record, fields + format::kLengthFields + 4 * static_cast<std::size_t>(s), field);
            explain += entry.sections[static_cast<std::size_t>(s)];
        }
        index += record;
    }
    return write_file(index_path, index, error) && write_file(explain_path, explain, error);
}

std::string join_lines(std::span<const std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += kCrLf;
    }
    return text;
}

}  // namespace

// Adds the brackets itself, so the pronunciation is passed without them, unlike
// MeanEntry::pronunciation. An empty one still gives a "[]" line.
std::string meaning_section(std::string_view pronunciation, std::span<const std::string> lines) {
    return "[" + std::string(pronunciation) + "]" + std::string(kCrLf) + join_lines(lines);
}

std::string lines_section(std::span<const std::string> lines) { return join_lines(lines); }

std::string example_section(std::span<const Example> examples) {
    std::string text;
    for (const Example& example : examples) {
        text += example.recorded ? format::kSoundSentence : format::kSpeechSentence;
        text += example.sentence;
        text += kCrLf;
        // A sentence without a translation has no translation line at all: an
        // empty one would show as a bare save link on the detail page.
        if (example.translation.empty()) continue;
        text += format::kTranslationPrefix;
        text += example.translation;
        text += kCrLf;
    }
    return text;
}

// Synonyms "big" and "large" with antonym "small" give the synonym heading, "big,large", CR LF,
// the antonym heading and "small". With antonyms alone, the synonym heading is still written and
// the antonym heading follows it on the same line.
std::string related_section(std::span<const std::string> synonyms, std::span<const std::string> antonyms) {
    if (synonyms.empty() && antonyms.empty()) return {};
    auto comma_list = [](std::span<const std::string> words) {
        std::string list;
        for (std::size_t i = 0; i < words.size(); ++i) list += (i ? "," : "") + words[i];
        return list;
    };
    std::string text(format::kSynonymHeading);
    text += comma_list(synonyms);
    if (!antonyms.empty()) {
        if (!synonyms.empty()) text += kCrLf;
        text += format::kAntonymHeading;
        text += comma_list(antonyms);
    }
    return text;
}

std::string expression_meaning(std::string_view title, std::span<const std::string> lines) {
    return std::string(title) + std::string(kCrLf) + join_lines(lines);
}

// Shares its layout with the English-Chinese dictionary; only the record size and key length
// differ. The numeric fields are placed relative to the end of the key, so they move with its
// length.
bool write_word_dictionary(const std::string& index_path, const std::string& explain_path,
                           std::vector<WordEntry> entries, std::string& error) {
    return write_sectioned(index_path, explain_path, std::move(entries), format::kWordRecordSize,
                           format::kWordKeyLength, error);
}

bool write_ec_dictionary(const std::string& index_path, const std::string& explain_path,
                         std::vector<WordEntry> entries, std::string& error) {
    return write_sectioned(index_path, explain_path, std::move(entries), format::kEcRecordSize,
                           format::kEcKeyLength, error);
}

// Each record stores one offset and two lengths, the examples following the meaning directly. A
// meaning of 30 bytes at offset 100 puts the examples at 130; if they take 50 bytes, the next
// entry starts at 180.
bool write_exp_dictionary(const std::string& index_path, const std::string& explain_path,
                          std::vector<ExpEntry> entries, std::string& error) {
    if (!sort_entries(entries, [](const ExpEntry& e) -> const std::string& { return e.expression; },
                      format::kExpKeyLength, error))
        return false;
    std::string index, explain;
    for (const ExpEntry& entry : entries) {
        if (explain.size() > UINT32_MAX || entry.meaning.size() > INT32_MAX || entry.examples.size() > INT32_MAX) {
            error = "expression file too large";
            return false;
        }
        std::string record(format::kExpRecordSize, '\0');
        put_key(record, cut_key(entry.expression, format::kExpKeyLength));
        put_int(record, format::kExpOffsetAt, static_cast<std::uint32_t>(explain.size()));
        put_int(record, format::kExpMeaningLengthAt, static_cast<std::uint32_t>(entry.meaning.size()));
        put_int(record, format::kExpExampleLengthAt, static_cast<std::uint32_t>(entry.examples.size()));
        explain += entry.meaning;
        explain += entry.examples;
        index += record;
    }
    return write_file(index_path, index, error) && write_file(explain_path, explain, error);
}

// Once the keys are accepted, no entry makes this writer fail: a pronunciation that does not fit
// is left out, and the meaning is limited to the room in its record.
bool write_meaning_library(const std::string& path, std::vector<MeanEntry> entries, std::string& error) {
    if (!sort_entries(entries, [](const MeanEntry& e) -> const std::string& { return e.word; },
                      format::kMeanKeyLength, error))
        return false;
    std::string library;
    for (const MeanEntry& entry : entries) {
        const std::string word = cut_key(entry.word, format::kMeanKeyLength);
        std::string record(format::kMeanRecordSize, '\0');
        put_key(record, word);
        // The pronunciation goes one byte past the word, so the zero between them ends the word:
        // after "run" it starts at byte 4. When it is left out, those bytes stay zero and read as
        // an empty string.
        if (!entry.pronunciation.empty() &&
            word.size() + entry.pronunciation.size() <= static_cast<std::size_t>(format::kMeanWordAndPronMax))
            std::memcpy(record.data() + word.size() + 1, entry.pronunciation.data(), entry.pronunciation.size());
        std::string meaning = entry.meaning;
        brambix::CStrRtrim(meaning, format::kMeanRecordSize - format::kMeanTextAt - 1);  // room for the NUL
        std::memcpy(record.data() + format::kMeanTextAt, meaning.data(), meaning.size());
        library += record;
    }
    return write_file(path, library, error);
}

}  // namespace dictwriter
