// DigestForm: the dialog of the digest mode, and the mode's run. The dialog
// shows the handed-over word with its meaning (editable: its first line is
// stored), the twenty notebooks and the repeat mode; OK stores through
// Digest::Store. RunDigest is the mode itself: the direct mode (notebook 0 to
// 19) stores at once without any window of its own (a question of the repeat
// test is a message box); the dialog mode shows the dialog. Both need the
// program's QApplication for that, which the program makes only when a display
// is there: without one, a question counts as No and says so on standard error,
// messages go to standard error, and the dialog mode stores nothing.
#pragma once

#include <memory>
#include <string>

#include "programs/kalvo/books/digest.h"
#include "programs/kalvo/books/notebook_dialogs.h"

class QLabel;
class QPlainTextEdit;
class QTreeWidget;

class DigestForm : public NotebookDialog {
    Q_OBJECT
public:
    // Form_Load, with the learner folder current.
    DigestForm(std::string learner_folder, Digest::HandOver hand_over, QWidget* parent = nullptr);
    ~DigestForm() override;

    QPlainTextEdit* MeaningBox() const { return teMean_; }
    QTreeWidget* NotebookList() const { return lsvNotebook_; }
    window_kit::CRadioGroup& RepeatOptions() { return *repeat_; }
    // The 0-based notebook of the selected row, -1 when none is selected.
    int SelectedNotebook() const;
    // The last store's outcome (nothing stored yet: kNotStored).
    Digest::StoreOutcome Outcome() const { return outcome_; }

public slots:
    void btOk_click();
    void btCancel_click() { reject(); }
    void btWinClose_click() { reject(); }

private:
    std::string learner_folder_;
    Digest::HandOver hand_over_;
    Digest::StoreOutcome outcome_ = Digest::StoreOutcome::kNotStored;
    QPlainTextEdit* teMean_ = nullptr;
    QTreeWidget* lsvNotebook_ = nullptr;
    std::unique_ptr<window_kit::CRadioGroup> repeat_;
};

namespace Digest {

struct RunResult {
    bool stored = false;
    bool dialog_shown = false;
    std::string note;  // for standard error; empty when all went as asked
};
// The digest mode with the learner folder current: `notebook` 0 to 19 (direct)
// or -1 (ask); `hand_over_path` the suite path of the hand-over file.
RunResult RunDigest(const std::string& learner_folder, int notebook, const std::string& hand_over_path);

// Whether a window can be shown (a display is named, and Qt is not told to run
// without a screen): the program then makes its QApplication for the digest.
bool DisplayAvailable();

}  // namespace Digest
