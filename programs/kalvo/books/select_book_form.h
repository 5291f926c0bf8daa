// SelectBookForm: the window in which the learner chooses the word book to
// study, and the maintenance commands on books. `lsClass` lists the learner-made
// books (class 0) and the catalogue's classes, `lsBook` the books of the
// highlighted class; the highlighted book's word count stands in `pnTotal`.
// Choosing (btLearnThis, or a double click on a book) makes it the current
// study, stores it as the learner's default book and tells the main window.
//
// Two ways in: the main window's "btSelectBook" loads it with its Tag
// "RealSelect" and shows it in its own place (not modal); and at the main
// window's load and after a change of learner, RestoreDefaultBook loads it
// unseen with the Tag "" and asks btLearnThis_click once, which makes the
// learner's default book current again.
//
// The current folder stays the learner's folder throughout.
#pragma once

#include <memory>
#include <string>

#include "programs/kalvo/books/book_choice.h"
#include "programs/kalvo/books/book_maintenance.h"
#include "window-kit/skinned_form.h"

class QLineEdit;
class QListWidget;

namespace window_kit {
class CInterface;
}

class SelectBookForm : public window_kit::SkinnedForm {
    Q_OBJECT
public:
    static constexpr const char* kRealSelect = "RealSelect";

    explicit SelectBookForm(QWidget* parent = nullptr);  // Form_Load
    ~SelectBookForm() override;                          // Form_Unload

    // The chooser the learner opens from the main window (loaded, not shown).
    static SelectBookForm* LoadForLearner();
    // The hidden choice of the learner's default book: 1 when it is current
    // again, 0 when no book is (CurBook "").
    static int RestoreDefaultBook();

    void SetTag(std::string tag) { tag_ = std::move(tag); }
    const std::string& Tag() const { return tag_; }

    QListWidget* ClassList() const { return lsClass_; }
    QListWidget* BookList() const { return lsBook_; }
    QLineEdit* NewBookName() const { return teNewBook_; }
    const BookChoice::Highlight& Highlighted() const { return highlight_; }
    bool CloseLocked() const { return close_locked_; }
    std::string WordCountText() const;  // pnTotal
    std::string PairCaption(int i) const;  // lbTwobook(i) (GBK)
    window_kit::CInterface* Interface() const { return interface_.get(); }

    // A new learner-made book from book A and book B (mode 0 the sum, 1 the
    // difference): 1 when it was made.
    int GenNewBook(int mode);
    // The word lists of every catalogue book ("<title>.txt" in the learner folder).
    void ListAllbook();

public slots:
    // Makes the highlighted book the current study: 1, else 0.
    int btLearnThis_click();
    void lsClass_click();
    void lsbook_click();
    void lsBook_DblClick();
    void btWinClose_click();
    void btCancel_click();
    void btAddNewbook_click();
    void btAddNewWords_click();
    void btPrint_click();
    void btWinHelp_click();
    void btWinMax_click();
    void btWinNormal_click();
    void btWinMin_click();
    void HandleWinMaxButton();

    void btBooka_click();
    void btBookb_click();
    void btSum_click() { GenNewBook(0); }
    void btSub_click() { GenNewBook(1); }
    void btdelete_Click();
    void btPresetDegree_Click();
    void btRecover_click();
    void Command2_Click() { ListAllbook(); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FillClassList();
    void HighlightDefaultBook();
    void TakePairBook(int i);
    // The checks of preset and reset: a highlighted book with words.
    bool HighlightedBookHasWords();
    std::string HighlightedTitle() const;
    void Unload();  // closes a shown chooser; a hidden one goes with its caller

    std::string tag_;
    std::unique_ptr<window_kit::CInterface> interface_;
    QListWidget* lsClass_ = nullptr;
    QListWidget* lsBook_ = nullptr;
    QLineEdit* teNewBook_ = nullptr;
    BookChoice::Highlight highlight_;
    BookMaintenance::BookPair pair_;
    bool close_locked_ = false;
    bool choosing_ = false;  // a choice closes the window even while closing is locked
};
