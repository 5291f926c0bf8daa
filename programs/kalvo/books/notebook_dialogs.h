// The modal dialogs of the notebook manager. Each gathers the learner's choice
// and hands the work to NotebookCommands (or NotebookManager), so it writes no
// file itself:
//   SortForm        the order for the selected notebook ("Normal", "Inverse", "Random")
//   renameForm      a new name for notebook KalvoGlobals::SelectedNotebookNo
//   AddWdForm       words typed one after another into the selected notebook
//   CopyForm        one notebook copied over another
//   MergeForm       one notebook's words appended to another's
//   FileToNoteForm  a word file loaded into caddock's current notebook
// The notebook they work on is handed to them when they are made.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "programs/common/skinned_dialog.h"
#include "programs/kalvo/books/notebook_commands.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace window_kit {
class CCheckboxGroup;
class CRadioGroup;
struct WindowTable;
}  // namespace window_kit

// What every dialog here adds at its load: the title band's label in the title
// colour, the bold heading and the notes wrapped.
class NotebookDialog : public SkinnedDialog {
    Q_OBJECT
public:
    NotebookDialog(const window_kit::WindowTable& table, QWidget* parent);
};

class SortForm : public NotebookDialog {
    Q_OBJECT
public:
    explicit SortForm(QWidget* parent = nullptr);  // Form_Load
    ~SortForm() override;                          // Form_Unload
    window_kit::CRadioGroup& Options() { return *options_; }
    // The kind chosen by OK (accepted), for NotebookCommands::SortNotebook.
    int Kind() const { return kind_; }

public slots:
    void btOk_click();
    void btCancel_click() { reject(); }
    void btWinClose_click() { reject(); }

private:
    std::unique_ptr<window_kit::CRadioGroup> options_;
    int kind_ = 0;
};

class renameForm : public NotebookDialog {
    Q_OBJECT
public:
    explicit renameForm(QWidget* parent = nullptr);  // Form_Load: NotebookRenamed = 0
    QLineEdit* NameBox() const { return teName_; }

public slots:
    void btOk_click();
    void btCancel_click() { reject(); }
    void btWinClose_click() { reject(); }

private:
    QLineEdit* teName_ = nullptr;
};

class AddWdForm : public NotebookDialog {
    Q_OBJECT
public:
    explicit AddWdForm(int notebook, QWidget* parent = nullptr);  // Form_Load
    ~AddWdForm() override;                                        // Form_Unload

    QLineEdit* WordBox() const { return teWord_; }
    QPlainTextEdit* MeaningBox() const { return teMean_; }
    QPushButton* FocusButton() const { return btAdd_; }
    window_kit::CRadioGroup& Options() { return *options_; }
    window_kit::CCheckboxGroup& Checkboxes() { return *checkboxes_; }
    std::string CounterText() const;  // pnTotal (GBK)
    int Added() const { return added_; }

    // Enter in the word box and in the meaning box.
    void teWord_KeyDown();
    void teMean_KeyDown();

public slots:
    void btAdd_click();
    void btExit_click() { accept(); }
    void btWinClose_click() { accept(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int notebook_;
    int added_ = 0;
    QLineEdit* teWord_ = nullptr;
    QPlainTextEdit* teMean_ = nullptr;
    QPushButton* btAdd_ = nullptr;
    std::unique_ptr<window_kit::CRadioGroup> options_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
};

// The copy and merge dialogs: two lists of the notebooks "1" to "20".
class NotebookPairForm : public NotebookDialog {
    Q_OBJECT
public:
    NotebookPairForm(const window_kit::WindowTable& table, QWidget* parent);
    QComboBox* SourceList() const { return cbSrc_; }
    QComboBox* TargetList() const { return cbDest_; }
    // The two notebooks a done operation changed (the manager refreshes their rows).
    std::function<void(int source, int target)> refresh_rows;

protected:
    // Closes the dialog after a done operation, refreshing both rows first.
    void Finish(NotebookCommands::PairOutcome outcome, int source, int target);

private:
    QComboBox* cbSrc_ = nullptr;
    QComboBox* cbDest_ = nullptr;
};

class CopyForm : public NotebookPairForm {
    Q_OBJECT
public:
    explicit CopyForm(QWidget* parent = nullptr);

public slots:
    void btOk_click();
    void btCancel_click() { reject(); }
    void btWinClose_click() { reject(); }
};

class MergeForm : public NotebookPairForm {
    Q_OBJECT
public:
    explicit MergeForm(QWidget* parent = nullptr);
    ~MergeForm() override;
    window_kit::CCheckboxGroup& Checkboxes() { return *checkboxes_; }

public slots:
    void btOk_click();
    void btCancel_click() { reject(); }
    void btWinClose_click() { reject(); }

private:
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
};

class FileToNoteForm : public NotebookDialog {
    Q_OBJECT
public:
    explicit FileToNoteForm(QWidget* parent = nullptr);  // Form_Load
    ~FileToNoteForm() override;                          // Form_Unload

    // The open-file dialog: the chosen file's path, nothing when cancelled.
    using FileChooser = std::function<std::optional<std::string>(QWidget* parent)>;
    // Replace the outside parts (the tests do); an empty function puts the default back.
    static FileChooser SetFileChooser(FileChooser chooser);
    static NotebookCommands::TextViewer SetTextViewer(NotebookCommands::TextViewer viewer);

    // The notebook's word count as text, set by the manager before showing the dialog.
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    QLineEdit* FileNameBox() const { return teFileName_; }
    window_kit::CRadioGroup& Options() { return *options_; }

public slots:
    void btBrowse_click();
    void btOk_click();
    void btCancel_click() { reject(); }

private:
    std::string tag_;
    QLineEdit* teFileName_ = nullptr;
    std::unique_ptr<window_kit::CRadioGroup> options_;
};
