// The page selector window.
#include "programs/common/selector/select_date_form.h"

#include <QLabel>
#include <QTreeWidget>

#include "programs/common/selector/selector_messages.h"
#include "programs/common/selector/selector_widgets.h"
#include "window-kit/tables/skin_tables.h"

namespace SelectorMain {

namespace {

using namespace widgets;
// Connects the shared selector window to a page selection and adds a preview of one page's words
// and review days. A change of the list's current item sets the selection's current row, and the
// preview is then drawn from the page the selection names. In the other direction, a filled list
// gets its current item back from the selection.
constexpr int kWordLabels = 7;
constexpr std::string_view kColumns[] = {SelectorMessages::kColumnPage, SelectorMessages::kColumnFirstDay,
                                         SelectorMessages::kColumnReviews, SelectorMessages::kColumnNextDay,
                                         SelectorMessages::kColumnStatus};
// Four widths for five columns: the status column has none here.
constexpr int kColumnWidths[] = {70, 110, 80, 120};

}  // namespace

// The base window is given the selection for its list work; selection_ keeps the page type, whose
// current row and preview are needed here.
SelectDateForm::SelectDateForm(PageSelection& selection, QWidget* parent)
    : SelectorWindow(selection,
                     {window_kit::kSelectDateFormTable, "SelectDateForm", "lsvHistory", kColumns, kColumnWidths,
                      "lbLegendDone", "lbLegendDue", "pnSelectedPages", SelectorMessages::kMarkedPrefix,
                      SelectorMessages::kMarkedSuffix, SelectorMessages::kRestoreQuestion},
                     parent),
      selection_(selection) {
    QFont word_font("Arial");
    word_font.setPointSize(9);
    for (int j = 0; j < kWordLabels; ++j)
        if (QLabel* word = Label(this, "lbPreviewWord", j)) word->setFont(word_font);
    // The preview follows the current row, by click or by key; a tick alone moves nothing.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
        // While filling_ is set, a change of item must not overwrite the selection's current row.
        if (filling_) return;
        // No item gives -1, which clears the current row.
        const int row = item ? list_->indexOfTopLevelItem(item) : -1;
        selection_.SetCurrentRow(row >= 0 ? std::optional<std::size_t>(row) : std::nullopt);
        ShowPreview();
    });
    ShowTickedCount();
    ArrangeSrcDateList();
    ShowPreview();
}

// NoUpdate moves the current item without changing which rows are selected.
void SelectDateForm::ListFilled() {
    if (const std::optional<std::size_t> current = selection_.CurrentRow())
        list_->setCurrentItem(list_->topLevelItem(static_cast<int>(*current)), 0, QItemSelectionModel::NoUpdate);
}

// The restored page's days are gone: a removed page is previewed no longer.
void SelectDateForm::RowsRestored() { ShowPreview(); }

// Without a page to preview the labels are left untouched.
void SelectDateForm::ShowPreview() {
    if (const std::optional<int> page = selection_.PreviewPage()) PreviewWords(*page);
}

// `page` counts from 0 and the captions from 1, so page 11 is shown as 12.
void SelectDateForm::PreviewWords(int page) {
    const PagePreview preview = selection_.PreviewOf(page);
    const std::string number = std::to_string(page + 1);
    SetText(Label(this, "lbThisDayWord"), std::string(SelectorMessages::kPageWordsPrefix) + number +
                                              std::string(SelectorMessages::kPageWordsSuffix));
    SetText(Label(this, "lbThisDayRecord"), std::string(SelectorMessages::kPageWordsPrefix) + number +
                                                std::string(SelectorMessages::kPageRecordSuffix));
    // Runs over all seven labels, not just the words present: with five words the last two are
    // emptied, so no word of the previous page remains.
    for (int j = 0; j < kWordLabels; ++j) {
        const std::size_t at = static_cast<std::size_t>(j);
        SetText(Label(this, "lbPreviewWord", j), at < preview.words.size() ? preview.words[at] : std::string());
    }
    ShowReviewDays(preview.days);
}

}  // namespace SelectorMain
