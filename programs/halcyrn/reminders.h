// The review and re-test reminders without timers: day numbers (local time, as
// the quiz and caddock count them), the daily mark file "tmpfile\ReviewMark.txt"
// (the serial of the last day checked, in decimal, then CR LF), the main
// program's selector run for the learner's current book, the re-test records
// of that book read from their names, and the review message.
//   RetestFile  <day:8><hour:2><minute:2><book>-<title><delay:3>.tes, or for a
//               "zj" book <day:8><hour:2><minute:2><book><delay:3>.tes
// Everything here works in the current folder, the main program's installation.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Oldfunctions {

// Days from 1900-01-01 (day 0) to a date, and to today's local date; today's
// day serial is that number plus 2.
int DayNumberOf(int year, int month, int day);
int TodayDayNumber();

// Where the launcher takes the programs it starts: the one beside its own
// executable (all are built and installed into one folder), else the one in the
// installation folder; a given folder replaces both (tests).
struct ProgramPlace {
    std::string folder;
    std::string Find(std::string_view install_folder, std::string_view program) const;
};

// The main program's installation ("InstallPath"), made the current folder, when
// the main program can be found for it: the folder and `kalvo` set; else "".
std::string EnterKalvoInstallation(const ProgramPlace& place, std::string& kalvo);

// The mark's day serial; 0 when the file is missing, empty or holds no number.
int ReadReviewMark();
// True when today has not been checked yet; the mark then says today (written
// whether or not the check finds anything, and the check goes on when it cannot be).
bool TakeTodaysReview();

// The registered learner's name, when it can name a folder; "" for none.
std::string RegisteredLearner();

// Runs the selector of `kalvo` for the learner's current book, for at most
// `limit`, and counts its choice: the due pages, the negated due units of a book
// learned by units, or 0 (no learner, nothing due, a selector that overran).
// `title` gets the book's title, or its id when it has none.
int RunReviewSelector(const std::string& kalvo, std::string& title, std::chrono::milliseconds limit);

// "今天您有《<title>》书中的 <n> 页需要复习,..." (the unit form for n < 0); "" for 0.
std::string ReviewMessage(std::string_view title, int count);

// A re-test record's name taken apart.
struct RetestRecordName {
    int day = 0, hour = 0, delay = 0;
    std::string middle;  // the book id, then "-" and the title unless the book is a "zj" one
};
std::optional<RetestRecordName> ParseRetestRecordName(std::string_view name);
// True for a record of exactly this book: "1b10-..." is no record of "1b1".
bool IsRetestRecordOf(std::string_view name, std::string_view book);
// True when the whole hours from the record's day and hour to now exceed its delay.
bool RetestRecordIsDue(const RetestRecordName& record, int today, int hour);

// 1 when a re-test record of the learner's current book is due, 0 when none is,
// -1 when no learner is registered.
int HasDueRetest();

}  // namespace Oldfunctions
