// SearchForm: the review window's find dialog. Each press of "查找" (or Enter in
// the box) finds the next word of the review list, within the range fixed at
// load, whose English form is the text (letter case ignored) or whose
// explanation holds it (caddock's vcIsWordToFindInBook), turns the review
// window to its page and makes it the current word; the dialog stays open.
#pragma once

#include "programs/kalvo/review/review_dialog.h"
#include "programs/kalvo/review/word_search.h"

class QLineEdit;
class ReviewForm;

class SearchForm : public ReviewDialog {
    Q_OBJECT
public:
    SearchForm(ReviewForm& review, QWidget* parent = nullptr);  // Form_Load

    QLineEdit* SearchBox() const { return teSearch_; }
    const review::WordSearch& Search() const { return search_; }

public slots:
    void btSearch_click();
    void btCancel_click();
    void btWinClose_click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;  // teSearch_KeyPress

private:
    ReviewForm& review_;
    review::WordSearch search_;
    QLineEdit* teSearch_ = nullptr;
};
