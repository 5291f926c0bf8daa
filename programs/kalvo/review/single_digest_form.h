// SingleDigestForm: stores one word, with its meaning and pronunciation, into
// one of the learner's twenty notebooks. The caller hands the texts over with
// Init before showing it. OK (or a double click on a notebook) refuses the
// notebook being studied, remembers the notebook and the repeat check, asks
// before storing a word the notebook holds already (when the check is ticked),
// and stores it.
#pragma once

#include <memory>
#include <string>

#include "programs/kalvo/core/study_target.h"
#include "programs/kalvo/review/review_dialog.h"

class QLabel;
class QTreeWidget;

namespace window_kit {
class CCheckboxGroup;
}

class SingleDigestForm : public ReviewDialog {
    Q_OBJECT
public:
    // Form_Load, for the window's own target: a studied notebook is refused, and
    // the word goes to that learner's notebooks, whichever learner is current.
    explicit SingleDigestForm(StudyTarget opened_on, QWidget* parent = nullptr);
    ~SingleDigestForm() override;

    // GBK texts; the pronunciation with its brackets.
    void Init(const std::string& word, const std::string& meaning, const std::string& pron);

    QTreeWidget* NotebookList() const { return lsvNotebook_; }
    int SelectedNotebook() const;  // 0 to 19, -1 for none
    bool CheckRepeat() const;
    void ToggleCheckRepeat();  // ImgCheckbox_MouseDown, lbCheckbox_MouseDown
    bool Stored() const { return stored_; }

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();

private:
    StudyTarget opened_on_;
    int studied_;  // the studied notebook's number, -1 for a book
    std::string word_, meaning_, pron_;
    bool stored_ = false;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
    QLabel* lbWord_ = nullptr;
    QTreeWidget* lsvNotebook_ = nullptr;
};
