// DegreeForm: the review window's degree range panel. A new main range (its
// temporary range back to 0-5) or a new temporary range rebuilds the review
// list at once and redraws the window; the count line says how many words the
// ranges hold. While they hold none the panel refuses to close, by its buttons,
// Escape or the window manager, so the review window never stays on an empty
// list. With "AutoHide" ticked a filter with words closes it 100 ms later.
#pragma once

#include <array>
#include <memory>

#include <QTimer>

#include "programs/kalvo/review/degree_panel.h"
#include "programs/kalvo/review/review_dialog.h"

class QComboBox;
class ReviewForm;

namespace window_kit {
class CCheckboxGroup;
}

class DegreeForm : public ReviewDialog {
    Q_OBJECT
public:
    DegreeForm(ReviewForm& review, QWidget* parent = nullptr);  // Form_Load
    ~DegreeForm() override;

    void Init(const review::DegreeFilter& current, int words_in_range);

    enum List { kDegreeMin, kDegreeMax, kTmpMin, kTmpMax };
    QComboBox* ListBox(List list) const { return lists_[list]; }
    QString CountLine() const;
    const review::DegreePanel& Panel() const { return panel_; }
    bool AutoHideTicked() const;
    void ToggleAutoHide();  // ImgCheckbox_MouseDown, lbCheckbox_MouseDown
    const QTimer& CloseTimer() const { return timerClose_; }

public slots:
    void btClose_click();
    void btWinClose_click();
    void reject() override;  // Escape and the window manager's close ask as the buttons do

private:
    void MainRangeChanged();  // lsDegreeMin_click, lsDegreeMax_click
    void TmpRangeChanged();   // lsTmpMin_click, lsTmpMax_click
    void Show(review::DegreePanel::Outcome outcome);
    void SaveAutoHide(bool ticked);
    int Selected(List list) const;
    void SetSelected(List list, int degree);

    ReviewForm& review_;
    review::DegreePanel panel_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
    std::array<QComboBox*, 4> lists_{};
    QTimer timerClose_;
};
