// DeleteForm: asks whether to mark every word of the review list (the words of
// the current degree range) or the words of a number of pages from the current
// page for deletion. OK remembers the option and the typed text ("DeleteMode",
// "DeletePages") whatever they hold, then answers, or refuses a page count out
// of range with its message and keeps the dialog open; Cancel and the close
// button answer nothing. The review window marks the words after it.
#pragma once

#include <memory>

#include "programs/kalvo/review/batch_delete.h"
#include "programs/kalvo/review/review_dialog.h"

class QLineEdit;

namespace window_kit {
class CRadioGroup;
}

class DeleteForm : public ReviewDialog {
    Q_OBJECT
public:
    DeleteForm(const review::DeleteScope& scope, QWidget* parent = nullptr);  // Form_Load
    ~DeleteForm() override;

    // Cancelled until OK was accepted.
    const review::DeleteAnswer& Answer() const { return answer_; }
    QLineEdit* TotalBox() const { return teTotal_; }
    bool RangeChosen() const;
    // ImgOpDeleteMode_MouseDown, lbOpDeleteMode_MouseDown.
    void ChooseOption(const QString& tag);

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowOption();

    review::DeleteScope scope_;
    review::DeleteAnswer answer_;
    std::unique_ptr<window_kit::CRadioGroup> options_;
    QLineEdit* teTotal_ = nullptr;
};
