// Layouts and fixed texts of the dictionary files: the word dictionary
// (52-byte index records, seven sections per word), the expression dictionary
// (48-byte index records, a meaning part and an example part), the meaning
// library (224-byte records) and the English-Chinese dictionary (96-byte index
// records, the word dictionary's sections). Readers in common/dict and the
// writers in common/dictwriter both take their numbers from here.
//
// Stored form: every index field and every explanation byte is stored plain;
// only the high 16 bits of the section-1 length carry the word's grade.
//
// Section 6 (related words), the form writer and both readers agree on:
//   kSynonymHeading  synonym,synonym,...   [CR LF kAntonymHeading antonym,antonym,...]
// The synonym heading is 8 bytes; the antonym heading is 8 bytes, starts with
// byte 0xB7 (the list reader's antonym mark) and ends with '#' (the detail
// formatter's antonym mark), so each reader finds the mark it looks for and
// neither mark leaks into a word. The CR LF before the antonym heading is
// trimmed off the last synonym.
//
// Example sentences (section 2): a sentence line starts with "*#" (it has a
// recorded sound) or "**" (speech only); the line after it is its translation,
// starting with kTranslationPrefix (two bytes, dropped on display).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace brambix::dict_format {

inline constexpr int kSectionCount = 7;
enum Section : int { kMeaning = 0, kEnglish = 1, kExamples = 2, kPhrases = 3, kVariants = 4, kRoot = 5, kRelated = 6 };

// Word dictionary index record: key, then offset, length 0, lengths 1-6.
inline constexpr int kWordRecordSize = 52;
inline constexpr int kWordKeyLength = 20;
// English-Chinese dictionary index record: the same fields behind a longer key.
inline constexpr int kEcRecordSize = 96;
inline constexpr int kEcKeyLength = 64;
// Offsets of the fields behind the key, shared by both forms.
inline constexpr int kOffsetField = 0;
inline constexpr int kLengthFields = 4;  // seven int32 lengths follow the offset
inline constexpr std::uint32_t kSectionLengthMask = 0xFFFF;  // lengths 1-6
inline constexpr int kGradeShift = 16;                       // grade in length 1
inline constexpr int kMaxGrade = 0xFFFF;
inline constexpr int kGradeWhenNone = 21;

// Expression dictionary index record.
inline constexpr int kExpRecordSize = 48;
inline constexpr int kExpKeyLength = 32;
inline constexpr int kExpOffsetAt = 32;
inline constexpr int kExpMeaningLengthAt = 36;
inline constexpr int kExpExampleLengthAt = 40;

// Meaning library record: word NUL [pron] NUL in the first 64 bytes, meaning after.
inline constexpr int kMeanRecordSize = 224;
inline constexpr int kMeanKeyLength = 64;
inline constexpr int kMeanTextAt = 64;
inline constexpr int kMeanWordAndPronMax = 62;

// Section 6 marks (see the file comment).
inline constexpr std::string_view kSynonymHeading = "\xBD\xFC\xD2\xE5\xB4\xCA\xA3\xBA";  // 近义词：
inline constexpr std::string_view kAntonymHeading = "\xB7\xB4\xD2\xE5\xB4\xCA:#";  // 反义词:#
inline constexpr char kAntonymMark = '#';
inline constexpr unsigned char kAntonymHeadingLead = 0xB7;
inline constexpr int kRelatedHeadingBytes = 8;
static_assert(kSynonymHeading.size() == kRelatedHeadingBytes);
static_assert(kAntonymHeading.size() == kRelatedHeadingBytes);

// Example section markers.
inline constexpr std::string_view kSoundSentence = "*#";
inline constexpr std::string_view kSpeechSentence = "**";
inline constexpr std::string_view kTranslationPrefix = "& ";

// Word-root lines that open a root entry.
inline constexpr std::string_view kRootEntryMark = "\xB4\xCA\xB8\xF9";  // 词根

}  // namespace brambix::dict_format
