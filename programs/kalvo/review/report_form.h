// ReportForm: the progress report the review window opens from its status
// line: the words of the book or notebook, those on learned pages and the count
// of each degree. It only shows the numbers it is given; OK and the close
// button close it. Its pictures are those of the folder "TurnPagesssForm".
#pragma once

#include "programs/kalvo/review/progress_report.h"
#include "programs/kalvo/review/review_dialog.h"

class ReportForm : public ReviewDialog {
    Q_OBJECT
public:
    explicit ReportForm(const review::ProgressCounts& counts, QWidget* parent = nullptr);

    QString ValueText(const char* label, int index = 0) const;  // lbTotal, lbLearned, lbDegree(0..5)

public slots:
    void btOk_click();
    void btWinClose_click();
};
