// Upgrade of a learner's records written by the 2001 and 2003 editions, and the
// converters of the older record layouts kept for old callers.
//   "bookindex_2001.txt" (current folder): the 2001 catalogue, GBK lines; a line
//     holding "####" starts the next class (classes count from 0), every other
//     line, empty ones too, is the title of the next book of the class; the old
//     id is "<class>b<book>". Every such book the learner has tags of becomes the
//     learner-made book "zj<title>(2001版)".
//   "upgrade_2003_7.txt" (current folder): lines "old id#new id#title" up to the
//     end or the first empty line; a '*' in the new-id field marks a book the
//     learner made, which becomes "zj<title>(2003版)".
//   2001 page file <id>.pag: 400 header bytes, then one uint32 per page (low 16
//     bits: bits 14-15 the status 11 learned, 10 in learning, 00 new; bit 13 the
//     mark). 2001 day file <id>.day: 8-byte records {uint32 day, uint32 page}.
//   98 tags: 16-bit values, the first 100 a header; 98 pages: 16-bit values after
//     a first one; 98 days: 6-byte records {int32, int16}.
// Folders are passed without a trailing backslash. Every file is written
// atomically; outside titles and ids become file names only when they are safe.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "learning-data/caddock/api.h"

namespace caddock {

struct UpgradeFiles {
    static constexpr std::string_view kCatalog2001 = "bookindex_2001.txt";
    static constexpr std::string_view kMap2003 = "upgrade_2003_7.txt";
    static constexpr std::string_view kClassMark = "####";
    static constexpr std::size_t kLineBytes = 198;
    static constexpr std::size_t kIdBytes = 19;
    // "(2001版)" and "(2003版)"
    static constexpr std::string_view kSuffix2001 = "(2001\xB0\xE6)";
    static constexpr std::string_view kSuffix2003 = "(2003\xB0\xE6)";
    // "文件丢失，升级失败." in the caption "Kalvo7.0"
    static constexpr std::string_view kMissingMapText =
        "\xCE\xC4\xBC\xFE\xB6\xAA\xCA\xA7\xA3\xAC\xC9\xFD\xBC\xB6\xCA\xA7\xB0\xDC.";
    static constexpr std::string_view kCaption = "Kalvo7.0";
};

// The upgrades of a whole learner folder; a missing map file is told to the
// learner and changes nothing.
CADDOCK_API void vc2001OriBookRecTo7(std::string_view old_learner, std::string_view new_learner,
                                     std::string_view old_books, std::string_view new_books);
CADDOCK_API void vc2003OriBookRecTo7(std::string_view old_learner, std::string_view new_learner,
                                     std::string_view old_books, std::string_view new_books);
// One book's 2001 tags, pages and days into new_folder\<new id>.tag and .pag;
// 0 (also when the old page file is missing: only the tags are copied), -1 when
// the page file cannot be written or the day file is missing (the page file is
// then written with every page unlearned).
CADDOCK_API int vcConvert2001BookRecTo2003(std::string_view old_id, std::string_view new_id,
                                           std::string_view old_folder, std::string_view new_folder);
// The text after the last backslash; its length in characters.
CADDOCK_API int vcGetUserNameFromPath(std::string_view path, std::string& out);
CADDOCK_API int vc2001IsMarkedPage(std::uint32_t value);     // 0x2000 or 0
CADDOCK_API int vc2001GetPageStatus(std::uint32_t value);    // 3, 2, 1, or 0x4000 for the pattern 01

// Older layouts, without callers in the suite.
CADDOCK_API void vcConvert2000Tag(std::span<std::int32_t> tags, int count);
CADDOCK_API int vcIsAllDigit(std::string_view text);
// Every regular file of the source folder into the target folder (both with a
// trailing backslash), replacing; 0, -1 when the source holds none.
CADDOCK_API int vcCopyAllFile(std::string_view target_folder, std::string_view source_folder);
// Every 98 file of the kind in the source folder into the target folder; 0, -1 when none.
CADDOCK_API int vcConvertAll98TagFile(std::string_view source_folder, std::string_view target_folder);
CADDOCK_API int vcConvertAll98PagFile(std::string_view source_folder, std::string_view target_folder);
CADDOCK_API int vcConvertAll98DayFile(std::string_view source_folder, std::string_view target_folder);
// One book's 98 records from "..\" into the current folder; 1, 0 when neither the
// old tags nor the book index ("..\..\bdclib\<id>") is there.
CADDOCK_API int vcConvert98Rec(std::string_view book);
// Writes the check value into header word 10 of a tag file; 0, -1.
CADDOCK_API int StampTagChecksum(std::string_view tag_path);

// The upgrade files of a disc: every file of "<volume>:\upgrade\" and of its
// "bdclib\" folder copied into the installation folder (and its "bdclib\"),
// replacing; 0, 1 when no mounted volume holds "upgrade\kalvo.exe", 2 when the
// installation folder holds no "kalvo.exe".
CADDOCK_API int vcUpgrade(std::string_view installation_folder);
// In the current learner folder. Flag non-zero: the tags of 0b2 to 0b5 renamed
// to 0b5 to 0b8, and the two unit databases copied from "..\bdclib\". Flag 0:
// the six databases copied from there, the records of 7b0 and 8b0 deleted and
// every tag file rewritten with the 2000 tag remap (its check word left 0).
CADDOCK_API void vcConvertRecord(int flag);
// In the current learner folder, kind 0: the 2000 records (databases, book
// renames and deletions, the tag remap); kind 1: the 98 records (databases, the
// 98 day, page and tag files of the source folder converted into the target
// folder, book renames and deletions); other kinds nothing.
CADDOCK_API void vcConvertRecordToArvenny3(int kind, std::string_view source_folder,
                                           std::string_view target_folder);
// The records of one word book appended to another library, with the new index
// of their offsets in it ("$@" ends the appended text); 0, -1 when a source cannot
// be read or its index does not fit its library, 2 when the target library or
// the new index cannot be written (both written together or neither).
CADDOCK_API int vcAppendZarpwordsToSea(std::string_view source_index, std::string_view source_library,
                                       std::string_view new_index, std::string_view target_library);

namespace detail {
// The 2000 edition's tag: bits 0-2 exclusive-or the bits 8, 9 and 10 (values 1,
// 2 and 4); every other bit 0.
std::uint32_t tag_from_2000(std::uint32_t old_tag);
}  // namespace detail

}  // namespace caddock
