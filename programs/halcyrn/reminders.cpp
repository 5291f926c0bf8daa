/*
 * Works out what the launcher's reminders have to report: how many units or pages await review,
 * and whether a re-test record is due. EnterKalvoInstallation has to succeed first, because the
 * review mark and the learner's folder are relative paths that depend on the current folder it
 * sets. The review path claims the day with TakeTodaysReview, and the signed count from
 * RunReviewSelector is what ReviewMessage expects. HasDueRetest judges records by their file names
 * alone. Both paths take the learner and book from the suite's settings and check them before
 * using them as file names.
 */
#include "programs/halcyrn/reminders.h"

#include <unistd.h>

#include <charconv>
#include <system_error>

#include "learning-data/caddock/records/file_names.h"
#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/folders/folders.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "programs/halcyrn/launcher_utilities.h"
#include "programs/halcyrn/messages.h"

namespace Oldfunctions {
namespace {

constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr int kMarkBufferSize = 1000;
constexpr int kInstallPathBytes = 4096;
// A re-test record's name: day, hour and minute digits, the book part, the delay digits, ".tes".
constexpr std::size_t kStampLength = 12;
constexpr std::size_t kDelayDigits = 3;
// One wildcard for each of the kStampLength digits; the two must change together.
constexpr std::string_view kStampPattern = "????????????";
// Day serials count from 1899-12-30, day numbers from 1900-01-01.
constexpr int kSerialOfDayZero = 2;

// The whole text must be digits and fit an int: "007" gives 7, while "", "12a" and "99999999999"
// give nothing. Signs are refused separately because from_chars accepts a leading minus.
std::optional<int> Digits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.front() == '-' || text.front() == '+')
        return std::nullopt;
    return value;
}

bool IsMadeBook(std::string_view book) {
    return book.size() >= 2 && platform::equal_ignoring_ascii_case(book.substr(0, 2), "zj");
}

// A book id that can name the book's files and stand inside a search pattern.
bool IsUsableBookId(std::string_view book) {
    return caddock::detail::is_safe_file_name(book) && book.find_first_of("*?") == std::string_view::npos;
}

std::string LearnerSetting(const std::string& learner_folder, std::string_view value, std::string_view fallback) {
    return ReadSuiteSetting(learner_folder, value, HalcyrnTexts::kBookValueBytes, fallback);
}

int TodaySerialOf(const platform::LocalDateTime& now) {
    return DayNumberOf(now.year, now.month, now.day) + kSerialOfDayZero;
}

}  // namespace

// Counts whole years, then whole months, then days, with 1900-01-01 as day 0. For 1900-02-03 that
// is 31 + 3 - 1 = 33, and the matching serial is 35. The date is not validated, and years before
// 1900 add nothing.
int DayNumberOf(int year, int month, int day) {
    int days = 0;
    for (int y = 1900; y < year; ++y) days += IsLeapYear(y) ? 366 : 365;
    for (int m = 1; m < month && m <= 12; ++m) days += (m == 2 && IsLeapYear(year)) ? 29 : kMonthDays[m - 1];
    return days + day - 1;
}

int TodayDayNumber() {
    const platform::LocalDateTime now = platform::local_now();
    return DayNumberOf(now.year, now.month, now.day);
}

// When `folder` is set it alone decides and the installation folder is ignored.
std::string ProgramPlace::Find(std::string_view install_folder, std::string_view program) const {
    if (!folder.empty()) return platform::suite_program_path(folder, program);
    return platform::sibling_program_path(install_folder, program);
}

// Returns the folder entered, or "" on failure with `kalvo` left untouched. The program is checked
// before the folder is changed, so a missing program leaves the current folder as it was.
std::string EnterKalvoInstallation(const ProgramPlace& place, std::string& kalvo) {
    const std::string value = ReadSuiteSetting(HalcyrnTexts::kUserSection, HalcyrnTexts::kInstallPathValue,
                                               kInstallPathBytes, "");
    // A stored folder that is gone is not believed: the installation folder of
    // this account stands for it, as for every other program of the suite.
    std::string folder = value.empty() ? std::string() : platform::resolve_path(value);
    if (folder.empty() || !platform::is_folder(folder)) folder = platform::installation_folder();
    if (!platform::is_folder(folder)) return {};
    const std::string program = place.Find(folder, HalcyrnTexts::kMainProgram);
    if (program.empty() || !platform::is_regular_file(program) || ::access(program.c_str(), X_OK) != 0) return {};
    std::error_code error;
    if (!platform::change_folder(folder, error)) return {};
    kalvo = program;
    return folder;
}

// A missing, unreadable or non-numeric mark counts as 0, which is below any present-day serial, so
// the review is then due.
int ReadReviewMark() {
    CLineFile mark(platform::resolve_path(HalcyrnTexts::kReviewMarkFile), kMarkBufferSize);
    if (mark.Open(0) != 1) return 0;
    std::string line;
    const int length = mark.ReadLine(line);
    mark.Close();
    if (length < 0) return 0;
    return Digits(line).value_or(0);
}

// The mark holds the day serial of the last review. It is written before true is returned, so once
// it is stored a second call on the same day gives false, however the review itself went. A mark
// later than today, as after the clock is set back, also gives false.
bool TakeTodaysReview() {
    const int today = TodayDayNumber() + kSerialOfDayZero;
    if (ReadReviewMark() >= today) return false;
    const std::string path = platform::resolve_path(HalcyrnTexts::kReviewMarkFile);
    std::error_code error;
    platform::make_folders(platform::resolve_path(platform::suite_folder_part(HalcyrnTexts::kReviewMarkFile)), error);
    platform::replace_file_contents(path, std::to_string(today) + "\r\n", error);
    return true;
}

// Gives "" both for the placeholder that means no learner and for a name unfit to be a folder;
// callers treat the two alike.
std::string RegisteredLearner() {
    const std::string name = ReadSuiteSetting(HalcyrnTexts::kUserSection, HalcyrnTexts::kLearnerValue,
                                              HalcyrnTexts::kLearnerNameBytes, HalcyrnTexts::kNoLearner);
    if (platform::equal_ignoring_ascii_case(name, HalcyrnTexts::kNoLearner)) return {};
    // The name becomes the learner's folder: it must be one plain name.
    if (!caddock::detail::is_safe_file_name(name)) return {};
    return name;
}

// The sign of the result carries the unit: 3 units come back as -3, 3 pages as 3, and 0 means
// nothing to report. `title` stays as it was when there is no learner; otherwise it is filled even
// if the book id is then refused.
int RunReviewSelector(const std::string& kalvo, std::string& title, std::chrono::milliseconds limit) {
    const std::string learner = RegisteredLearner();
    if (learner.empty()) return 0;
    const std::string folder = learner + std::string(HalcyrnTexts::kLearnerFolderEnding);
    const std::string book =
        LearnerSetting(folder, HalcyrnTexts::kDefaultBookValue, HalcyrnTexts::kDefaultBookFallback);
    title = LearnerSetting(folder, HalcyrnTexts::kBookTitleValue, "");
    if (title.empty()) title = book;
    if (!IsUsableBookId(book)) return 0;

    // The presence of the book's unit file decides whether the selector counts units or pages.
    const bool by_units =
        platform::is_regular_file(folder + "\\" + book + std::string(HalcyrnTexts::kUnitFileEnding));
    const std::string result_file = book + std::string(HalcyrnTexts::kSelectionFileEnding);
    const std::vector<std::string> arguments{
        std::string(HalcyrnTexts::kSelectorMode), folder, book,
        std::string(by_units ? HalcyrnTexts::kUnitSelection : HalcyrnTexts::kPageSelection), result_file};
    // A selector that hangs is ended, and nothing it may have left counts.
    if (RunAndWait(kalvo, arguments, limit) < 0) return 0;
    const int count = CountSelectionEntries(platform::resolve_path(folder + "\\" + result_file));
    return by_units ? -count : count;
}

std::string ReviewMessage(std::string_view title, int count) {
    if (count == 0) return {};
    std::string text(HalcyrnTexts::kReviewStart);
    text += title;
    text += HalcyrnTexts::kReviewMiddle;
    // Widened before the negation, since negating the smallest int would overflow.
    text += std::to_string(count < 0 ? -static_cast<long long>(count) : count);
    text += count < 0 ? HalcyrnTexts::kReviewUnitsEnd : HalcyrnTexts::kReviewPagesEnd;
    return text;
}

// The name is cut from both ends, and what remains is the book part. "000455000930abc-1024.tes"
// gives day 45500, hour 9, delay 24 and middle "abc-1". The minute must be digits but is not kept,
// because due times are reckoned in whole hours.
std::optional<RetestRecordName> ParseRetestRecordName(std::string_view name) {
    const std::string_view ending = HalcyrnTexts::kRetestFileEnding;
    // Guarantees at least one character of book part and keeps the unsigned subtractions and
    // substr calls below in range.
    if (name.size() < kStampLength + kDelayDigits + ending.size() + 1) return std::nullopt;
    if (!platform::equal_ignoring_ascii_case(name.substr(name.size() - ending.size()), ending)) return std::nullopt;
    const std::size_t delay_at = name.size() - ending.size() - kDelayDigits;
    const auto day = Digits(name.substr(0, 8)), hour = Digits(name.substr(8, 2)), minute = Digits(name.substr(10, 2)),
               delay = Digits(name.substr(delay_at, kDelayDigits));
    if (!day || !hour || !minute || !delay) return std::nullopt;
    return RetestRecordName{*day, *hour, *delay, std::string(name.substr(kStampLength, delay_at - kStampLength))};
}

// The search pattern also matches longer ids that merely begin with the book's, so the middle is
// checked here. A "zj" book must fill it exactly; any other id must be followed by '-': "abc"
// accepts "abc-1" but not "abcd-1".
bool IsRetestRecordOf(std::string_view name, std::string_view book) {
    const auto record = ParseRetestRecordName(name);
    if (!record || book.empty() || record->middle.size() < book.size() ||
        !platform::equal_ignoring_ascii_case(std::string_view(record->middle).substr(0, book.size()), book)) {
        return false;
    }
    if (IsMadeBook(book)) return record->middle.size() == book.size();
    return record->middle.size() > book.size() && record->middle[book.size()] == '-';
}

// The delay is in hours and must be exceeded, not just reached. A record of day 45500, hour 9,
// delay 24 is not due on day 45501 at 9 (24 hours) but is at 10 (25). A negative hour difference
// corrects the day count: at 8 the sum is 24 - 1 = 23.
bool RetestRecordIsDue(const RetestRecordName& record, int today, int hour) {
    return (today - record.day) * 24 + (hour - record.hour) > record.delay;
}

// Gives -1 without a usable learner, 1 at the first due record, and 0 when none is due or the book
// id is unusable.
int HasDueRetest() {
    const std::string learner = RegisteredLearner();
    if (learner.empty()) return -1;
    const std::string folder = learner + std::string(HalcyrnTexts::kLearnerFolderEnding);
    const std::string book =
        LearnerSetting(folder, HalcyrnTexts::kDefaultBookValue, HalcyrnTexts::kDefaultBookFallback);
    if (!IsUsableBookId(book)) return 0;
    // One reading of the clock for the day and the hour, both local time.
    const platform::LocalDateTime now = platform::local_now();
    const int today = TodaySerialOf(now);
    FindFileIterator records(folder + "\\" + std::string(kStampPattern) + book + "*" +
                             std::string(HalcyrnTexts::kRetestFileEnding));
    std::string name;
    while (NextMatchingFile(records, name) > 0) {
        if (!IsRetestRecordOf(name, book)) continue;
        // The dereference relies on the check above, which passes only names that parse.
        if (RetestRecordIsDue(*ParseRetestRecordName(name), today, now.hour)) return 1;
    }
    return 0;
}

}  // namespace Oldfunctions
