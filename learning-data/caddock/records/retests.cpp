// Re-test records, the strip's word list, the estimate's sample and date files.
#include "learning-data/caddock/records/retests.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <numeric>
#include <optional>
#include <system_error>

#include "learning-data/caddock/records/file_names.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "platform/clock/clock.h"
#include "platform/files/files.h"
#include "platform/paths/paths.h"

namespace caddock {
namespace {

constexpr std::string_view kRetestExtension = ".tes";
constexpr std::size_t kStampLength = 12;  // day, hour and minute digits before the book id
constexpr std::size_t kDelayDigits = 3;
constexpr std::size_t kListPrefix = 6;     // "%05d+" before the name in a list entry
constexpr std::string_view kStripWords = "ovtask.dat";
constexpr std::string_view kSampleList = "..\\dictlib\\wm20000.idx";
// A sample record is a 64-byte key, holding the word, a zero byte and the pronunciation, followed
// by 160 bytes for the meaning.
constexpr std::size_t kSampleRecord = 224;
constexpr std::size_t kSampleKey = 64;
constexpr std::size_t kOldListHeaderWords = 2000;
constexpr int kOldListMost = 300;

// This decides the shape of a re-test name: ids that begin with "zj", in either case, carry no
// title. Building names and matching them both ask here, so the two must go on agreeing.
bool is_made_book(std::string_view book) {
    return book.size() >= 2 && platform::equal_ignoring_ascii_case(book.substr(0, 2), "zj");
}

// Accepts digits only, so a sign or a blank gives nullopt. Callers pass at most eight digits,
// which fits an int, so the result of from_chars needs no check.
std::optional<int> digits(std::string_view text) {
    int value = 0;
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A re-test file name taken apart.
struct RetestName {
    int day = 0, hour = 0, minute = 0, delay = 0;
    std::string middle;  // the book id and the title part

    static std::optional<RetestName> parse(std::string_view name) {
        // At least 20 bytes: 12 of stamp, one of middle, 3 of delay and 4 of extension. The check
        // also keeps the subtractions below from wrapping around.
        if (name.size() < kStampLength + kDelayDigits + kRetestExtension.size() + 1) return std::nullopt;
        if (!platform::equal_ignoring_ascii_case(name.substr(name.size() - kRetestExtension.size()), kRetestExtension)) {
            return std::nullopt;
        }
        // The delay is found from the end because the middle has no fixed length. In
        // "0004500009301b1-Unit 2006.tes" it is the last three digits, 006, which leaves "1b1-Unit
        // 2" as the middle even though the title itself ends in a digit.
        const std::size_t delay_at = name.size() - kRetestExtension.size() - kDelayDigits;
        auto day = digits(name.substr(0, 8)), hour = digits(name.substr(8, 2)), minute = digits(name.substr(10, 2)),
             delay = digits(name.substr(delay_at, kDelayDigits));
        if (!day || !hour || !minute || !delay) return std::nullopt;
        return RetestName{*day, *hour, *minute, *delay, std::string(name.substr(kStampLength, delay_at - kStampLength))};
    }

    // The reverse of parse. The widths are minimums, so a day over eight digits or a delay over
    // 999 would shift the fields and parse could not read the name back; callers keep the values
    // in range.
    std::string text() const {
        char stamp[32];
        std::snprintf(stamp, sizeof stamp, "%08d%02d%02d", day, hour, minute);
        char delay_digits[8];
        std::snprintf(delay_digits, sizeof delay_digits, "%03d", delay);
        return stamp + middle + delay_digits + std::string(kRetestExtension);
    }

    // Hours from the record's hour to the given hour, both counted from day 0.
    int hours_until(int today, int now_hour) const { return (today - day) * 24 + now_hour - hour; }

    // The record belongs to exactly this book, not to one whose id it begins.
    bool belongs_to(std::string_view book) const {
        if (middle.size() < book.size() || !platform::equal_ignoring_ascii_case(middle.substr(0, book.size()), book)) {
            return false;
        }
        if (is_made_book(book)) return middle.size() == book.size();
        // A matching beginning is not enough: for book "1b1" the middle "1b10-Unit 1" begins
        // alike, but the next byte is '0' and not '-'.
        return middle.size() > book.size() && middle[book.size()] == '-';
    }
};

bool write_words(std::string_view path, std::span<const std::int32_t> words, int count) {
    // Must come before first(), which has undefined behaviour when count is larger than the span.
    if (count < 0 || static_cast<std::size_t>(count) > words.size()) return false;
    return detail::replace_file(path, detail::bytes_of(words.first(count)));
}

// The module's open date file (older editions).
int g_date_file = -1;

}  // namespace

int vcWriteTestTask(std::string_view book, std::string_view title, int day, int hour, int minute,
                    std::span<const std::int32_t> words, int count) {
    // The ranges keep the stamp at exactly twelve digits, on which parse and the search pattern of
    // vcFindOldTestResult both depend.
    if (!detail::is_safe_pattern_part(book) || day < 0 || day > 99999999 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59) {
        return kCannotOpen;
    }
    const std::string name = first_retest_name(book, title, day, hour, minute);
    if (name.empty()) return kCannotOpen;
    return write_words(name, words, count) ? kResultOk : kCannotOpen;
}

// Book "1b1" with title "Unit 2" on day 45000 at 9:30 gives "0004500009301b1-Unit 2006.tes"; book
// "zjab" gives "000450000930zjab006.tes" and its title is ignored. Only the title is checked here;
// vcWriteTestTask checks the book id and the numbers before it calls.
std::string first_retest_name(std::string_view book, std::string_view title, int day, int hour, int minute) {
    RetestName name{day, hour, minute, RetestLimits::kFirstDelayHours, std::string(book)};
    if (!is_made_book(book)) {
        if (!detail::is_safe_file_name(title)) return {};
        name.middle += "-" + std::string(title);
    }
    return name.text();
}

int vcReadTestTask(std::string_view file_name, std::vector<std::int32_t>& words) {
    std::string bytes;
    if (!detail::is_safe_file_name(file_name) || !detail::read_file(file_name, bytes)) return kCannotOpen;
    // Reached only after a successful read, so on failure the caller's vector keeps what it held.
    words = detail::records_from_bytes<std::int32_t>(bytes);
    return static_cast<int>(words.size());
}

int vcFindOldTestResult(int today, int list_all, std::string_view book, platform::ListSink& list) {
    if (!detail::is_safe_pattern_part(book)) return 0;
    const int now_hour = platform::local_now().hour;
    int total = 0;
    // The pattern is only a rough filter: for "1b1" it also finds records of "1b10". Parsing the
    // name and belongs_to make the real decision.
    for (const std::string& file : detail::matching_files(std::string(kStampLength, '?') + std::string(book) + "*.tes")) {
        auto name = RetestName::parse(file);
        if (!name || !name->belongs_to(book)) continue;
        // Only whole hours count, the minutes don't. A record from day 45000, hour 22, with delay
        // 6 is due on day 45001 at hour 4, since 24 + 4 - 22 = 6.
        if (!list_all && name->hours_until(today, now_hour) < name->delay) continue;
        auto size = detail::file_size(file);
        // Each index takes four bytes, so the size alone gives the count without reading the file.
        // A file whose size can't be had is still listed, with 00000.
        const int words = size ? static_cast<int>(*size / 4) : 0;
        char count[16];
        // vcDelayTestRecord strips this prefix again by its fixed length of six bytes, so a change
        // of format has to be made together with kListPrefix.
        std::snprintf(count, sizeof count, "%05d+", words);
        list.add(count + file);
        total += words;
    }
    return total;
}

int vcDelayTestRecord(int today, int hour, std::string_view entry, int extra_hours) {
    if (entry.size() <= kListPrefix) return kCannotOpen;
    const std::string_view file = entry.substr(kListPrefix);
    auto name = RetestName::parse(file);
    if (!name || !detail::is_safe_file_name(file) || !detail::file_size(file)) return kCannotOpen;
    const int extra = std::clamp(extra_hours, 0, RetestLimits::kLongestDelayHours);
    // The delay in the name counts from the record's stamp, not from now, so the hours already
    // passed are added. A record from day 45000, hour 8, put off by 24 hours on day 45001 at hour
    // 10 gets 26 + 24 = 50.
    const int delay = extra + name->hours_until(today, hour);
    RetestName renamed = *name;
    if (delay <= RetestLimits::kLongestDelayHours) {
        // A record stamped later than the given time has negative hours, which could bring the sum
        // below zero; the name has no room for a sign.
        renamed.delay = std::max(delay, 0);
    } else {
        // Three digits cannot reach that far back: count from now instead, so
        // the record still falls due `extra` hours from now.
        renamed.day = today;
        // The minute keeps its old value, as it plays no part in when a record falls due.
        renamed.hour = hour;
        renamed.delay = extra;
    }
    const std::string target = renamed.text();
    // Putting a record off by the time it already had left gives the same name, which counts as
    // done without touching the file.
    if (target == file) return kResultOk;
    std::error_code error;
    return platform::rename_no_replace(detail::posix(file), detail::posix(target), error) ? kResultOk : kCannotOpen;
}

bool is_retest_record_of(std::string_view file_name, std::string_view book) {
    auto name = RetestName::parse(file_name);
    // An empty book id would match a middle that begins with '-', so it is ruled out before the
    // comparison.
    return name && !book.empty() && name->belongs_to(book);
}

int vcAppendTestTask(std::string_view path, std::span<const std::int32_t> values, int count) {
    // After this count is between 0 and 300 and no larger than the span, which the resize and the
    // insert below rely on.
    count = std::clamp(count, 0, std::min(kOldListMost, static_cast<int>(values.size())));
    std::vector<std::int32_t> list;
    const bool created = !detail::file_size(path);
    if (!created) {
        std::string bytes;
        if (!detail::read_file(path, bytes)) return kCannotOpen;
        auto words = detail::records_from_bytes<std::int32_t>(bytes);
        // A file with no more than the 2000 header words counts as an empty list, not as an error.
        if (words.size() > kOldListHeaderWords) list.assign(words.begin() + kOldListHeaderWords, words.end());
        // Room for the new values is made by dropping old ones from the end, which in a sorted
        // list are the largest. With 290 old and 20 new values, 280 old ones stay. Values present
        // twice are merged only later, so the result can be shorter than 300.
        if (list.size() + count > static_cast<std::size_t>(kOldListMost)) list.resize(kOldListMost - count);
    }
    list.insert(list.end(), values.begin(), values.begin() + count);
    if (!created) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }
    // The whole file is rebuilt, so the header goes back to 2000 zeros whatever it held before.
    std::vector<std::int32_t> file(kOldListHeaderWords, 0);
    file.insert(file.end(), list.begin(), list.end());
    if (!detail::replace_file(path, detail::bytes_of<std::int32_t>(file))) return kCannotOpen;
    return created ? kResultOk : static_cast<int>(list.size());
}

int vcWriteWordsFromKalvoToOrvenda(std::span<const std::int32_t> words, int count) {
    return write_words(kStripWords, words, count) ? kResultOk : kCannotOpen;
}

int vcReadWordsFromKalvoToOrvenda(std::span<std::int32_t> words, int count) {
    std::string bytes;
    if (!detail::read_file(kStripWords, bytes)) return kCannotOpen;
    const auto stored = detail::records_from_bytes<std::int32_t>(bytes);
    // The smallest of the three limits wins: 5 stored values, room for 10 and a count of 8 copy 5.
    // The result is 0 all the same, so the caller can't tell from it how many entries were filled.
    // A negative count copies nothing.
    const std::size_t n = std::min({stored.size(), words.size(), static_cast<std::size_t>(std::max(count, 0))});
    std::copy_n(stored.begin(), n, words.begin());
    return kResultOk;
}

int vcGenNote50ForEvaluate(int n) {
    detail::OpenFile list;
    if (!list.open(kSampleList)) return kCannotOpen;
    // The division drops an incomplete record at the end of the list.
    const int records = static_cast<int>(list.size() / static_cast<std::int64_t>(kSampleRecord));
    // Distinct picks: a partial shuffle, which ends when the list runs out.
    std::vector<int> order(records);
    std::iota(order.begin(), order.end(), 0);
    const int picks = std::clamp(n, 0, records);
    auto& engine = platform::random_engine();
    const std::string sample = notebook_name(NotebookNumbers::kEstimateSample);
    for (int i = 0; i < picks; ++i) {
        // Position i receives a random entry from those not yet picked, and later rounds draw only
        // from behind it, so no record comes twice. With {0,1,2} a first draw of position 2 gives
        // {2,1,0}, and the next draw is between 1 and 0.
        std::swap(order[i], order[std::uniform_int_distribution<int>(i, records - 1)(engine)]);
        const std::string record = list.read_at(static_cast<std::int64_t>(order[i]) * kSampleRecord, kSampleRecord);
        const std::string_view key = std::string_view(record).substr(0, kSampleKey);
        // For "cat", a zero byte and "[kat]" word_end is 3 and the pronunciation starts at 4. A
        // key without a zero byte is all word and leaves the pronunciation empty.
        const std::size_t word_end = std::min(key.find('\0'), key.size());
        std::string_view pron = key.substr(std::min(word_end + 1, key.size()));
        pron = pron.substr(0, pron.find('\0'));
        // substr throws when its start lies past the end, so the start is limited in case the read
        // returned fewer than 64 bytes.
        std::string_view meaning = std::string_view(record).substr(std::min(kSampleKey, record.size()));
        meaning = meaning.substr(0, meaning.find('\0'));
        vcFullAppendNotebook(sample, key.substr(0, word_end), meaning, pron.empty() ? "[]" : pron);
    }
    return records;
}

int vcGetDateFileDays(std::string_view book) {
    auto size = detail::file_size(detail::local_path(book, ".day"));
    // Counts whole records of eight bytes; a partly written one at the end is left out.
    return size ? static_cast<int>(*size / static_cast<std::int64_t>(sizeof(DateRecord))) : kCannotOpen;
}

int vcOpenDateFileForWrite(std::string_view book) {
    // Closing first keeps the earlier descriptor from being lost when it is overwritten below. It
    // also means that a failed open leaves no file open.
    vcCloseDateFile();
    const std::string path = detail::posix(detail::local_path(book, ".day"));
    if (path.empty()) return kCannotOpen;
    // Without O_TRUNC the earlier records stay, and O_APPEND puts each write at the file's end.
    // O_CLOEXEC keeps the descriptor out of programs started later.
    g_date_file = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    return g_date_file >= 0 ? kResultOk : kCannotOpen;
}

int vcAppendDateFile(const DateRecord& record) {
    if (g_date_file >= 0) {
        ssize_t n;
        // A call interrupted with -1 has written nothing, so repeating it can't store the record
        // twice.
        do n = ::write(g_date_file, &record, sizeof record);
        while (n < 0 && errno == EINTR);
        if (n == static_cast<ssize_t>(sizeof record)) return kResultOk;
    }
    // After an error or a partial write the file is closed, so further appends fail too until it
    // is opened again. Calling with no file open ends here as well.
    vcCloseDateFile();
    return kShortWrite;
}

void vcCloseDateFile() {
    if (g_date_file >= 0) ::close(g_date_file);
    g_date_file = -1;
}

int vcReadDateFile(std::string_view book, std::vector<DateRecord>& records) {
    const std::string path = detail::local_path(book, ".day");
    // Asked first to tell a missing file (-1) from one that is there but can't be read (-2).
    if (!detail::file_size(path)) return kCannotOpen;
    std::string bytes;
    if (!detail::read_file(path, bytes)) return kShortRead;
    records = detail::records_from_bytes<DateRecord>(bytes);
    return kResultOk;
}

int vcReadPageDate(std::string_view book, std::span<std::int32_t> days, int count) {
    const std::size_t n = std::min(days.size(), static_cast<std::size_t>(std::max(count, 0)));
    // Filled before the file is read, so the caller finds -1 in the entries even when the call
    // fails.
    std::fill_n(days.begin(), n, -1);
    std::vector<DateRecord> records;
    if (vcReadDateFile(book, records) != kResultOk) return kCannotOpen;
    for (const DateRecord& record : records) {
        // Pages outside the range are passed over. When a page occurs more than once the later
        // record wins: {45000, 3} and then {45010, 3} leave days[3] at 45010.
        if (record.page >= 0 && static_cast<std::size_t>(record.page) < n) days[record.page] = record.day;
    }
    return kResultOk;
}

}  // namespace caddock
