// RangeForm: asks how many pages, from the current page on, a command of the
// review window covers (the practices, saving pages into a notebook, cards, the
// desktop strip). OK with a valid count sets the three program-wide numbers
// below and, when the count was typed, the learner's "ReviewRange"; a count out
// of range keeps the dialog open with its message; Cancel and the close button
// set RangePages to -1 and leave the other two as they were.
#pragma once

#include <memory>

#include <QDialog>

#include "programs/kalvo/review/range_choice.h"

class QLabel;
class QLineEdit;

namespace window_kit {
class CInterface;
class CCheckboxGroup;
}  // namespace window_kit

namespace KalvoGlobals {
inline int RangePages = -1;     // pages chosen; -1 until OK
inline int RangeWordCount = 0;  // review-list words of those pages, from the current page's first
inline int WordsLeft = 0;       // counted down by the practice windows
}  // namespace KalvoGlobals

class RangeForm : public QDialog {
    Q_OBJECT
public:
    // `scope`: where the review window stands; the remembered count is read here.
    explicit RangeForm(const review::RangeScope& scope, QWidget* parent = nullptr);  // Form_Load
    ~RangeForm() override;                                                          // Form_Unload

    // The label of the "All" box; callers that do not start a practice change it.
    void SetPageInfo(const QString& info);
    void SetPrompt(const QString& prompt);  // Label1

    QLineEdit* TotalBox() const { return teTotal_; }
    QLabel* TotalLabel() const { return lbTotal_; }
    bool AllTicked() const;
    void ToggleAll();  // ImgCheckbox_MouseDown, lbCheckbox_MouseDown

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTicked(bool ticked);

    review::RangeScope scope_;
    review::RangeStart start_;
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
    QLineEdit* teTotal_ = nullptr;
    QLabel* lbTotal_ = nullptr;
};
