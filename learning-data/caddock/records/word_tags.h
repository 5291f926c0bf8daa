// WordTagFile <book>.tag in the learner's folder: 100 little-endian 32-bit header
// words (0 when created; 4 and 8 are stamps, 10 a check value over the file),
// then one WordTag per word of the book in index order; word count = size/4 - 100.
// Callers hold the whole file as one array (element 100 + j is word j's tag) and
// hand it back to the writer, so the header travels through unchanged.
// WordTag: bits 0-2 the degree of unfamiliarity 0-5, 4-7 question word position,
// 16-27 question number, 28-31 tag type, 24-31 a notebook word's note priority.
// Every writer changes only the bits it was asked to.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "learning-data/caddock/api.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/records/page_records.h"

namespace caddock {

using WordTag = std::uint32_t;

struct WordTagLayout {
    static constexpr int kHeaderWords = 100;
    static constexpr int kHeaderBytes = kHeaderWords * 4;
    static constexpr int kStampWord1 = 4;
    static constexpr int kStampWord2 = 8;
    static constexpr int kCheckWord = 10;
    static constexpr int kMaxDegree = 5;
};

// Opens <book>.tag (created with zero tags for every word of "..\bdclib\<book>"
// when missing; with the review-notebook flag a missing file gives 0 and opens
// nothing); the word count, -1.
CADDOCK_API int vcOpenBookTagAndReturnNum(std::string_view book);
// The whole open tag file (header and tags), then the file is closed; 0, -2.
CADDOCK_API int vcReadWordTagThenCloseTag(std::vector<WordTag>& tags);
CADDOCK_API void vcCloseBookTag();
// Replaces <book>.tag by the header and as many tags as the last opened index has
// words; -3 (old file untouched) when the array is shorter or the write fails.
CADDOCK_API int vcWriteWordTagFile(std::string_view book, std::span<const WordTag> tags);
// The word tags (as vcWriteWordTagFile takes them) and the first `count` page
// records of <book>.pag (as vcWritePageTagFile) replaced as one change: whenever
// the process ends, both files are the old ones or both the new ones. A part
// that cannot be made (the tags short of the index, a count outside the array)
// is -3 and the other is written alone; a failed replacement is -3 for both,
// and both files stay as they were.
struct TagAndPageResults {
    int tags = kResultOk;
    int pages = kResultOk;
};
CADDOCK_API TagAndPageResults vcWriteWordTagAndPageTagFiles(std::string_view book, std::span<const WordTag> tags,
                                                            std::span<const PageTag> pages, int count);
CADDOCK_API int vcGetBookWordNumFromTagFile(std::string_view book);  // -1 missing or empty

CADDOCK_API int vcGetPriority(WordTag tag);
CADDOCK_API WordTag& vcSetPriority(WordTag& tag, int degree);
CADDOCK_API int vcGetTagQtWordPosition(WordTag tag);
CADDOCK_API int vcGetTagQtNo(WordTag tag);
CADDOCK_API std::uint32_t vcGetTagType(WordTag tag);
CADDOCK_API std::uint32_t vcGetNoteWordPriority(WordTag tag);
CADDOCK_API WordTag& vcSetNoteWordPriority(WordTag& tag, int priority);

// Stamp and verify every "*.tag" of the current folder but note12.tag.
// vcSetTagFile: 1 none found, 2 a file could not be updated, 3 done.
// vcScanTagFile: 1 none, 2 unreadable, 3 all good, 4 a check value wrong.
CADDOCK_API int vcSetTagFile(std::uint32_t stamp1, std::uint32_t stamp2);
CADDOCK_API int vcScanTagFile(std::uint32_t& stamp1, std::uint32_t& stamp2);

namespace detail {
// The check value of header word 10: header words 0-9 added up, then every word
// after word 10 mixed in by shifts and a multiplication.
std::uint32_t tag_check_value(std::span<const std::uint32_t> words);
// A header of zero words followed by `count` zero tags, as file bytes.
std::string blank_tag_file(std::size_t count);
}  // namespace detail

}  // namespace caddock
