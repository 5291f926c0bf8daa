/*
 * Chooses the words of a quiz from earlier test records (part 1) and due words (part 2).
 * CountTestResults lists the records, SetChecked and DeleteRecord keep the total in step with the
 * selection, and BuildTestWords turns the checked parts into TestWords. Once the quiz has run,
 * AfterQuiz removes the records it has replaced. lsHide and selected_ are parallel: entry i of one
 * belongs to entry i of the other, so both must grow and shrink together.
 */
#include "programs/zumbrevalt/setup_core.h"

#include <filesystem>

#include "common/text/int_arrays.h"
#include "learning-data/caddock/records/retests.h"
#include "platform/clock/clock.h"
#include "platform/paths/paths.h"
#include "platform/ui/list_sink.h"
#include "programs/common/functions.h"
#include "programs/common/numbers.h"
#include "programs/zumbrevalt/messages.h"

namespace {

// Entry layout: count (5), "+", day (8), hour (2), minute (2), the rest of the name.
constexpr std::size_t kCountDigits = 5;
// The file name starts with the day, so the name and the day share offset 6.
constexpr std::size_t kNameStart = 6;
constexpr std::size_t kDayStart = 6, kDayDigits = 8;
constexpr std::size_t kHourStart = 14, kMinuteStart = 16;

// A field that the entry is too short to hold reads as 0, so a damaged entry gives zeros, not an
// exception from substr.
int NumberAt(const std::string& entry, std::size_t at, std::size_t digits) {
    if (entry.size() < at + digits) return 0;
    return comNumbers::ReadAsNumber(entry.substr(at, digits));
}

// Appends the record's words after `words`; a record gone meanwhile adds none.
void AppendRecordWords(const std::string& entry, std::vector<std::int32_t>& words) {
    std::vector<std::int32_t> read;
    if (caddock::vcReadTestTask(AutoTestCore::FileNameOf(entry), read) <= 0) return;
    words.insert(words.end(), read.begin(), read.end());
}

}  // namespace

RecordRow AutoTestCore::RowOf(const std::string& entry) {
    RecordRow row;
    row.date = comFunctions::FormatDateDotted(NumberAt(entry, kDayStart, kDayDigits));
    // The minute is padded and the hour is not: fields "09" and "05" show as "9:05".
    const int minute = NumberAt(entry, kMinuteStart, 2);
    row.time = std::to_string(NumberAt(entry, kHourStart, 2)) + ":" + (minute < 10 ? "0" : "") + std::to_string(minute);
    row.words = std::to_string(WordCountOf(entry)) + std::string(ZbMessages::kWordsMissed);
    return row;
}

int AutoTestCore::WordCountOf(const std::string& entry) { return NumberAt(entry, 0, kCountDigits); }

std::string AutoTestCore::FileNameOf(const std::string& entry) {
    return entry.size() > kNameStart ? entry.substr(kNameStart) : std::string();
}

void AutoTestCore::CountTestResults() {
    const QuizState& q = Quiz();
    lsHide.clear();
    selected_.clear();
    platform::VectorListSink sink;
    // The total returned covers all records found, which matches the selection made below, where
    // every one is checked.
    Part1WordCount = caddock::vcFindOldTestResult(platform::today_serial(), q.QuizMode == QuizModes::TaskFile ? 1 : 0,
                                                  q.CurBook, sink);
    if (Part1WordCount != 0) {
        lsHide = std::move(sink.items);
        // While this flag is up, SetChecked stores a check without touching the total, which
        // already counts every record.
        CheckingAll = true;
        selected_.assign(lsHide.size(), true);
        CheckingAll = false;
    }
    ShowPart1Box();
}

std::vector<RecordRow> AutoTestCore::Rows() const {
    std::vector<RecordRow> rows;
    for (const std::string& entry : lsHide) rows.push_back(RowOf(entry));
    return rows;
}

std::string AutoTestCore::TotalText() const {
    return std::string(ZbMessages::kTotalHead) + std::to_string(Part1WordCount) + std::string(ZbMessages::kTotalTail);
}

// Hiding part 1 also unchecks it, so a box that cannot be seen never adds words. SetChecked does
// not call this: unchecking the last record leaves the box visible with a total of 0.
void AutoTestCore::ShowPart1Box() {
    Part1Visible = Part1WordCount != 0;
    if (!Part1Visible) Part1Checked = false;
}

void AutoTestCore::SetChecked(int row, bool checked) {
    if (row < 0 || row >= static_cast<int>(lsHide.size())) return;
    const bool was = selected_[static_cast<std::size_t>(row)];
    selected_[static_cast<std::size_t>(row)] = checked;
    // A repeated check must not count twice. From a total of 30, unchecking a record of 12 gives
    // 18, and unchecking it again leaves 18.
    if (CheckingAll || was == checked) return;
    const int words = WordCountOf(lsHide[static_cast<std::size_t>(row)]);
    Part1WordCount += checked ? words : -words;
}

// Returns a message for the user, or an empty string when the record was deleted or the list was
// empty.
std::string AutoTestCore::DeleteRecord(int selected_row) {
    if (lsHide.empty()) return {};
    if (selected_row < 0 || selected_row >= static_cast<int>(lsHide.size()))
        return std::string(ZbMessages::kSelectARecord);
    const auto at = static_cast<std::size_t>(selected_row);
    // An unchecked record has already left the total. This runs before the erase, while the entry
    // can still be read.
    if (selected_[at]) Part1WordCount -= WordCountOf(lsHide[at]);
    comFunctions::DeleteFileForced(FileNameOf(lsHide[at]));
    lsHide.erase(lsHide.begin() + selected_row);
    selected_.erase(selected_.begin() + selected_row);
    ShowPart1Box();
    return {};
}

// Returns an empty string on success, otherwise the reason for refusing, with TestWords left as it
// was. The notice is separate: it can be set although the quiz goes ahead.
std::string AutoTestCore::BuildTestWords(std::string& notice) {
    QuizState& q = Quiz();
    notice.clear();
    // Cleared up front so that a quiz stopped halfway cannot pass for a finished one in AfterQuiz.
    q.QuizFinished = false;
    const auto selected_records = [&] {
        std::vector<std::int32_t> words;
        for (std::size_t i = 0; i < lsHide.size(); ++i)
            if (selected_[i]) AppendRecordWords(lsHide[i], words);
        return words;
    };
    std::vector<std::int32_t> words;
    if (!Part1Checked && !Part2Checked) return std::string(ZbMessages::kNoPartChosen);
    if (Part1Checked && !Part2Checked) {
        // Part 1 can be checked with a total of 0, when each of its records has been unchecked.
        if (Part1WordCount == 0) return std::string(ZbMessages::kNoPart1Words);
        words = selected_records();  // a word of two records is asked twice
    } else if (!Part1Checked) {
        if (q.DueWordCount == 0) return std::string(ZbMessages::kNoPart2Words);
        words.assign(q.DueWords.begin(), q.DueWords.begin() + std::min<std::size_t>(q.DueWords.size(), q.DueWordCount));
    } else {
        if (Part1WordCount + q.DueWordCount == 0) return std::string(ZbMessages::kNoWordsAtAll);
        if (Part1WordCount == 0) notice = ZbMessages::kOnlyPart2;
        words.assign(q.DueWords.begin(), q.DueWords.begin() + std::min<std::size_t>(q.DueWords.size(), q.DueWordCount));
        const std::vector<std::int32_t> records = selected_records();
        words.insert(words.end(), records.begin(), records.end());
        // Equal numbers must be adjacent before duplicates are dropped: due 7,3 and records 3,9
        // sort to 3,3,7,9 and leave 3,7,9. The order lost here does not matter, as the quiz
        // shuffles its words.
        brambix::vcSortUINT(words, static_cast<int>(words.size()));
        words.resize(static_cast<std::size_t>(brambix::vcRemoveSameUINT(words, static_cast<int>(words.size()))));
    }
    // A record of an older edition may name words past the book's end.
    std::erase_if(words, [&](std::int32_t w) { return w < 0 || w >= q.BookWordCount; });
    // Tested after the filter, since records may have vanished or held only numbers outside the
    // book.
    if (words.empty()) return std::string(ZbMessages::kNoPart1Words);
    q.TestWords = std::move(words);
    q.TestWordCount = static_cast<std::int32_t>(q.TestWords.size());
    return {};
}

void AutoTestCore::AfterQuiz() {
    const QuizState& q = Quiz();
    // Old records go only after a completed quiz. Finish clears QuizFinished when the new record
    // could not be written, so the missed words are not lost with the old files.
    if (!q.QuizFinished || !Part1Checked) return;
    // A record re-tested in the minute it was written bears the new record's
    // name: the file now holds the words just missed and stays.
    for (std::size_t i = 0; i < lsHide.size(); ++i) {
        const std::string name = FileNameOf(lsHide[i]);
        if (selected_[i] && !platform::equal_ignoring_ascii_case(name, q.WrittenRecord))
            comFunctions::DeleteFileForced(name);
    }
}
