// TurnPageForm: the review window's page-turning panel along its right edge.
// OK (or a double click on a word, or Enter in the page-number box) jumps by
// the selected option: the previous or next learned, new or bookmarked page, a
// page by its number, or the page of a word of the list, which also becomes
// the current word. The options depend on the review window's mode; the panel
// stays open after each jump and never changes the page records.
#pragma once

#include <memory>
#include <vector>

#include "programs/kalvo/review/page_turning.h"
#include "programs/kalvo/review/review_dialog.h"
#include "window-kit/tables/window_table.h"

class QLineEdit;
class QListWidget;
class ReviewForm;

namespace window_kit {
class CRadioGroup;
}

class TurnPageForm : public ReviewDialog {
    Q_OBJECT
public:
    TurnPageForm(ReviewForm& review, QWidget* parent = nullptr);  // Form_Load
    ~TurnPageForm() override;

    // ImgOpTurnPage_MouseDown, lbOpTurnPage_MouseDown.
    void SelectOption(review::TurnOption option);
    review::TurnOption SelectedOption() const;
    bool OptionShown(review::TurnOption option) const;
    QLineEdit* PageNoBox() const { return tePageNo_; }
    QListWidget* WordList() const { return lsWord_; }

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;  // tePageNo_KeyDown
    void paintEvent(QPaintEvent* event) override;

private:
    review::TurnScope Scope() const;
    void ShowSelection();
    // The options a review does not offer stand at the top: what lies below
    // them moves up into their place and the dialog is shorter by as much.
    void CloseUpHiddenOptions(int hidden);

    ReviewForm& review_;
    std::unique_ptr<window_kit::CRadioGroup> options_;
    review::PositionRange listed_;
    QLineEdit* tePageNo_ = nullptr;
    QListWidget* lsWord_ = nullptr;
    std::vector<window_kit::ControlRow> rows_;  // the table's rows where they stand now
};
