// The unit selector's core, with no widget: the rows of a unit book's units
// (number, first-learning day, reviews done, next day, today's status, title)
// over the shared selector core (review_selection.h), the learner's choice of
// reviewing the units one at a time ("ReviewUnitSep", kept by every confirm
// for every host), and the preview of one unit.
//
// A row's unit is its number text − 1, never its position: with learned-only
// rows the numbers skip the units never learned.
//
// Reads the book's index "..\bdclib\<book>" and library (kept open for the
// previews while the object lives) and the learner's "<book>.dir" in the
// current folder; writes the selection file and, for host "kalvo" and only when
// this load read it, "<book>.dir" (replaced whole, never half-written).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "learning-data/caddock/records/schedule.h"
#include "learning-data/caddock/records/unit_file.h"
#include "programs/common/api.h"
#include "programs/common/selector/review_selection.h"
#include "programs/common/selector/review_status.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/selector/selector_request.h"

namespace SelectorMain {

// The learner's choice of reviewing the chosen units one at a time.
inline constexpr std::string_view kUnitsSeparatelyKey = "ReviewUnitSep";
inline constexpr std::string_view kUnitsSeparatelyDefault = "0";

struct UnitRow {
    int unit = 0;  // 0-based; shown 1-based
    ReviewStatus status;
    bool ticked = false;
    bool highlighted = false;
};

// The six columns of a row (GBK): number, the review columns, title.
struct UnitRowTexts : ReviewColumns {
    std::string number, title;
};

// The preview of one unit: its words and its seven review-day lines.
struct UnitPreview {
    int unit = 0;
    std::vector<std::string> words;
    std::vector<ReviewDayLine> days;
};

// The words of a unit, from its first word on, cut at the book's last word.
KALVO_MODULES_API std::vector<std::string> UnitWords(const caddock::UnitRecord& unit,
                                                     const std::vector<std::int32_t>& index, int word_count);

// Units as a row kind: the learner's unit file "<book>.dir" (exported, as the
// core built over it is).
struct KALVO_MODULES_API UnitKind {
    using Row = UnitRow;
    using Record = caddock::UnitRecord;
    static constexpr int UnitRow::*kItem = &UnitRow::unit;
    static constexpr RowKindTexts kTexts{SelectorMessages::kNoUnitTicked, SelectorMessages::kNoUnitTickedToRestore,
                                         {}, SelectorMessages::kUnitRecordsWriteError};
    // A restored unit keeps every head field but its days, its learn day and its count.
    static constexpr bool kRestoreMarksNew = false;
    static caddock::PageTag& Head(Record& record) { return record.head; }
    // The unit count, -1 without a unit file or with one that cannot be read
    // (no rows, no message, and nothing is written back).
    static int Read(std::string_view book, std::vector<Record>& records);
    static bool Write(std::string_view book, const std::vector<Record>& records);
};

extern template class ReviewSelection<UnitKind>;

class KALVO_MODULES_API UnitSelection : public ReviewSelection<UnitKind> {
public:
    // Reads "ReviewUnitSep".
    UnitSelection(const SelectorRequest& request, const caddock::ReviewIntervals& intervals);

    UnitRowTexts TextsOf(const UnitRow& row) const;
    std::vector<std::string> RowColumns(std::size_t row) const override;
    const std::vector<caddock::UnitRecord>& Units() const { return records_; }

    // "ReviewUnitSep" as read at load, changed by the window's check box.
    bool UnitsSeparately() const { return units_separately_; }
    void SetUnitsSeparately(bool separately) { units_separately_ = separately; }

    UnitPreview PreviewOf(int unit) const;

private:
    // The choice of one unit at a time outlives the run for every host.
    void KeepLearnerChoices() override;

    bool units_separately_ = false;
};

}  // namespace SelectorMain
