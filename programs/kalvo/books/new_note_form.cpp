/*
 * Runs the notebook manager window: a two-column list laid into a skinned form, with slots that
 * hand the chosen row to NotebookManager, NotebookCommands or a modal dialog. A command that
 * touches notebook data first enters the folder of the learner recorded at opening. The word
 * counts in the list double as data, since later commands read them back, so a command that
 * changes a notebook's words rewrites its row. Leaving passes through closeEvent, which puts the
 * saved study state back unless a notebook was chosen, and then through Form_Unload, which takes
 * effect once.
 */
#include "programs/kalvo/books/new_note_form.h"

#include <algorithm>

#include <QCloseEvent>
#include <QHeaderView>
#include <QTreeWidget>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/kalvo/books/notebook_commands.h"
#include "programs/kalvo/books/notebook_dialogs.h"
#include "programs/kalvo/books/notebook_messages.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_window_link.h"
#include "window-kit/interface.h"
#include "window-kit/tables/skin_tables.h"

namespace {

constexpr std::string_view kHelpTopic = "NewNoteForm.htm";

// The notebook routines and messages use GBK while Qt strings are Unicode, so text crosses over by
// way of UTF-8: Screen for display, Gbk for the way back.
QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }
std::string Gbk(const QString& text) { return platform::utf8_to_gbk(text.toStdString()); }

}  // namespace

NewNoteForm* NewNoteForm::Load() { return new NewNoteForm(); }

NewNoteForm::NewNoteForm(QWidget* parent) : window_kit::SkinnedForm(window_kit::kNewNoteFormTable, parent) {
    const window_kit::WindowTable& table = window_kit::kNewNoteFormTable;
    setObjectName(QString::fromLatin1(table.folder));
    // 1. A normal window, its buttons from the skin folder.
    comInterface::SetupForm(this, false);
    // Has to exist before HandleWinMaxButton further down, which dereferences it.
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
    lsvNotebook_ = new QTreeWidget(this);
    lsvNotebook_->setObjectName("lsvNotebook");
    // The list has no entry of its own in the skin table; it takes the rectangle of the
    // "fmNotebook" row.
    for (const window_kit::ControlRow& row : table.controls)
        if (std::string_view(row.name) == "fmNotebook") lsvNotebook_->setGeometry(row.left, row.top, row.width, row.height);
    lsvNotebook_->setRootIsDecorated(false);
    lsvNotebook_->setHeaderLabels({Screen(NotebookMessages::kNotebookColumn), Screen(NotebookMessages::kWordCountColumn)});
    // Turned off so that column 0 takes the spare width and the count column keeps its 90 pixels.
    lsvNotebook_->header()->setStretchLastSection(false);
    lsvNotebook_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    lsvNotebook_->header()->resizeSection(1, 90);
    connect(lsvNotebook_, &QTreeWidget::itemDoubleClicked, this, [this] { btLearnThis_click(); });
    HandleWinMaxButton();
    // 2, 3. The study state at opening, the list.
    comFunctions::FillNotebookList(lsvNotebook_, NotebookManager::kCurrentNotebookKey);
    // 4. Ready; 5, 6. the study state kept and every notebook marked in use.
    KalvoGlobals::FormReady = 1;
    // Taken once at opening: the commands, the close and the unload all enter this learner's
    // folder instead of asking the globals again.
    learner_ = StudyTargetOfGlobals();
    saved_ = NotebookManager::Open();
}

// Covers a form destroyed without having been closed; after a close, unloaded_ is set and the call
// does nothing.
NewNoteForm::~NewNoteForm() { Form_Unload(); }

void NewNoteForm::closeEvent(QCloseEvent* event) {
    const InLearnerFolder in_learner(learner_);
    // Put back before the unload, because the unload keeps the in-use mark of the notebook being
    // studied and so needs the right one in place.
    if (!chosen_) NotebookManager::RestoreStudy(saved_);  // leaving without a choice
    Form_Unload();
    event->accept();
}

void NewNoteForm::Form_Unload() {
    // Both closeEvent and the destructor come here, and the marks must not be cleared nor the main
    // window told twice.
    if (unloaded_) return;
    unloaded_ = true;
    interface_.reset();
    comInterface::ReleaseForm(this);
    const InLearnerFolder in_learner(learner_);
    if (NotebookManager::CloseFlags())
        MainWindow().NotebookSelected();
}

void NewNoteForm::BackupNotePara(int mode) {
    if (mode == 0) {
        // Replaces the state taken at opening, so a later close without a choice returns to this
        // newer one.
        saved_ = NotebookManager::SaveStudy();
    } else {
        NotebookManager::RestoreStudy(saved_);
    }
}

int NewNoteForm::SelectedNotebook() const {
    QTreeWidgetItem* item = lsvNotebook_->currentItem();
    // A row can stay current after it has been deselected, so being current is not enough. The row
    // index is the notebook number, counted from 0: the row labelled "3." gives 2.
    return item && item->isSelected() ? lsvNotebook_->indexOfTopLevelItem(item) : -1;
}

// Reads the number shown in the current row, not the notebook's files, so it is as fresh as the
// last RefreshNotebookInfo. No current row, or text that is not a number, gives 0.
int NewNoteForm::GetSelectedNotebookWordNum() const {
    QTreeWidgetItem* item = lsvNotebook_->currentItem();
    return item ? item->text(1).toInt() : 0;
}

void NewNoteForm::RefreshNotebookInfo(int n) {
    // A number without a row is skipped, and a negative result from the count is shown as 0.
    if (QTreeWidgetItem* item = lsvNotebook_->topLevelItem(n))
        item->setText(1, QString::number(std::max(0, caddock::vcGetNotebookWordNum(NotebookManager::NotebookName(n)))));
}

int NewNoteForm::CommandNotebook() const {
    const int n = SelectedNotebook();
    if (n < 0) NotebookManager::Say(NotebookMessages::kChooseANotebook, platform::NoticeIcon::Warning);
    return n;
}

void NewNoteForm::PlaceAtMainCorner(QWidget* dialog) {
    QWidget* main = MainWindow().Window();
    comInterface::AlignBottomRight(main ? main : static_cast<QWidget*>(this), dialog);
}

void NewNoteForm::btLearnThis_click() {
    const InLearnerFolder in_learner(learner_);
    if (!in_learner.Entered()) return;
    const int n = SelectedNotebook();
    QTreeWidgetItem* item = n >= 0 ? lsvNotebook_->topLevelItem(n) : nullptr;
    // With no row selected this passes -1 and an empty label, leaving the refusal to
    // ChooseNotebook; on false the manager stays open.
    if (!NotebookManager::ChooseNotebook(n, GetSelectedNotebookWordNum(), item ? Gbk(item->text(0)) : std::string()))
        return;
    // Must come before close(), which runs closeEvent at once: with chosen_ still false the old
    // study state would replace the choice just made.
    chosen_ = true;
    close();  // the unload tells the main window and shows it
    NotebookManager::OfferChoiceHint();
}

void NewNoteForm::btReturn_click() { close(); }

void NewNoteForm::btAddWord_click() {
    const InLearnerFolder in_learner(learner_);
    if (!in_learner.Entered()) return;
    const int n = CommandNotebook();
    if (n < 0) return;
    NotebookManager::MakeCurrent(n);
    {
        AddWdForm dialog(n, this);
        dialog.exec();
    }
    // Done however the dialog ended, since words are stored one by one while it is open and stay
    // stored when it is dismissed.
    RefreshNotebookInfo(n);
}

void NewNoteForm::btImportFile_click() {
    const InLearnerFolder in_learner(learner_);
    if (!in_learner.Entered()) return;
    const int n = CommandNotebook();
    if (n < 0) return;
    // The import dialog is given no notebook number; the import writes into the current notebook,
    // so n has to be made current first.
    NotebookManager::MakeCurrent(n);
    {
        FileToNoteForm dialog(this);
        // The count travels as text and decides how the import proceeds: "0" writes the notebook
        // afresh, "35" together with the overwrite option brings up a question first.
        dialog.SetTag(std::to_string(GetSelectedNotebookWordNum()));
        dialog.exec();
    }
    RefreshNotebookInfo(n);
}

void NewNoteForm::btClear_click() {
    const InLearnerFolder in_learner(learner_);
    if (!in_learner.Entered()) return;
    const int n = CommandNotebook();
    if (n < 0) return;
    NotebookManager::ClearNotebook(n);
    RefreshNotebookInfo(n);
}

void NewNoteForm::btSort_click() {
    const InLearnerFolder in_learner(learner_);
    if (!in_learner.Entered()) return;
    const int n = CommandNotebook();
    if (n < 0) return;
    if (GetSelectedNotebookWordNum() == 0) {
        NotebookManager::Say(NotebookMessages::kNoWordsInNotebook);
        return;
    }
    // Stays -1 when the dialog is cancelled; the real kinds start at 0.
    int kind = -1;
    {
        SortForm dialog(this);
        if (dialog.exec() == QDialog::Accepted) kind = dialog.Kind();
    }
    // The sort runs once the dialog has gone: its messages show over the manager.
    if (kind >= 0) NotebookCommands::SortNotebook(n, kind);
}

void NewNoteForm::btMerge_click() {
    const InLearnerFolder in_learner(learner_);
    if (!in_learner.Entered()) return;
    {
        MergeForm dialog(this);
        // Called while the dialog is still running, after a successful merge, with both notebook
        // numbers. Capturing this is sound because the dialog is a local that ends before the form
        // does.
        dialog.refresh_rows = [this](int s, int t) {
            RefreshNotebookInfo(s);
            RefreshNotebookInfo(t);
        };
        PlaceAtMainCorner(&dialog);
        dialog.exec();
    }
    if (const int n = SelectedNotebook(); n >= 0) RefreshNotebookInfo(n);
}

void NewNoteForm::btCopy_click() {
    const InLearnerFolder in_learner(learner_);
    if (!in_learner.Entered()) return;
    CopyForm dialog(this);
    dialog.refresh_rows = [this](int s, int t) {
        RefreshNotebookInfo(s);
        RefreshNotebookInfo(t);
    };
    PlaceAtMainCorner(&dialog);
    dialog.exec();
}

void NewNoteForm::btRename_click() {
    const InLearnerFolder in_learner(learner_);
    if (!in_learner.Entered()) return;
    const int n = CommandNotebook();
    if (n < 0) return;
    // The number goes to the dialog through this global, and the result comes back through
    // NotebookRenamed and NewNotebookName. The dialog's constructor zeroes NotebookRenamed, so
    // cancelling leaves the row's label alone.
    KalvoGlobals::SelectedNotebookNo = n;
    {
        renameForm dialog(this);
        dialog.exec();
    }
    if (KalvoGlobals::NotebookRenamed)
        if (QTreeWidgetItem* item = lsvNotebook_->topLevelItem(n))
            item->setText(0, Screen(NotebookManager::RowLabel(n, KalvoGlobals::NewNotebookName)));
}

void NewNoteForm::btRepair_click() {
    const InLearnerFolder in_learner(learner_);
    if (!in_learner.Entered()) return;
    const int n = CommandNotebook();
    if (n < 0) return;
    NotebookManager::RepairNotebook(n);
}

void NewNoteForm::btPrint_click() { NotebookManager::Say(NotebookMessages::kPrintHelp); }
void NewNoteForm::btConvertToBook_click() { NotebookManager::Say(NotebookMessages::kConvertHelp); }

// Both buttons run the same toggle, so the direction depends on state kept in KalvoGlobals, not on
// which was pressed.
void NewNoteForm::btWinMax_click() { KalvoGlobals::ToggleBackground(this); }
void NewNoteForm::btWinNormal_click() { KalvoGlobals::ToggleBackground(this); }

void NewNoteForm::btWinMin_click() { KalvoGlobals::MinimiseWithBackground(this); }

void NewNoteForm::btWinHelp_click() { cmKalvoCommon::ShowHelpTopic(kHelpTopic); }

void NewNoteForm::HandleWinMaxButton() {
    KalvoGlobals::ShowWinMaxPair(*interface_);
    MainWindow().HandleWinMaxButton();
}
