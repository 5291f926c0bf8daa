// The unit selector's plain core, with no widget: the rows of a unit book's
// units (first-learning day, reviews done, next day, today's status, title),
// their ticks and highlights, the automatic choice, the review of all learned
// units, the confirm that records one review on each chosen unit's head, writes
// the selection file, for host "kalvo" the unit file, and for every host the
// learner's choice of reviewing the units one at a time ("ReviewUnitSep"), the
// restore of ticked units to never learned, and the preview of one unit.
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
#include <vector>

#include "learning-data/caddock/records/schedule.h"
#include "learning-data/caddock/records/unit_file.h"
#include "programs/common/api.h"
#include "programs/common/selector/page_selection.h"
#include "programs/common/selector/review_status.h"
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
    std::vector<PagePreview::DayLine> days;
};

// The words of a unit, from its first word on, cut at the book's last word.
KALVO_MODULES_API std::vector<std::string> UnitWords(const caddock::UnitRecord& unit,
                                                     const std::vector<std::int32_t>& index, int word_count);

class KALVO_MODULES_API UnitSelection : public SelectionRows<UnitRow> {
public:
    UnitSelection(const SelectorRequest& request, const caddock::ReviewIntervals& intervals);
    ~UnitSelection();
    UnitSelection(const UnitSelection&) = delete;
    UnitSelection& operator=(const UnitSelection&) = delete;

    // Reads the index, opens the library and reads the unit file when there is
    // one (no unit file: no rows, no message); false after the message of the
    // first failure. Without previews the index is only opened and the library
    // only looked for.
    bool Load(bool with_previews = true);

    UnitRowTexts TextsOf(const UnitRow& row) const;
    const std::vector<caddock::UnitRecord>& Units() const { return units_; }
    const SelectorRequest& Request() const { return request_; }
    bool UnitFileRead() const { return unit_file_read_; }


    // "ReviewUnitSep" as read at load, changed by the window's check box.
    bool UnitsSeparately() const { return units_separately_; }
    void SetUnitsSeparately(bool separately) { units_separately_ = separately; }

    // The automatic choice: ticks the due and overdue rows (and only those) and
    // confirms them; with none, tells host "kalvo" why, and writes nothing.
    ConfirmOutcome Recommend();
    // Records a review on every learned unit and confirms them (an empty
    // selection file when none is learned).
    ConfirmOutcome ReviewAll();
    // Records a review on each ticked row's unit and confirms them.
    ConfirmOutcome ConfirmTicked();

    // Makes the ticked units never learned (title and words kept), removes
    // their rows and, for host "kalvo", writes the unit file at once. False
    // when nothing was ticked.
    bool RestoreTicked();

    UnitPreview PreviewOf(int unit) const;

    const std::vector<std::int32_t>& Chosen() const { return chosen_; }
    bool FileWritten() const { return file_written_; }

private:
    void BuildRows();
    ConfirmOutcome Confirm(std::vector<std::int32_t> units);
    void WriteUnitFile();

    SelectorRequest request_;
    caddock::ReviewIntervals intervals_;
    bool library_open_ = false;
    bool unit_file_read_ = false;
    bool units_separately_ = false;
    std::vector<std::int32_t> index_;
    int word_count_ = 0;
    std::vector<caddock::UnitRecord> units_;
    std::vector<std::int32_t> chosen_;
    bool file_written_ = false;
};

}  // namespace SelectorMain
