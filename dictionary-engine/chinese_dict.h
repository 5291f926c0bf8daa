// The Chinese-English dictionary "dictlib\sorvce.idx" / "dictlib\sorvce.lib":
// an index of 22-byte records (a GBK key of at most 15 bytes NUL-padded to 16,
// a little-endian u32 offset and u16 length of the entry's text), sorted by
// compare_keys on the keys' first 15 bytes, and the texts, stored plain: English
// meanings separated by ';', each separator optionally followed by one blank.
// A record whose text lies outside the library file answers "not found".
//
// Also the kinds of text typed into the dictionary's input box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary-engine/api.h"
#include "platform/ui/list_sink.h"
#include "platform/ui/progress.h"

namespace ombrel {

inline constexpr int kChineseRecordSize = 22;
inline constexpr int kChineseKeyLength = 16;
inline constexpr int kChineseProgressStep = 500;
inline constexpr const char* kChineseIndexPath = "dictlib\\sorvce.idx";
inline constexpr const char* kChineseLibraryPath = "dictlib\\sorvce.lib";

// The meanings of an entry's text, in text order ("a;b; c" -> a, b, c; an empty text one empty meaning).
OMBREL_API std::vector<std::string> split_meanings(std::string_view text);

// 0 when both files are open; -1 when the library cannot be opened (the index is
// then not tried) or the index cannot (the library stays open until vcCloseSorvce).
OMBREL_API std::int32_t vcOpenSorvce();
OMBREL_API void vcCloseSorvce();
// The exact look-up of a key: the entry's text into `text` and the offset of the
// key's index record; -1 (text unchanged) when absent or the dictionary is not open.
OMBREL_API std::int64_t find_chinese_entry(std::string_view key, std::string& text);
// The exact look-up: the entry's text into `meaning`, each meaning into the list,
// and the offset of the key's index record; -1 (nothing changed) when absent.
OMBREL_API std::int64_t vcDicFindChineseWord(std::string_view key, std::string& meaning, platform::ListSink& list);
// Every key matching the pattern ('?' standing for one double-byte character), in
// index order; progress and the event pump every 500 records; answers 0.
OMBREL_API std::int32_t vcCNoneExactSearch(std::string_view pattern, platform::ListSink& list,
                                           const platform::ProgressBar& progress);

// Input kinds of vcGetStringType.
enum InputKind : std::int32_t {
    kInputEmpty = -1,
    kInputChinese = 1,
    kInputEnglish = 2,
    kInputChinesePattern = 3,
    kInputEnglishPattern = 4,
    kInputMixed = 5,
    kInputCommand = 6,
};
// Judged character by character: a lead byte 0x81-0xFE and the byte after it
// are one Chinese character (whatever the second byte), any other byte with its
// high bit set is Chinese too, 'a'-'z' and 'A'-'Z' are letters, '*' and '?' the
// wildcards. Only the first 999 bytes count.
OMBREL_API std::int32_t vcGetStringType(std::string_view text);
// 1 when the first byte has its high bit set, else 0.
OMBREL_API std::int32_t vcIsChinese(std::string_view text);

}  // namespace ombrel
