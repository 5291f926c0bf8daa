// NewNoteForm: the notebook manager. Its list `lsvNotebook` shows the twenty
// notebooks ("<n+1>.<name>" and the word count), the selected row is the
// notebook every command works on, and "btLearnThis" (or a double click)
// chooses it to study. The main window loads it with Load() and shows it in its
// own place; closing it shows the main window again. While it is open every
// notebook is marked in use (NotebookManager::Open); its unload clears the
// marks but the studied notebook's. The decisions live in NotebookManager and
// NotebookCommands; the dialogs in notebook_dialogs.h.
#pragma once

#include <memory>
#include <string>

#include "programs/kalvo/books/notebook_manager.h"
#include "programs/kalvo/core/study_target.h"
#include "window-kit/skinned_form.h"

class QTreeWidget;

namespace window_kit {
class CInterface;
}

class NewNoteForm : public window_kit::SkinnedForm {
    Q_OBJECT
public:
    explicit NewNoteForm(QWidget* parent = nullptr);  // Form_Load
    ~NewNoteForm() override;                          // Form_Unload when not closed before

    // The manager the main window opens (loaded, not shown; FormReady set).
    static NewNoteForm* Load();

    QTreeWidget* NotebookList() const { return lsvNotebook_; }
    window_kit::CInterface* Interface() const { return interface_.get(); }
    // The selected row's notebook number, -1 when no row is selected.
    int SelectedNotebook() const;
    int GetSelectedNotebookWordNum() const;
    // The row of notebook n shows its word count afresh.
    void RefreshNotebookInfo(int n);
    // Mode 0 keeps the study state of the load; any other mode puts it back.
    void BackupNotePara(int mode);

public slots:
    void btLearnThis_click();
    void btAddWord_click();
    void btImportFile_click();
    void btClear_click();
    void btSort_click();
    void btMerge_click();
    void btCopy_click();
    void btRename_click();
    void btRepair_click();
    void btPrint_click();
    void btConvertToBook_click();
    void btReturn_click();
    void btWinClose_click() { btReturn_click(); }
    void btWinMax_click();
    void btWinNormal_click();
    void btWinMin_click();
    void btWinHelp_click();
    void HandleWinMaxButton();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Unload();
    // The selected notebook for a command; -1 (nothing done) when none is selected.
    int CommandNotebook() const;
    // Places a dialog of the manager with its bottom-right corner on the main window's.
    void PlaceAtMainCorner(QWidget* dialog);

    std::unique_ptr<window_kit::CInterface> interface_;
    QTreeWidget* lsvNotebook_ = nullptr;
    NotebookManager::SavedStudy saved_;
    StudyTarget learner_;  // whose notebooks every command works on
    bool chosen_ = false;
    bool unloaded_ = false;
};
