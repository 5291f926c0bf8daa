// ListUnitForm: the unit chooser of the review window. It lists the units of
// the review window's learning or review list, one row per chosen unit, with
// their forgetting-curve state read-only (a unit not learned shows its number
// and title alone), previews the highlighted unit's words and on OK (or a
// double click) hands the highlighted row's position in the chosen units to
// the review window, which then shows that unit from its first page. Its load
// rebuilds the program's interval tables from the learner's settings, so new
// intervals show at the next opening. A chosen unit number the unit file does
// not hold gets no row.
//
// The window knows nothing of the review window: what it lists comes in a
// UnitChooserInput, and the choice goes out through a callback.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "learning-data/caddock/records/schedule.h"
#include "learning-data/caddock/records/unit_file.h"

class QListWidget;
class QTreeWidget;

namespace window_kit {
class CInterface;
}

namespace KalvoPlan {

// What the review window holds: the chosen units in their order, its copy of
// the unit file, the book's index (its library is open) and the unit now shown.
struct UnitChooserInput {
    const std::vector<std::int32_t>& chosen_units;
    const std::vector<caddock::UnitRecord>& units;
    const std::vector<std::int32_t>& book_index;
    int word_count = 0;
    int current_position = 0;  // index into chosen_units
};

// One row (GBK texts) and the position in the chosen units it stands for.
struct UnitChooserRow {
    int position = 0;
    int unit = 0;
    std::string number, first_day, reviews, next_day, status, title;
};

std::vector<UnitChooserRow> UnitChooserRows(const std::vector<std::int32_t>& chosen_units,
                                            const std::vector<caddock::UnitRecord>& units,
                                            const caddock::ReviewIntervals& intervals, caddock::DaySerial today);

}  // namespace KalvoPlan

class ListUnitForm : public QDialog {
    Q_OBJECT
public:
    // Form_Load; `choose` gets the chosen row's position in the chosen units.
    ListUnitForm(const KalvoPlan::UnitChooserInput& input, std::function<void(int position)> choose,
                 QWidget* parent = nullptr);
    ~ListUnitForm() override;

    QTreeWidget* List() const { return list_; }
    QListWidget* Preview() const { return preview_; }
    const std::vector<KalvoPlan::UnitChooserRow>& Rows() const { return rows_; }

    // Fills the list and highlights the row of that position in the chosen units.
    void ArrangeSrcDateList(int current_position);
    void lsvUnit_Click();
    void PreviewWords(int unit);

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();
    void HandleWinMaxButton() {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    KalvoPlan::UnitChooserInput input_;
    std::function<void(int)> choose_;
    std::unique_ptr<window_kit::CInterface> interface_;
    std::vector<KalvoPlan::UnitChooserRow> rows_;
    QTreeWidget* list_ = nullptr;
    QListWidget* preview_ = nullptr;
};
