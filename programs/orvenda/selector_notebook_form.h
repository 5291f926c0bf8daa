// CSelectorNotebookForm: the strip's notebook chooser, a modal skinned dialog
// listing the learner's twenty notebooks with their names and word counts.
// OK on a notebook with words puts caddock in notebook mode with it as the
// current notebook and names it ("note<n>") with its row text; an empty one
// is refused and the chooser stays. Opening the notebook is the caller's
// work. SelectNotebookDialog (module cmSelectorMain) wraps it and answers
// through the same result state as the book chooser.
#pragma once

#include <string>

#include "programs/orvenda/strip_dialog.h"

class QTreeWidget;

namespace cmSelectorMain {
// True when a notebook was taken (book its file name, title its row text);
// false when the chooser was cancelled, leaving both unchanged.
bool SelectNotebookDialog(std::string& book, std::string& title);
}  // namespace cmSelectorMain

class CSelectorNotebookForm : public StripDialog {
    Q_OBJECT
public:
    explicit CSelectorNotebookForm(QWidget* parent = nullptr);  // Form_Load

    QTreeWidget* lsvNotebook = nullptr;
    void EnableCancelButton(bool bEnabled);

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click() override { btCancel_click(); }
};
