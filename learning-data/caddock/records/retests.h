// Re-test records of missed words, the word list handed to the desktop strip,
// the vocabulary estimate's sample and the older editions' date files.
//   RetestFile   <day:8><hour:2><minute:2><book>[-<title>]<delay:3>.tes in the
//                learner's folder (the title only for books whose id does not
//                begin with "zj"); int32 word indexes. Due when the hours from
//                (day, hour) to now, both local time, reach the delay.
//   OvTaskFile   "ovtask.dat": int32 word indexes, no header.
//   DateFile     <book>.day: 8-byte records {int32 day, int32 page}.
//   older list   2000 int32 zeros, then at most 300 sorted distinct values.
// Book ids and titles go into names only when they are safe file names.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/api.h"
#include "platform/ui/list_sink.h"

namespace caddock {

struct RetestLimits {
    static constexpr int kFirstDelayHours = 6;
    static constexpr int kLongestDelayHours = 999;
};

// Writes a record with the first delay; 0, -1 (nothing written).
CADDOCK_API int vcWriteTestTask(std::string_view book, std::string_view title, int day, int hour, int minute,
                                std::span<const std::int32_t> words, int count);
// The name vcWriteTestTask gives that record, "" for a title no file name can hold.
CADDOCK_API std::string first_retest_name(std::string_view book, std::string_view title, int day, int hour,
                                          int minute);
// The record's word indexes; their count, -1 when missing.
CADDOCK_API int vcReadTestTask(std::string_view file_name, std::vector<std::int32_t>& words);
// Adds "%05d+<name>" for each of the book's records (all, or the due ones);
// the total of their words.
CADDOCK_API int vcFindOldTestResult(int today, int list_all, std::string_view book, platform::ListSink& list);
// Renames the listed record so that it falls due `extra_hours` from now; 0, -1.
CADDOCK_API int vcDelayTestRecord(int today, int hour, std::string_view entry, int extra_hours);
// True when the file name is a re-test record of exactly this book: a record
// of "zjab" is never one of "zjabc", nor one of "1b1" one of "1b10".
CADDOCK_API bool is_retest_record_of(std::string_view file_name, std::string_view book);
// Merges values into an older re-test list; 0 when created, else its length; -1.
CADDOCK_API int vcAppendTestTask(std::string_view path, std::span<const std::int32_t> values, int count);

CADDOCK_API int vcWriteWordsFromKalvoToOrvenda(std::span<const std::int32_t> words, int count);  // 0, -1
// Reads up to count values (entries past the file's end keep theirs); 0, -1.
CADDOCK_API int vcReadWordsFromKalvoToOrvenda(std::span<std::int32_t> words, int count);

// Appends min(n, list size) distinct random words of "..\dictlib\wm20000.idx"
// to note50; the list's record count, -1 when missing.
CADDOCK_API int vcGenNote50ForEvaluate(int n);

struct DateRecord {
    std::int32_t day;
    std::int32_t page;
};
static_assert(sizeof(DateRecord) == 8);
CADDOCK_API int vcGetDateFileDays(std::string_view book);        // records, -1
CADDOCK_API int vcOpenDateFileForWrite(std::string_view book);   // 0, -1
CADDOCK_API int vcAppendDateFile(const DateRecord& record);      // 0, -3 (then closed)
CADDOCK_API void vcCloseDateFile();
CADDOCK_API int vcReadDateFile(std::string_view book, std::vector<DateRecord>& records);  // 0, -1, -2
// days[0..count) = -1, then days[page] = day for every record; 0, -1.
CADDOCK_API int vcReadPageDate(std::string_view book, std::span<std::int32_t> days, int count);

}  // namespace caddock
