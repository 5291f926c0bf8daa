// PreviewForm: the words of the current pass with their degrees and a line
// on the learner, the book and the range; OK (or a double click) goes on
// from the chosen word. With no rows OK acts as Cancel; Cancel and the close
// box leave the strip as it was. Nothing is stored.
#pragma once

#include <vector>

#include "programs/orvenda/strip_dialog.h"
#include "programs/orvenda/strip_dialog_rules.h"

class QLabel;
class QListWidget;

class PreviewForm : public StripDialog {
    Q_OBJECT
public:
    explicit PreviewForm(QWidget* parent = nullptr);  // Form_Load

    QListWidget* lsPreview = nullptr;
    QString RangeText() const;  // lbRange

public slots:
    void btOk_click();
    void lsPreview_DblClick() { btOk_click(); }
    void btCancel_click();

private:
    std::vector<StripDialogRules::PreviewRow> rows_;
};
