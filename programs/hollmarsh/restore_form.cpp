/*
 * Keeps three things in step: the folder list, the learner list and the learners_ vector, then
 * turns the chosen row into an upgrade job. Folder changes from the drive box, a click or the
 * start-up code end in dirBack_Click, which refills list and vector together, so a row number
 * indexes both. btBackup_click relies on that pairing when it builds and runs the job. The dialog
 * closes as accepted after a successful upgrade; other outcomes leave it open for another choice.
 */
#include "programs/hollmarsh/restore_form.h"

#include <algorithm>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/notify/notify.h"
#include "programs/common/folders/folder_lists.h"
#include "programs/common/functions.h"
#include "programs/hollmarsh/dialog_text.h"
#include "programs/hollmarsh/upgrade_texts.h"

namespace {

void Tell(std::string_view text) {
    platform::notify(std::string(UpgradeTexts::kMainCaption), std::string(text), platform::NoticeIcon::Warning);
}

}  // namespace

RestoreForm::RestoreForm(hollmarsh::Edition edition, std::string new_install_folder, QWidget* parent)
    : QDialog(parent), edition_(edition), new_install_folder_(std::move(new_install_folder)) {
    setWindowTitle(DialogText(UpgradeTexts::kRestoreCaption));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    auto* header = new QLabel(DialogText(UpgradeTexts::kRestoreHeader), this);
    QFont bigger = header->font();
    bigger.setPointSizeF(bigger.pointSizeF() * 1.3);
    bigger.setBold(true);
    header->setFont(bigger);
    layout->addWidget(header);

    auto* lists = new QGridLayout();
    auto* where = new QLabel(DialogText(UpgradeTexts::kRestoreWhere), this);
    where->setWordWrap(true);
    drives_ = new DriveList(this);
    drives_->setObjectName(QStringLiteral("drvBack"));
    folders_ = new FolderList(this);
    folders_->setObjectName(QStringLiteral("dirBack"));
    auto* which = new QLabel(DialogText(UpgradeTexts::kRestoreWhichLearner), this);
    which->setWordWrap(true);
    users_ = new QListWidget(this);
    users_->setObjectName(QStringLiteral("lsUser"));
    lists->addWidget(where, 0, 0);
    lists->addWidget(drives_, 1, 0);
    lists->addWidget(folders_, 2, 0);
    // Spans rows 0 and 1 and sits at the bottom, which puts the label directly above the learner
    // list in row 2.
    lists->addWidget(which, 0, 1, 2, 1, Qt::AlignBottom);
    lists->addWidget(users_, 2, 1);
    lists->setColumnStretch(0, 3);
    lists->setColumnStretch(1, 2);
    layout->addLayout(lists);

    auto* hint = new QLabel(DialogText(UpgradeTexts::kRestoreHint), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);

    auto* buttons = new QDialogButtonBox(this);
    auto* upgrade = buttons->addButton(DialogText(UpgradeTexts::kUpgrade), QDialogButtonBox::AcceptRole);
    auto* cancel = buttons->addButton(DialogText(UpgradeTexts::kCancel), QDialogButtonBox::RejectRole);
    upgrade->setObjectName(QStringLiteral("btBackup"));
    cancel->setObjectName(QStringLiteral("btReturn"));
    upgrade->setDefault(true);
    connect(upgrade, &QPushButton::clicked, this, &RestoreForm::btBackup_click);
    connect(cancel, &QPushButton::clicked, this, &RestoreForm::btReturn_click);
    layout->addWidget(buttons);

    drives_->Pair(folders_, [] { Tell(UpgradeTexts::kDriveUnreadable); });
    // Both signals are needed: this one reports a move to another folder, the next a click that
    // just highlights one. A step that fires both refills the list twice with the same result, as
    // the refill starts by clearing.
    connect(folders_, &FolderList::pathChanged, this, &RestoreForm::dirBack_Click);
    // After the selection has moved: ChosenFolder reads it (the current row changes first).
    connect(folders_, &QListWidget::itemSelectionChanged, this, &RestoreForm::dirBack_Click);
    connect(users_, &QListWidget::itemDoubleClicked, this, &RestoreForm::btBackup_click);

    setMinimumSize(620, 420);
    // Comes after the connections and the minimum size, because it uses both.
    Form_Load();
}

void RestoreForm::Form_Load() {
    folders_->SetPath(new_install_folder_);
    drives_->ShowDriveOf(new_install_folder_);
    dirBack_Click();
    // Takes the larger value in each direction, so a hint of 580 by 450 gives 620 by 450, and then
    // locks that size.
    resize(sizeHint().expandedTo(minimumSize()));
    setFixedSize(size());
    comFunctions::CenterForm(this);
}

void RestoreForm::dirBack_Click() {
    users_->clear();
    learners_ = hollmarsh::LearnersIn(folders_->ChosenFolder());
    for (const hollmarsh::Learner& learner : learners_) users_->addItem(QString::fromStdString(learner.name));
    if (users_->count() > 0) users_->setCurrentRow(0);
}

void RestoreForm::btBackup_click() {
    if (users_->count() == 0) {
        Tell(UpgradeTexts::kNoLearners);
        return;
    }
    // currentRow is -1 when no row is current; that becomes row 0, which exists because the empty
    // list was turned away above.
    const int row = std::max(users_->currentRow(), 0);
    const hollmarsh::RecordUpgradeJob job = hollmarsh::MakeJob(
        edition_, folders_->ChosenFolder(), learners_[static_cast<std::size_t>(row)], new_install_folder_);
    hollmarsh::RunHooks hooks;
    bool busy = false;
    // Qt stacks override cursors, so each set needs one restore. The busy flag lets repeated calls
    // with the same value pass without unbalancing the stack.
    hooks.busy = [&busy](bool on) {
        if (on == busy) return;
        busy = on;
        if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    };
    const hollmarsh::Outcome outcome = hollmarsh::Run(job, hooks);
    // Restores the cursor if the run returned while still busy, and does nothing otherwise.
    hooks.busy(false);
    if (outcome != hollmarsh::Outcome::Upgraded) return;
    // Set before accept, so code that reacts to the dialog's closing already sees the result.
    upgraded_ = true;
    accept();
}

void RestoreForm::btReturn_click() { reject(); }
