// The word dictionary handle: set-up, searches, sections, meaning and
// pronunciation, neighbour and related-word lists. Layout in formats.h; the
// formatted detail is in detail_text.cpp.
#include <array>
#include <bit>
#include <cstring>

#include "common/dict/dictionary.h"
#include "common/dict/ending_rules.h"
#include "common/dict/formats.h"
#include "common/dict/handle_common.h"
#include "common/dict/word_sections.h"
#include "common/text/strings.h"

namespace brambix {

// The offset and the lengths are copied from the file into integers without swapping bytes, so on
// another byte order every one of them would be read wrongly.
static_assert(std::endian::native == std::endian::little, "index records are little-endian");

using namespace dict_format;
using handle_common::is_open;
using handle_common::text_buffer;

namespace word_sections {

// Needs an open handle. The bytes go into a local array first, so a failed read returns -1 and
// leaves the current record as it was.
int load_record(DictObject& dict, std::int64_t offset) {
    std::array<char, kWordRecordSize> raw{};
    if (offset < 0 || !dict.index_stream->read_record(offset, raw)) return -1;
    // Decoding comes before the copy, because it takes the grade out of the second length. The
    // handle then only ever holds lengths without grade bits.
    const int grade = DecodeIdx(raw, static_cast<std::uint32_t>(offset), kWordKeyLength);
    std::memcpy(&dict.current, raw.data(), raw.size());
    return grade;
}

// Finds the text by adding up lengths: those before `first` move the start, and the next `count`
// give the size. With offset 100 and lengths 10, 20, 30, section 1 starts at 110 and has 20 bytes.
// Negative lengths count as 0. The handle must be open and hold the record of the wanted word.
std::string read_sections(const DictObject& dict, int first, int count) {
    std::int64_t start = dict.current.offset;
    // 64-bit sums leave room for a 32-bit offset and seven large lengths, so a damaged record
    // cannot make them wrap round to a wrong place.
    std::int64_t length = 0;
    for (int s = 0; s < first + count && s < kSectionCount; ++s) {
        const std::int64_t l = std::max<std::int32_t>(0, dict.current.lengths[s]);
        (s < first ? start : length) += l;
    }
    // The stream takes a 32-bit position, and casting a larger start would silently read from
    // elsewhere in the file.
    if (start > UINT32_MAX) return {};
    std::string text = dict.explain_stream->read(static_cast<std::uint32_t>(start), length);
    DecodeExplain(text, static_cast<std::uint32_t>(start));
    return text;
}

std::string read_section(const DictObject& dict, int section) { return read_sections(dict, section, 1); }

}  // namespace word_sections

using word_sections::load_record;
using word_sections::read_section;

namespace {

// Search result of either kind: the record loaded (grade > 0) and whether it matched.
struct Found {
    int grade = -1;
    bool exact = false;
};

Found search_exact(DictObject& dict, std::string_view word) {
    if (!is_open(dict)) return {};
    const std::int64_t offset = dict.index_stream->find_exact(word, kWordRecordSize, kWordKeyLength);
    if (offset < 0) return {};
    // The flag is set even if the record then cannot be read, so callers look at the grade before
    // they trust `exact`.
    return {load_record(dict, offset), true};
}

Found search_closest(DictObject& dict, std::string_view word) {
    if (!is_open(dict)) return {};
    bool found = false;
    // `found` tells a match from a mere neighbour. Both load their record, so the current word
    // changes even when the search misses.
    const std::int64_t offset = dict.index_stream->find_closest(found, word, kWordRecordSize, kWordKeyLength);
    if (offset < 0) return {};
    return {load_record(dict, offset), found};
}

// Section 0 split at its first "]": the pronunciation with its brackets, and the
// meaning from the third byte after it (past "]" and the line break).
int split_meaning(DictObject& dict, const Found& found, int result, std::string* meaning,
                  std::string* pronunciation) {
    // Returns 0 without a record or without text, the section's length if there is no "]", and
    // otherwise the `result` passed in. The outputs are not cleared here, so callers do that
    // first.
    if (found.grade < 0) return 0;
    // This is a reference to the handle's text buffer, so the whole section stays there after the
    // call and replaces what the buffer held before.
    std::string& section = text_buffer(dict);
    section = read_section(dict, kMeaning);
    if (section.empty()) return 0;
    const auto bracket = section.find(']');
    if (bracket == std::string::npos) return static_cast<int>(section.size());
    if (pronunciation != nullptr) *pronunciation = section.substr(0, bracket + 1);
    // In "[gud]\r\nadj. good" the bracket is at 4 and the meaning starts at 7. The size is
    // compared first because substr throws for a start beyond the end, as with a section that is
    // just "[x]".
    if (meaning != nullptr) {
        *meaning = bracket + 3 < section.size() ? section.substr(bracket + 3) : std::string();
        StrongRtrim(*meaning);
    }
    return result;
}

void clear(std::string* a, std::string* b) {
    if (a != nullptr) a->clear();
    if (b != nullptr) b->clear();
}

}  // namespace

DictObject::~DictObject() { handle_common::close_streams(*this); }

int vcInitDictObject(DictObject& dict, std::string_view index_path, std::string_view explain_path,
                     std::string* text_buffer_of_caller) {
    return handle_common::init_handle(dict, kWordRecordSize, kWordKeyLength, index_path, explain_path,
                                      text_buffer_of_caller);
}

int vcCmOpenDict(DictObject& dict) { return handle_common::open_streams(dict) ? 1 : -1; }

int vcCmOpenDictDirect(DictObject& dict, std::string_view index_path, std::string_view explain_path,
                       std::string* text_buffer_of_caller) {
    vcInitDictObject(dict, index_path, explain_path, text_buffer_of_caller);
    return vcCmOpenDict(dict);
}

int vcCmCloseDict(DictObject& dict) {
    handle_common::close_streams(dict);
    return 0;
}

int vcCmSearchWord(DictObject& dict, std::string_view word) { return search_exact(dict, word).grade; }

// The sign can carry the kind of match because a grade is never 0. A result of -1 means either no
// record or a neighbour of grade 1.
int vcCmSearchWordClosest(DictObject& dict, std::string_view word) {
    const Found found = search_closest(dict, word);
    if (found.grade < 0) return -1;
    return found.exact ? found.grade : -found.grade;
}

// Takes the first candidate that the dictionary contains, so the order of the ending rules
// decides. Success leaves the base form's record loaded, ready for the section calls. The result
// is a length, hence 0 for a miss as well as for a closed handle.
int vcCmSearchOrignalWord(DictObject& dict, std::string_view word, std::string& out) {
    out.clear();
    if (!is_open(dict)) return 0;
    for (const std::string& candidate : ending_rules::base_form_candidates(word)) {
        if (search_exact(dict, candidate).grade < 0) continue;
        // Taken from the record and not from the candidate, so the word has the stored spelling
        // and is cut to the key length.
        out = handle_common::key_text(dict.current.key, kWordKeyLength);
        return static_cast<int>(out.size());
    }
    return 0;
}

int vcCmGetAllDetails(DictObject& dict, std::string& buffer) {
    buffer.clear();
    if (!is_open(dict)) return -1;
    buffer = word_sections::read_sections(dict, 0, kSectionCount);
    return static_cast<int>(buffer.size());
}

int vcCmGetADetail(DictObject& dict, std::string& buffer, int section) {
    buffer.clear();
    if (!is_open(dict)) return -1;
    if (section < 0 || section >= kSectionCount) return 0;
    buffer = read_section(dict, section);
    return static_cast<int>(buffer.size());
}

int vcCmGetDictMeanAndPron(DictObject& dict, std::string_view word, std::string* meaning,
                           std::string* pronunciation) {
    // Emptied before any check, so a closed handle or an absent word cannot leave text from an
    // earlier call.
    clear(meaning, pronunciation);
    if (!is_open(dict)) return -1;
    const Found found = search_exact(dict, word);
    return split_meaning(dict, found, found.grade, meaning, pronunciation);
}

int vcCmGetDictMeanAndPronClosest(DictObject& dict, std::string_view word, std::string* meaning,
                                  std::string* pronunciation) {
    clear(meaning, pronunciation);
    if (!is_open(dict)) return -1;
    const Found found = search_closest(dict, word);
    if (found.grade < 0) return 0;
    const int signed_grade = found.exact ? found.grade : -found.grade;
    // The result is ignored on purpose: the signed grade is returned even if section 0 is empty or
    // has no bracket, unlike in the exact lookup.
    split_meaning(dict, found, signed_grade, meaning, pronunciation);
    return signed_grade;
}

int vcCmGetDictPron(DictObject& dict, std::string_view word, std::string& pronunciation) {
    const int result = vcCmGetDictMeanAndPron(dict, word, nullptr, &pronunciation);
    // Covers a closed handle, an absent word and an empty section. A section without "]" returns
    // its length, which is positive, so there the pronunciation stays empty.
    if (result <= 0) pronunciation = "[]";
    return result;
}

int vcFillListWithEnglish(DictObject& dict, platform::ListSink& list) {
    if (!is_open(dict)) return -1;
    // Only the index stream is passed and not the current record, so the place in the list depends
    // on the stream's own state.
    return handle_common::fill_neighbours(*dict.index_stream, kWordRecordSize, kWordKeyLength, list);
}

// Splits the related-word section at its commas. "desert, leave", the antonym heading and "keep"
// put two words into the first list and one into the second. The section is read into the handle's
// buffer and replaces the text there.
void vcFillRelatedWordList(DictObject& dict, platform::ListSink& synonyms, platform::ListSink& antonyms) {
    if (!is_open(dict)) return;
    std::string& section = text_buffer(dict);
    section = read_section(dict, kRelated);
    if (section.empty()) return;

    constexpr std::size_t kMaxWordBytes = 99;
    platform::ListSink* current = &synonyms;
    std::string word;
    bool collecting = false;
    // Trimming takes off the space after a comma and the line break before the antonym heading.
    // What is empty after that is not added.
    auto add_word = [&] {
        Ltrim(word);
        StrongRtrim(word);
        if (!word.empty()) current->add(word);
        word.clear();
        collecting = false;
    };
    for (std::size_t i = kRelatedHeadingBytes; i < section.size(); ++i) {
        const char c = section[i];
        // The cast matters where char is signed: a byte from 0x80 up would otherwise be negative
        // and never equal the constant.
        if (static_cast<unsigned char>(c) == kAntonymHeadingLead) {
            if (collecting) add_word();
            // One less than the heading's size, because the loop adds the last step itself.
            i += kRelatedHeadingBytes - 1;
            current = &antonyms;
        } else if (c == ',') {
            add_word();
        } else {
            // Bytes beyond the limit are dropped, but the word goes on until the next comma, so
            // its rest does not become a word of its own.
            if (word.size() < kMaxWordBytes) word += c;
            collecting = true;
        }
    }
    // The last word has no comma behind it and would be lost without this call.
    if (collecting) add_word();
}

// Leaves the bytes as they are and returns their number.
int DecodeExplain(std::span<char> bytes, std::uint32_t /*file_position*/) {
    return static_cast<int>(bytes.size());
}

// Separates the grade from the lengths within the record and returns it, or -1 if the record is
// too short. With a 20-byte key the lengths start at 24 and need 28 bytes, exactly the 52 of a
// word record.
int DecodeIdx(std::span<char> record, std::uint32_t /*file_position*/, int key_length) {
    const std::size_t lengths_at = static_cast<std::size_t>(key_length) + kLengthFields;
    if (key_length < 0 || record.size() < lengths_at + sizeof(std::int32_t) * kSectionCount) return -1;
    std::int32_t lengths[kSectionCount];
    // Copied out because the record is a plain byte range that need not be aligned for integers.
    std::memcpy(lengths, record.data() + lengths_at, sizeof lengths);
    // Must come before the loop, which wipes these bits. A second length of 589844 is 9 × 65536 +
    // 20, so the grade is 9 and 20 remains as the length.
    const auto stored_grade = static_cast<std::uint32_t>(lengths[1]) >> kGradeShift;
    // Starts at 1, so section 0 keeps its full 32-bit length and may even be negative, which
    // read_sections treats as empty.
    for (int s = 1; s < kSectionCount; ++s)
        lengths[s] = static_cast<std::int32_t>(static_cast<std::uint32_t>(lengths[s]) & kSectionLengthMask);
    // The grade is gone from the record after this, so decoding the same bytes a second time would
    // report the value for no grade.
    std::memcpy(record.data() + lengths_at, lengths, sizeof lengths);
    return stored_grade == 0 ? kGradeWhenNone : static_cast<int>(stored_grade);
}

}  // namespace brambix
