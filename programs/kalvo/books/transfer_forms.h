// The dialogs that move words between books and notebooks; each gathers the
// learner's choice and hands the work to NotebookTransfer (notebook_transfer.h):
//   SaveToNoteForm  review pages ("FromReview") or the whole book ("FromMenu")
//                   into one of the twenty notebooks
//   NoteToBookForm  the notebook being studied into a learner-made book
//   rearrangeForm   the book being studied regrouped into a new book, or into a
//                   notebook through SaveToNoteForm
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "programs/kalvo/books/notebook_dialogs.h"
#include "programs/kalvo/books/notebook_transfer.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

class SaveToNoteForm : public NotebookDialog {
    Q_OBJECT
public:
    explicit SaveToNoteForm(QWidget* parent = nullptr);  // Form_Load
    ~SaveToNoteForm() override;

    // "FromMenu" hides the save mode and writes the whole current book; any
    // other Tag saves `words` (the review pages) into the chosen notebook.
    void SetTag(std::string tag);
    void SetRangeWords(std::vector<NotebookTransfer::ReviewWord> words) { words_ = std::move(words); }
    // The regroup dialog's "KeepDegree", for "FromMenu".
    void SetKeepDegree(bool keep) { keep_degree_ = keep; }

    QTreeWidget* NotebookList() const { return lsvNotebook_; }
    window_kit::CRadioGroup& Modes() { return *modes_; }
    QWidget* Cover() const { return piCover_; }
    // GetLsvBookListIdx: the selected row, -1 when none is selected.
    int GetLsvBookListIdx() const;

public slots:
    void btOk_click();
    void btCancel_click() { reject(); }
    void btWinClose_click() { reject(); }

private:
    std::string tag_ = "FromReview";
    bool keep_degree_ = true;
    std::vector<NotebookTransfer::ReviewWord> words_;
    QTreeWidget* lsvNotebook_ = nullptr;
    QWidget* piCover_ = nullptr;
    std::unique_ptr<window_kit::CRadioGroup> modes_;
};

// What the two book dialogs share: the name, the degree range, the order and
// the check boxes.
class BookChoiceForm : public NotebookDialog {
    Q_OBJECT
public:
    BookChoiceForm(const window_kit::WindowTable& table, QWidget* parent);
    ~BookChoiceForm() override;
    QComboBox* DegreeMin() const { return lsDegreeMin_; }
    QComboBox* DegreeMax() const { return lsDegreeMax_; }
    window_kit::CRadioGroup& SortModes() { return *sort_modes_; }
    window_kit::CCheckboxGroup& Checkboxes() { return *checkboxes_; }
    // IsKeepDegree: -1 when "KeepDegree" is ticked, else 0.
    int IsKeepDegree() const;

protected:
    NotebookTransfer::BookRequest Choice(const QString& typed_name) const;

private:
    QComboBox* lsDegreeMin_ = nullptr;
    QComboBox* lsDegreeMax_ = nullptr;
    std::unique_ptr<window_kit::CRadioGroup> sort_modes_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
};

class NoteToBookForm : public BookChoiceForm {
    Q_OBJECT
public:
    explicit NoteToBookForm(QWidget* parent = nullptr);  // Form_Load
    QComboBox* BookName() const { return coBookName_; }
    // Fills the name list with the learner-made books ("zj*." in the books folder).
    void ListAllUserBook();
    NotebookTransfer::Outcome Outcome() const { return outcome_; }

public slots:
    void btOk_click();
    void btCancel_click() { reject(); }
    void btWinClose_click() { reject(); }

private:
    QComboBox* coBookName_ = nullptr;
    NotebookTransfer::Outcome outcome_ = NotebookTransfer::Outcome::kDeclined;
};

class rearrangeForm : public BookChoiceForm {
    Q_OBJECT
public:
    explicit rearrangeForm(QWidget* parent = nullptr);  // Form_Load
    ~rearrangeForm() override;
    QLineEdit* BookName() const { return teBookName_; }
    window_kit::CRadioGroup& SaveModes() { return *save_modes_; }
    QLabel* NotebookPanel() const { return piNotebook_; }
    // "ToNotebook" shows the panel over the name, degree and order; "ToNewBook" hides it.
    void SelectSaveMode(const QString& tag);
    NotebookTransfer::Outcome Outcome() const { return outcome_; }
    // The save-into-notebook dialog of "ToNotebook", shown modally; tests replace it.
    using NotebookSaver = std::function<void(SaveToNoteForm& form)>;
    static NotebookSaver SetNotebookSaver(NotebookSaver saver);

public slots:
    void btOk_click();
    void btCancel_click() { reject(); }
    void btWinClose_click() { reject(); }

private:
    QLineEdit* teBookName_ = nullptr;
    QLabel* piNotebook_ = nullptr;
    std::unique_ptr<window_kit::CRadioGroup> save_modes_;
    NotebookTransfer::Outcome outcome_ = NotebookTransfer::Outcome::kDeclined;
};
