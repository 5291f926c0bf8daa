/*
 * Holds the manager's modal dialogs, which lay Qt fields over frames of the skin, read the
 * learner's choices and pass them to NotebookCommands or NotebookManager. The returned outcome
 * decides whether a dialog closes, stays open or empties its fields. Results go back to the
 * manager by several routes: the sort kind through an accessor, the new name through KalvoGlobals,
 * and changed rows through the refresh_rows callback. The file chooser and text viewer of the
 * import dialog are process-wide and can be replaced.
 */
#include "programs/kalvo/books/notebook_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "platform/files/files.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/common/numbers.h"
#include "programs/common/settings.h"
#include "programs/kalvo/books/notebook_manager.h"
#include "programs/kalvo/books/notebook_messages.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }
std::string Gbk(const QString& text) { return platform::utf8_to_gbk(text.toStdString()); }

// The type is checked before the cast, as the filter sees events of every kind. Key_Return is the
// main key and Key_Enter the one on the keypad.
bool IsEnter(QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// One entry per notebook; it has to match the number of notebooks the manager lists.
constexpr int kNotebookEntries = 20;

}  // namespace

NotebookDialog::NotebookDialog(const window_kit::WindowTable& table, QWidget* parent) : SkinnedDialog(table, parent) {
    ColourTitle(104);
    // The first label found gets the caption font and the loop stops, so "Label1" is treated as
    // the heading only when the dialog has no "Label2".
    for (const char* heading : {"Label2", "Label1"}) {
        if (QWidget* label = Control(heading)) {
            label->setFont(window_kit::look::CaptionFont(14, true));
            break;
        }
    }
    // No stop here: both labels wrap when present. A missing control gives null, which the cast
    // passes through.
    for (const char* note : {"lbNote", "Label1"})
        if (auto* label = qobject_cast<QLabel*>(Control(note))) label->setWordWrap(true);
}

// The sorting dialog.

SortForm::SortForm(QWidget* parent) : NotebookDialog(window_kit::kSortFormTable, parent) {
    options_ = std::make_unique<window_kit::CRadioGroup>();
    options_->AddRadioButtons(this, "ImgOpSortMode");
    options_->ConnectMouse();
    options_->SelectButton("Normal");
}

// Lets go of the group while the controls it was given still exist; the base class deletes them
// afterwards.
SortForm::~SortForm() { options_.reset(); }

void SortForm::btOk_click() {
    // Stored before accept(), because the manager reads Kind() as soon as exec() reports Accepted.
    kind_ = NotebookCommands::SortKindOf(options_->GetSelectedTag().toStdString());
    accept();
}

// The naming dialog.

renameForm::renameForm(QWidget* parent) : NotebookDialog(window_kit::kRenameFormTable, parent) {
    // The manager reads this flag after the dialog however it ended, so a rename done earlier must
    // not still show in it.
    KalvoGlobals::NotebookRenamed = 0;
    teName_ = PlaceOver<QLineEdit>("fmName", "teName");
    teName_->setFocus();
}

void renameForm::btOk_click() {
    // The notebook number is the global the manager sets just before opening the dialog. The
    // manager then goes by NotebookRenamed, not by the dialog's result.
    NotebookManager::SaveNotebookName(KalvoGlobals::SelectedNotebookNo, Gbk(teName_->text()));
    accept();
}

// Adding words.

AddWdForm::AddWdForm(int notebook, QWidget* parent)
    : NotebookDialog(window_kit::kAddWdFormTable, parent), notebook_(notebook) {
    teWord_ = PlaceOver<QLineEdit>("fmWord", "teWord");
    QFont word_font(QStringLiteral("Arial"));
    word_font.setPointSize(12);
    word_font.setBold(true);
    teWord_->setFont(word_font);
    teMean_ = PlaceOver<QPlainTextEdit>("fmMean", "teMean");
    QFont meaning_font(Screen("\xCB\xCE\xCC\xE5"));  // 宋体
    meaning_font.setPointSizeF(10.5);
    teMean_->setFont(meaning_font);
    // Without wrapping, a line on screen ends only at a real line break, so the top line is what
    // StoreWord will keep.
    teMean_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The filters catch Enter before the widgets do; otherwise the meaning box would take it as a
    // line break.
    teWord_->installEventFilter(this);
    teMean_->installEventFilter(this);
    // Only a focus target, out of sight: the Enter after the meaning stores the word.
    btAdd_ = new QPushButton(Screen("\xCC\xED\xBC\xD3"), this);  // 添加
    btAdd_->setObjectName("btAdd");
    // Keeps the dialog from pressing this button when Enter is hit in some other control.
    btAdd_->setAutoDefault(false);
    // Moved out of view instead of hidden, since a hidden widget cannot take the focus.
    btAdd_->setGeometry(-200, -200, 60, 24);
    btAdd_->installEventFilter(this);
    connect(btAdd_, &QPushButton::clicked, this, [this] { btAdd_click(); });

    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    checkboxes_->ConnectMouse();
    checkboxes_->SelectButton("ckAuto", 1);
    options_ = std::make_unique<window_kit::CRadioGroup>();
    options_->AddRadioButtons(this, "ImgOpAdd");
    options_->ConnectMouse([](const QString& tag) {
        cmKalvoCommon::SaveUserSetting(NotebookCommands::kRepeatModeKey, tag.toStdString());
    });
    const std::string stored = cmKalvoCommon::GetUserSetting(NotebookCommands::kRepeatModeKey, "Ask");
    // Passing the stored text through RepeatModeOf and back leaves one of the three known tags: an
    // unknown value such as "x" selects "Ask" instead of no button at all.
    options_->SelectButton(QString::fromStdString(
        std::string(NotebookCommands::RepeatModeTag(NotebookCommands::RepeatModeOf(stored)))));
    if (auto* total = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "pnTotal", 0))) total->clear();
    teWord_->setFocus();
}

AddWdForm::~AddWdForm() {
    options_.reset();
    checkboxes_.reset();
}

std::string AddWdForm::CounterText() const {
    auto* total = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "pnTotal", 0));
    return total ? Gbk(total->text()) : std::string();
}

// Enter walks the learner through the dialog: from the word to the button when a meaning was
// filled in, otherwise to the meaning box and then the button, where it stores the word. Returning
// true stops the event there, so neither the widget nor the dialog acts on it again.
bool AddWdForm::eventFilter(QObject* watched, QEvent* event) {
    if (IsEnter(event)) {
        if (watched == teWord_) {
            teWord_KeyDown();
            return true;
        }
        if (watched == teMean_) {
            teMean_KeyDown();
            return true;
        }
        if (watched == btAdd_) {
            btAdd_click();
            return true;
        }
    }
    return NotebookDialog::eventFilter(watched, event);
}

void AddWdForm::teWord_KeyDown() {
    const std::string typed = Gbk(teWord_->text());
    const NotebookCommands::LookUp look_up = NotebookCommands::LookUpMeaning(typed);
    // A box of blanks changes nothing, not even the meaning already shown.
    if (!look_up.typed) return;
    // Emptied even when nothing is found, so the meaning of the previous word cannot be stored
    // with this one.
    teMean_->clear();
    if (look_up.found && checkboxes_->IsSelected("ckAuto")) {
        teMean_->setPlainText(Screen(look_up.meaning));
        btAdd_->setFocus();
    } else {
        teMean_->setFocus();
    }
}

void AddWdForm::teMean_KeyDown() { btAdd_->setFocus(); }

void AddWdForm::btAdd_click() {
    using Outcome = NotebookCommands::StoreOutcome;
    const Outcome outcome =
        NotebookCommands::StoreWord(notebook_, Gbk(teWord_->text()), Gbk(teMean_->toPlainText()),
                                    NotebookCommands::RepeatModeOf(options_->GetSelectedTag().toStdString()));
    // The boxes and the focus stay as they are, so the missing part can be filled in.
    if (outcome == Outcome::kNothing) return;
    if (outcome == Outcome::kFailed) {
        QApplication::beep();
        return;
    }
    if (outcome == Outcome::kStored) {
        // Counts the words stored since this dialog opened, not the words in the notebook. A
        // skipped word passes by here but still has its boxes emptied below.
        ++added_;
        if (auto* total = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "pnTotal", 0)))
            total->setText(Screen(std::string(NotebookMessages::kAddedHead) + std::to_string(added_) +
                                  std::string(NotebookMessages::kAddedTail)));
    }
    teWord_->clear();
    teMean_->clear();
    teWord_->setFocus();
}

// Copying and merging.

NotebookPairForm::NotebookPairForm(const window_kit::WindowTable& table, QWidget* parent)
    : NotebookDialog(table, parent) {
    cbSrc_ = PlaceOver<QComboBox>("fmSrc", "cbSrc");
    cbDest_ = PlaceOver<QComboBox>("fmDest", "cbDest");
    for (QComboBox* list : {cbSrc_, cbDest_}) {
        // Entries read 1 to 20 while their indexes run from 0 to 19, so currentIndex() is the
        // notebook number itself. Both lists start at index 0, and pressing OK without choosing is
        // therefore refused as the same notebook.
        for (int i = 1; i <= kNotebookEntries; ++i) list->addItem(QString::number(i));
        list->setCurrentIndex(0);
    }
}

void NotebookPairForm::Finish(NotebookCommands::PairOutcome outcome, int source, int target) {
    if (outcome != NotebookCommands::PairOutcome::kDone) return;  // the dialog stays for another choice
    // Runs before accept(), so the manager's rows are up to date when the dialog goes; the
    // callback may be unset.
    if (refresh_rows) refresh_rows(source, target);
    accept();
}

CopyForm::CopyForm(QWidget* parent) : NotebookPairForm(window_kit::kCopyFormTable, parent) {}

void CopyForm::btOk_click() {
    const int s = SourceList()->currentIndex(), t = TargetList()->currentIndex();
    Finish(NotebookCommands::CopyNotebook(s, t), s, t);
}

MergeForm::MergeForm(QWidget* parent) : NotebookPairForm(window_kit::kMergeFormTable, parent) {
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    checkboxes_->ConnectMouse();
}

MergeForm::~MergeForm() { checkboxes_.reset(); }

void MergeForm::btOk_click() {
    const int s = SourceList()->currentIndex(), t = TargetList()->currentIndex();
    // The tick asks for the source to be emptied after the merge; its notebook and row remain.
    Finish(NotebookCommands::MergeNotebook(s, t, checkboxes_->IsSelected("ckDeleteSrc")), s, t);
}

// Importing a word file.

namespace {

// One chooser shared by all import dialogs, built on first use. While it is empty the standard
// file dialog is used.
FileToNoteForm::FileChooser& Chooser() {
    static FileToNoteForm::FileChooser chooser;
    return chooser;
}
NotebookCommands::TextViewer& Viewer() {
    static NotebookCommands::TextViewer viewer;
    return viewer;
}

std::optional<std::string> ChooseWithDialog(QWidget* parent) {
    const QString chosen = QFileDialog::getOpenFileName(parent, QString(), QString(), QStringLiteral("*.txt"));
    if (chosen.isEmpty()) return std::nullopt;
    // The path leaves as bytes in the system's file name encoding; btBrowse_click decodes it the
    // same way for display.
    return QFile::encodeName(chosen).toStdString();
}

}  // namespace

// Hands back the previous chooser so the caller can restore it later; passing an empty one returns
// to the standard dialog.
FileToNoteForm::FileChooser FileToNoteForm::SetFileChooser(FileChooser chooser) {
    FileChooser previous = std::move(Chooser());
    Chooser() = std::move(chooser);
    return previous;
}

// Works like SetFileChooser: an empty viewer means ShowGbkTextInViewer.
NotebookCommands::TextViewer FileToNoteForm::SetTextViewer(NotebookCommands::TextViewer viewer) {
    NotebookCommands::TextViewer previous = std::move(Viewer());
    Viewer() = std::move(viewer);
    return previous;
}

FileToNoteForm::FileToNoteForm(QWidget* parent) : NotebookDialog(window_kit::kFileToNoteFormTable, parent) {
    teFileName_ = PlaceOver<QLineEdit>("fmFileName", "teFileName");
    options_ = std::make_unique<window_kit::CRadioGroup>();
    options_->AddRadioButtons(this, "ImgOpSaveMode");
    options_->ConnectMouse();
    options_->SelectButton("Append");
}

FileToNoteForm::~FileToNoteForm() { options_.reset(); }

void FileToNoteForm::btBrowse_click() {
    // Every notebook file is opened relative to the learner's folder: it stays current.
    std::error_code error;
    const std::string learner_folder = platform::current_folder(error);
    const std::optional<std::string> chosen = Chooser() ? Chooser()(this) : ChooseWithDialog(this);
    // An empty name means the folder could not be read, so there is nothing to return to. This
    // runs after a cancel too.
    if (!learner_folder.empty()) platform::change_folder(learner_folder, error);
    // A cancelled choice keeps whatever name was typed before.
    if (chosen) teFileName_->setText(QFile::decodeName(QByteArray::fromStdString(*chosen)));
}

void FileToNoteForm::btOk_click() {
    using NotebookCommands::ImportMode;
    const ImportMode mode = options_->GetSelectedTag() == QLatin1String("Overwrite") ? ImportMode::kOverwrite
                                                                                     : ImportMode::kAppend;
    const NotebookCommands::TextViewer viewer = Viewer() ? Viewer() : NotebookCommands::TextViewer(NotebookCommands::ShowGbkTextInViewer);
    // The tag is the word count the manager handed over as text, so "35" arrives as 35 and makes
    // an overwrite ask first.
    const auto outcome = NotebookCommands::ImportWordFile(QFile::encodeName(teFileName_->text()).toStdString(), mode,
                                                          comNumbers::ReadAsNumber(tag_), viewer);
    // Nothing has been written in these two cases, so the dialog stays for another try. A failed
    // import closes it just as a successful one does, its message having been shown already.
    if (outcome == NotebookCommands::ImportOutcome::kNoFile || outcome == NotebookCommands::ImportOutcome::kDeclined)
        return;
    accept();
}
