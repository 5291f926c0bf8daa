// SelectorWindow: what the page and the unit selector windows share over a
// loaded selection (SelectionList): the borderless skinned window of its
// control table, its caption, the list of checkable rows (several can be
// highlighted at once) with the ticked-row counter, and the buttons: highlight
// the rows due, overdue or reviewed today, tick or untick the highlighted
// rows, restore the ticked records to never learned (after a question), and
// confirm the ticked records (the window then closes with the choice written).
// What differs (the table, the list's name and columns, the counter's and the
// question's texts) comes in its Look; each window adds its own preview.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <QDialog>

#include "learning-data/caddock/records/page_records.h"
#include "programs/common/api.h"
#include "programs/common/selector/review_selection.h"
#include "window-kit/tables/window_table.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace window_kit {
class CInterface;
}

namespace SelectorMain {

class KALVO_MODULES_API SelectorWindow : public QDialog {
    Q_OBJECT
public:
    QTreeWidget* List() const { return list_; }
    // The caption: "Kalvo2004 今日：" and today as mm-dd-yyyy (GBK).
    static std::string CaptionFor(caddock::DaySerial today);

public slots:
    void btSelToday_Click();
    void btSelTodayAdd_Click();
    void btJustDone_click();
    void btBatMark_Click();
    void btBatDeMark_Click();
    void btRestore_Click();
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();
    void btWinHelp_click();
    void btRecommend_Click();
    void btReviewAll_Click();
    void HandleWinMaxButton() {}

protected:
    struct Look {
        const window_kit::WindowTable& table;
        const char* object_name;
        const char* list_name;
        std::span<const std::string_view> columns;  // headings (GBK)
        std::span<const int> column_widths;         // pixels, all but the last column, which stretches
        const char* done_swatch;                    // the legend's swatch of the days done
        const char* due_swatch;                     // and of the days to come
        const char* count_label;                    // "共..." + ticked rows + "..."
        std::string_view count_prefix, count_suffix;
        std::string_view restore_question;
    };

    // Form_Load up to the list; the window adds its preview, then shows the counter and fills the list.
    SelectorWindow(SelectionList& selection, const Look& look, QWidget* parent);
    ~SelectorWindow() override;  // Form_Unload

    void paintEvent(QPaintEvent* event) override;

    void ArrangeSrcDateList();
    void ShowTickedCount();
    // The seven "lbForgetDay" labels: the done days in dark green, the ones to come in dark red.
    void ShowReviewDays(const std::vector<ReviewDayLine>& days);
    // Called at the end of filling the list, before the learner's changes count again.
    virtual void ListFilled() {}
    // Called after a restore removed the ticked rows.
    virtual void RowsRestored() {}

    bool filling_ = false;  // item changes made by the window, not by the learner
    QTreeWidget* list_ = nullptr;

private:
    void HighlightRows(ReviewState state);
    void TickHighlighted(bool ticked);
    void ItemCheck(QTreeWidgetItem* item);
    void SyncHighlights();

    SelectionList& core_;
    Look look_;
    std::unique_ptr<window_kit::CInterface> interface_;
};

}  // namespace SelectorMain
