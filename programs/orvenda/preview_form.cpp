/*
 * Shows the rows given by StripDialogRules::PreviewRows() and passes the position of the chosen
 * one to ContinueFrom on OK or a double click. The list widget and rows_ are filled in the same
 * order and not changed afterwards, so the current row number indexes rows_ directly.
 */
#include "programs/orvenda/preview_form.h"

#include <QLabel>
#include <QListWidget>

#include "window-kit/tables/skin_tables.h"

PreviewForm::PreviewForm(QWidget* parent) : StripDialog(window_kit::kPreviewFormTable, parent) {
    lsPreview = PlaceOwn(new QListWidget(this), "lsPreview");
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(10.5);
    lsPreview->setFont(font);
    rows_ = StripDialogRules::PreviewRows();
    for (const StripDialogRules::PreviewRow& row : rows_) lsPreview->addItem(Screen(row.text));
    const int preselected = StripDialogRules::PreselectedRow(rows_);
    // A negative answer means that no row is to be preselected.
    if (preselected >= 0) lsPreview->setCurrentRow(preselected);
    connect(lsPreview, &QListWidget::itemDoubleClicked, this, &PreviewForm::lsPreview_DblClick);
    if (auto* range = qobject_cast<QLabel*>(Control("lbRange"))) {
        range->setWordWrap(true);
        range->setText(Screen(StripDialogRules::PreviewSummary()));
    }
    if (auto* hint = qobject_cast<QLabel*>(Control("lbHint"))) hint->setWordWrap(true);
}

QString PreviewForm::RangeText() const {
    auto* range = qobject_cast<QLabel*>(Control("lbRange"));
    return range ? range->text() : QString();
}

void PreviewForm::btOk_click() {
    const int row = lsPreview->currentRow();
    // Nothing to go on from: as Cancel.
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size()) return btCancel_click();
    // The row's own position is handed on, not its number in the list.
    StripDialogRules::ContinueFrom(rows_[static_cast<std::size_t>(row)].position);
    accept();
}

void PreviewForm::btCancel_click() { reject(); }
