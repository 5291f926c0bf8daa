// CSelectorBookForm: the strip's word-book chooser, a modal skinned dialog with
// the class list `lsClass`, the book list `lsBook` of the selected class and the
// selected book's word count `pnTotal`. The decisions live in book_chooser.h.
// SelectBookDialog (module cmSelectorMain) wraps it: silently it takes the
// learner's preselected book at once and shows the chooser only when that book
// has no words; otherwise the learner chooses. The chooser only names a book.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QDialog>

class QListWidget;

namespace window_kit {
class CInterface;
}

namespace cmSelectorMain {
// The last chooser's answer, kept until the next chooser opens.
inline bool ChooserCancelled = false;
inline std::string ChosenBook;
inline std::string ChosenTitle;  // GBK

// True when a book was taken (book and title set to its id and row text);
// false when the chooser was cancelled, leaving both unchanged.
bool SelectBookDialog(bool silent, std::string& book, std::string& title);
}  // namespace cmSelectorMain

class CSelectorBookForm : public QDialog {
    Q_OBJECT
public:
    explicit CSelectorBookForm(QWidget* parent = nullptr);  // Form_Load
    ~CSelectorBookForm() override;                          // Form_Unload

    // The catalogue readers under the form's names.
    void FillClassList(std::string_view szBookIdxFile, QListWidget* list);
    void FillBookList(std::string_view szClassIdxFile, int nClassIdx, QListWidget* list);
    void EnableCancelButton(bool bEnabled);
    // The neutral built-in class table instead of the catalogue.
    void FillBookClass();
    void FillBookName();

    QListWidget* ClassList() const { return lsClass_; }
    QListWidget* BookList() const { return lsBook_; }
    window_kit::CInterface* Interface() const { return interface_.get(); }
    std::string WordCountText() const;  // pnTotal
    const std::string& SelectedId() const { return selected_id_; }
    int SelectedWords() const { return selected_words_; }
    // Set while the chooser is shown (a silent call runs OK on the hidden form).
    bool Shown() const { return shown_; }
    // Shows the chooser modally; the dialog result.
    int ShowModal();

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();
    void lsClass_Click();
    void lsBook_Click();
    void lsBook_DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;  // the Escape key and the window manager's close cancel too
    void keyPressEvent(QKeyEvent* event) override;  // Return and Enter: OK, as in the strip's other dialogs

private:
    void Unload(bool cancelled);

    std::unique_ptr<window_kit::CInterface> interface_;
    QListWidget* lsClass_ = nullptr;
    QListWidget* lsBook_ = nullptr;
    std::string selected_id_;
    int selected_words_ = 0;
    bool shown_ = false;
};
