// ModiWordForm: corrects the English form and the meaning of word `word_no`
// of the book (its pronunciation only through the dictionary button). A save
// appends a new record to the book's library and points the word's index entry
// at it (written at the review window's closing); an empty word or meaning
// keeps the dialog open with its message; a library that cannot be appended to
// changes nothing and says so.
#pragma once

#include <string>

#include "programs/kalvo/review/review_dialog.h"
#include "programs/kalvo/review/word_edit.h"

class QLineEdit;
class QPlainTextEdit;

namespace review {
class ReviewSession;
}

class ModiWordForm : public ReviewDialog {
    Q_OBJECT
public:
    ModiWordForm(review::ReviewSession& session, int word_no, QWidget* parent = nullptr);  // Form_Load

    QLineEdit* WordBox() const { return teWord_; }
    QPlainTextEdit* MeanBox() const { return teMean_; }
    const std::string& Pron() const { return pron_; }  // GBK
    bool Saved() const { return saved_; }

public slots:
    void btModify_click();
    void btDictMean_click();
    void btCancel_click();
    void btWinClose_click();

private:
    review::ReviewSession& session_;
    int word_no_;
    std::string pron_;
    bool saved_ = false;
    QLineEdit* teWord_ = nullptr;
    QPlainTextEdit* teMean_ = nullptr;
};
