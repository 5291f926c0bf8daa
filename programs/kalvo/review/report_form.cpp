/*
 * Writes the given counts into the dialog's labels once, at construction; ValueText reads them
 * back from those labels. Later changes to the counts do not reach an open report.
 */
#include "programs/kalvo/review/report_form.h"

#include <QLabel>

#include "window-kit/control_identity.h"
#include "window-kit/tables/skin_tables.h"

ReportForm::ReportForm(const review::ProgressCounts& counts, QWidget* parent)
    : ReviewDialog(window_kit::kReportFormTable, parent) {
    SetLabelText("lbTotal", 0, QString::number(counts.total));
    SetLabelText("lbLearned", 0, QString::number(counts.learned));
    for (int degree = 0; degree <= review::kMaxDegree; ++degree)
        SetLabelText("lbDegree", degree, QString::number(counts.degrees[static_cast<std::size_t>(degree)]));
}

QString ReportForm::ValueText(const char* label, int index) const {
    auto* value = qobject_cast<QLabel*>(window_kit::controlByIndex(this, label, index));
    // A name or index that matches no label gives an empty string.
    return value ? value->text() : QString();
}

void ReportForm::btOk_click() { accept(); }
void ReportForm::btWinClose_click() { accept(); }
