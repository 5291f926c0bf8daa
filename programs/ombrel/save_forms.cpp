/*
 * Puts the saving of words to notebooks on the screen: dialogs that show a word, its meaning or a
 * list of notebooks, and the host through which the notesave code reaches the engine, the settings
 * and those same dialogs. A dialog hands the selected row and the edited text to notesave, and the
 * step it answers decides whether the dialog closes. WindowSaveHost opens each dialog modally and
 * passes itself in as the host. Text is GBK outside the controls and Unicode within them. Words,
 * meanings and the chosen notebook travel partly through DICMAIN's shared variables, which must be
 * set before a dialog is built.
 */
#include "programs/ombrel/save_forms.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <filesystem>

#include "common/dict/dictionary.h"
#include "common/text/strings.h"
#include "dictionary-engine/chinese_dict.h"
#include "dictionary-engine/notebook_writers.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/process/process.h"
#include "platform/text/gbk.h"
#include "programs/common/detail.h"
#include "programs/common/form_setup.h"
#include "programs/common/notebook_in_use.h"
#include "programs/common/settings.h"
#include "programs/ombrel/dic_main.h"
#include "programs/ombrel/dic_settings.h"
#include "programs/ombrel/messages.h"
#include "programs/ombrel/save_messages.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }
std::string Gbk(const QString& text) { return platform::utf8_to_gbk(text.toStdString()); }

// The meaning boxes show lines as the dictionary keeps them (CR LF).
QString BoxText(std::string_view gbk) { return Screen(gbk).replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
// Undoes BoxText: toPlainText parts lines with LF alone, so each becomes CR LF again. A meaning
// "a\r\nb" is shown as two lines and, if not edited, comes back as "a\r\nb".
std::string FromBox(const QPlainTextEdit* box) {
    return Gbk(box->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
}

// Answers the box it was given, so that a call can wrap PlaceOver directly.
QPlainTextEdit* MakeMeaningBox(QPlainTextEdit* box) {
    QFont font(QStringLiteral("SimSun"));
    font.setPointSize(12);
    box->setFont(font);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(0xF5, 0xF5, 0xF5));
    box->setPalette(palette);
    return box;
}

void MakeWordLabel(QLabel* label, std::string_view word) {
    if (!label) return;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    font.setBold(true);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    label->setPalette(palette);
    label->setText(Screen(word));
}

// Qt can keep a current item that is not highlighted, for instance after the highlight is taken
// off it. Such a row counts as no choice and gives -1; otherwise the answer is the row from 0,
// numbered as NotebookList's `selected` is.
int SelectedRow(const QTreeWidget* list) {
    QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? list->indexOfTopLevelItem(item) : -1;
}

}  // namespace

// The frame of the dialogs.

SaveDialog::SaveDialog(const window_kit::WindowTable& table, QWidget* parent)
    : SkinnedDialog(table, parent), dialog_open_before_(DICMAIN::DialogOpen) {
    // The earlier value was kept in the initializer list, before this line overwrites it. With
    // HistoryForm opened from 0, a dialog above it keeps -1 and puts -1 back; only the end of
    // HistoryForm brings 0 again.
    DICMAIN::DialogOpen = -1;
    ColourTitle(104);
}

SaveDialog::~SaveDialog() {
    DICMAIN::DialogOpen = dialog_open_before_;  // a batch's dialogs open over HistoryForm
}

// Null when the control is missing or is no QLabel, which is why callers test the result before
// using it.
QLabel* SaveDialog::Label(const char* name) const {
    return qobject_cast<QLabel*>(Control(name));
}

// Builds the list in a fixed order: the columns must exist before the second one can be sized, and
// the rows must be filled in before one can be highlighted.
QTreeWidget* SaveDialog::NotebookList(const char* panel, int selected) {
    auto* list = PlaceOver<QTreeWidget>(panel, "lsvNotebook");
    list->setRootIsDecorated(false);
    list->setHeaderHidden(true);
    list->setColumnCount(2);
    // Without this the last column would stretch; now column 1 keeps its 48 pixels and column 0
    // takes the rest.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->resizeSection(1, 48);
    DICMAIN::FillNotebookListView(list);
    // A negative number, or one past the last row, leaves nothing highlighted. The row is made
    // both current and selected because SelectedRow asks for both.
    if (QTreeWidgetItem* row = selected >= 0 ? list->topLevelItem(selected) : nullptr) {
        list->setCurrentItem(row);
        row->setSelected(true);
    }
    return list;
}

// DigestForm.

DigestForm::DigestForm(const notesave::SaveSettings& settings, notesave::SaveHost& host, QWidget* parent)
    : SaveDialog(window_kit::kDicDigestFormTable, parent), settings_(settings), host_(host) {
    // Set for as long as the object lives, not just while it is visible; the destructor sets it
    // back to 0.
    DICMAIN::DigestOpen = -1;
    // The two notes in a smaller face, so that each fits its place whole.
    for (const char* note : {"Label1", "Label2"}) {
        if (QLabel* label = Label(note)) {
            label->setFont(window_kit::look::CaptionFont(12));
            label->setWordWrap(true);
        }
    }
    if (QLabel* user = Label("pnUser")) {
        QFont font(QStringLiteral("SimSun"));
        font.setPointSize(9);
        font.setBold(true);
        user->setFont(font);
        // Trims a copy, so the shared name keeps its trailing spaces: "ab  " is shown as "ab",
        // directly followed by the closing text.
        std::string name = DICMAIN::LearnerName;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        user->setText(Screen(std::string(SaveMessages::kDigestUserStart) + name +
                             std::string(SaveMessages::kDigestUserEnd)));
    }
    MakeWordLabel(Label("pnWord"), DICMAIN::DigestWord);
    teMean = MakeMeaningBox(PlaceOver<QPlainTextEdit>("fmMean", "teMean"));
    teMean->setPlainText(BoxText(DICMAIN::DigestMean));
    lsvNotebook = NotebookList("fmNotebook", settings_.DefaultDigestNoteBook);
    // A double click counts as OK on that row, with the same checks.
    connect(lsvNotebook, &QTreeWidget::itemDoubleClicked, this, [this] { btOk_click(); });
}

DigestForm::~DigestForm() { DICMAIN::DigestOpen = 0; }

// With no row highlighted DigestOk gets -1. For any step but Close the dialog stays open with the
// edited meaning still in its box.
void DigestForm::btOk_click() {
    if (notesave::DigestOk(SelectedRow(lsvNotebook), FromBox(teMean), settings_, host_) == notesave::DialogStep::Close)
        accept();
}

// Qt brings Escape and the closing of a visible dialog here as well, so DigestCancel runs on those
// ways out too, not just for a button.
void DigestForm::reject() {
    notesave::DigestCancel();
    QDialog::reject();
}

// SelectNotebookForm.

SelectNotebookForm::SelectNotebookForm(int default_notebook, notesave::SaveHost& host, QWidget* parent)
    : SaveDialog(window_kit::kSelectNotebookFormTable, parent), host_(host) {
    if (QLabel* heading = Label("Label1")) {
        heading->setFont(window_kit::look::CaptionFont(14, true));
        heading->setWordWrap(true);
    }
    lsvNotebook = NotebookList("fmNotebook", default_notebook);
    connect(lsvNotebook, &QTreeWidget::itemDoubleClicked, this, [this] { btOk_click(); });
}

SelectNotebookForm::~SelectNotebookForm() = default;

// Accepts only on Close; ChooseBatchNotebook then reads the answer from DICMAIN::ChosenNotebook,
// not from the form.
void SelectNotebookForm::btOk_click() {
    if (notesave::SelectNotebookOk(SelectedRow(lsvNotebook), host_) == notesave::DialogStep::Close) accept();
}

void SelectNotebookForm::reject() {
    // Clears a choice left from an earlier dialog, so that giving up cannot pass for choosing that
    // notebook again.
    DICMAIN::ChosenNotebook = -1;
    QDialog::reject();
}

// SaveNearForm.

SaveNearForm::SaveNearForm(std::vector<std::string> words, int notebook, notesave::SaveHost& host, QWidget* parent)
    : SaveDialog(window_kit::kSaveNearFormTable, parent), core_(std::move(words), notebook, host) {
    if (QLabel* heading = Label("Label2")) heading->setFont(window_kit::look::CaptionFont(14, true));
    if (QLabel* note = Label("Label1")) note->setWordWrap(true);
    teMean = MakeMeaningBox(PlaceOver<QPlainTextEdit>("fmMean", "teMean"));
    // Updates the total when the core reports a save, without waiting for ShowWord, which Follow
    // calls only for a Shown step. The callback holds `this`, which is sound because core_ is a
    // member and goes with the form.
    core_.OnSaved([this] {
        if (QLabel* total = Label("lbTotal")) total->setText(Screen(core_.SavedText()));
    });
    ShowWord();
}

SaveNearForm::~SaveNearForm() = default;

// Replaces whatever is in the meaning box, so edits must be read out before it runs. The
// constructor calls it last, once teMean exists.
void SaveNearForm::ShowWord() {
    MakeWordLabel(Label("pnWord"), core_.Word());
    teMean->setPlainText(BoxText(core_.Meaning()));
    if (QLabel* remain = Label("lbRemain")) remain->setText(Screen(core_.RemainText()));
    if (QLabel* total = Label("lbTotal")) total->setText(Screen(core_.SavedText()));
}

// A step that is neither Finished nor Shown touches nothing, so the word and the edits to its
// meaning stay on the screen.
void SaveNearForm::Follow(notesave::SaveNearCore::Step step) {
    if (step == notesave::SaveNearCore::Step::Finished) return accept();
    if (step == notesave::SaveNearCore::Step::Shown) ShowWord();
}

// The box is read as the argument, before the core can move on and ShowWord can overwrite it.
void SaveNearForm::btSave_Click() { Follow(core_.Save(FromBox(teMean))); }
// Passes no text to the core, so edits to the skipped word's meaning are dropped once the next one
// is shown.
void SaveNearForm::btNext_Click() { Follow(core_.Next()); }

// HistoryForm.

HistoryForm::HistoryForm(const std::vector<std::string>& digest_list, notesave::SaveHost& host, QWidget* parent)
    : SaveDialog(window_kit::kHistoryFormTable, parent), host_(host), words_(digest_list) {
    if (QLabel* heading = Label("Label2")) heading->setFont(window_kit::look::CaptionFont(14, true));
    lsHistory = PlaceOver<QListWidget>("fmHistory", "lsHistory");
    lsHistory->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (const std::string& word : words_) lsHistory->addItem(Screen(word));
}

HistoryForm::~HistoryForm() = default;

// Every entry is offered, whatever is highlighted.
void HistoryForm::btSave_Click() {
    // Runs the whole batch while this dialog is still open, and closes it afterwards whatever came
    // of the batch.
    notesave::BatSaveWords(words_, host_);
    accept();
}

// The settings.

notesave::SaveSettings CurrentSaveSettings() {
    // Read anew at each call, so every dialog the host opens starts from the settings as they
    // stand then.
    notesave::SaveSettings settings;
    settings.NoteRepeatMode = DicSettings::ReadNoteRepeatMode();
    settings.AutoSave = DicSettings::Read(DicSettings::kAutoSave) != 0;
    settings.DefaultDigestNoteBook = DicSettings::Read(DicSettings::kDefaultDigestNoteBook);
    // Outside 0 to 19 no row is highlighted.
    const DicSettings::Key save_near{notesave::kDefaultSaveNearKey, -1, 0, notesave::kNotebooks - 1};
    settings.DefaultSaveNearNoteBook = DicSettings::Read(save_near);
    return settings;
}

// The host in the program.

void WindowSaveHost::PauseCapture() {
    // Pauses nest, and only the outermost one notes whether the timer ran and stops it. An inner
    // pause that noted it again would find the timer stopped, and capture would never resume. The
    // count rises even without a timer.
    if (pauses_++ == 0 && capture_timer_) {
        timer_was_running_ = capture_timer_->isActive();
        capture_timer_->stop();
    }
}

void WindowSaveHost::ResumeCapture() {
    // Pause, pause, resume, resume takes the count through 1, 2, 1, 0, and only the last call
    // starts the timer, for a full new interval. A timer that was idle before the first pause
    // stays idle, and a resume too many is ignored.
    if (pauses_ > 0 && --pauses_ == 0 && capture_timer_ && timer_was_running_) capture_timer_->start();
}

void WindowSaveHost::Message(std::string_view text, bool warning) {
    platform::notify(std::string(DicMessages::kNormalCaption), std::string(text),
                     warning ? platform::NoticeIcon::Warning : platform::NoticeIcon::None);
}

bool WindowSaveHost::AskYesNo(std::string_view text) {
    const platform::Notice question{std::string(DicMessages::kNormalCaption), std::string(text),
                                    platform::NoticeIcon::Question, platform::NoticeButtons::YesNo};
    // Anything other than Yes counts as no.
    return platform::notify(question) == platform::kAnswerYes;
}

// Looks an expression up in ExpDict and anything else in WordDict. Both results are set first, so
// a failed lookup leaves an empty meaning and "[]" as the pronunciation, never what the caller's
// strings held before.
void WindowSaveHost::LookUp(const std::string& word, std::string& meaning, std::string& pron) {
    meaning.clear();
    pron = "[]";
    // Expressions get no pronunciation from their dictionary here, so pron stays "[]".
    if (brambix::vcIsExpress(word) == 1) {
        if (brambix::vcCmGetDictExpMean(Detail::ExpDict, word, meaning) < 1) meaning.clear();
        return;
    }
    // Read into a string of its own, so that a word found without a pronunciation keeps "[]"
    // instead of an empty one.
    std::string found_pron;
    if (brambix::vcCmGetDictMeanAndPron(Detail::WordDict, word, &meaning, &found_pron) <= 0) {
        meaning.clear();
        return;
    }
    if (!found_pron.empty()) pron = found_pron;
}

bool WindowSaveHost::IsChinese(std::string_view text) { return ombrel::vcIsChinese(text) == 1; }

bool WindowSaveHost::HasLearner() { return !DICMAIN::LearnerFolderName.empty(); }

// Joined with backslashes in the suite's own path form, as the engine's notebook calls are given
// it. AppendToNotebook adds the notebook to it: number 3 gives "\note3" at the end.
std::string WindowSaveHost::LearnerFolderPath() const {
    return platform::to_suite_path(DICMAIN::ProgramFolder) + "\\" + DICMAIN::LearnerFolderName;
}

bool WindowSaveHost::NotebookInUse(int n) { return NotebookInUse::IsInUse(DICMAIN::LearnerFolderName, n); }

bool WindowSaveHost::NotebookHolds(int n, const std::string& word) {
    return ombrel::vcIfWordInNotebook(n, word, LearnerFolderPath()) == 1;
}

int WindowSaveHost::AppendToNotebook(int n, std::string& word, const std::string& pron, const std::string& meaning) {
    return ombrel::vcFullAppendKalvoNoteBook(LearnerFolderPath() + "\\note" + std::to_string(n), word, pron, meaning,
                                             0);
}

void WindowSaveHost::RememberNotebook(std::string_view key, int n) {
    ProgramSettings::Save(DicSettings::kApplication, DicSettings::kSection, key, std::to_string(n));
    // The digest default is also held in DicSettings::Current(), so that copy has to follow the
    // store. Other keys are only stored.
    if (key == notesave::kDefaultDigestKey) DicSettings::Current().DefaultDigestNoteBook = n;
}

// The form shows DICMAIN::DigestWord and DigestMean, so the caller must have set them. exec()
// returns only when the dialog is closed, and the form's destructor then resets the open flags.
void WindowSaveHost::ShowDigestForm() {
    DigestForm form(CurrentSaveSettings(), *this, main_);
    form.exec();
}

int WindowSaveHost::ChooseBatchNotebook() {
    SelectNotebookForm form(CurrentSaveSettings().DefaultSaveNearNoteBook, *this, main_);
    // ChosenNotebook is trusted only after an accepted dialog; every other ending gives -1.
    return form.exec() == QDialog::Accepted ? DICMAIN::ChosenNotebook : -1;
}

void WindowSaveHost::ShowSaveNear(const std::vector<std::string>& words, int n) {
    SaveNearForm form(words, n, *this, main_);
    form.exec();
}

void WindowSaveHost::HideMainWhileSaving(bool hide) {
    if (!main_) return;
    if (hide) {
        // Remembers whether this call really hid the window. The way back depends on that alone,
        // so a window that was not minimized is left as it is, and a change of the setting in
        // between cannot leave a hidden window behind.
        hid_main_ = main_->isMinimized() && DicSettings::Read(DicSettings::kUseTaskBar) == 1;
        if (hid_main_) main_->hide();
    } else if (hid_main_) {
        main_->showMinimized();
        hid_main_ = false;
    }
}

std::string WindowSaveHost::KalvoInstallPath() {
    // The main program counts as installed when it is found: beside us, or in its folder.
    const std::string folder = ProgramSettings::KalvoInstallPath();
    // The folder is resolved only for this check and returned as it was stored; WriteHandOver and
    // StartKalvo resolve it again themselves. An empty answer means not installed.
    const std::string program = KalvoProgram(platform::resolve_path(folder));
    return !program.empty() && platform::is_regular_file(program) ? folder : std::string();
}

std::string WindowSaveHost::KalvoProgram(const std::string& folder) const {
    // A kalvo_program function, when set, decides the path; otherwise it is kalvo.exe by way of
    // the given folder.
    return kalvo_program ? kalvo_program(folder) : platform::sibling_program_path(folder, "kalvo.exe");
}

std::string WindowSaveHost::LearnerFolder() { return DICMAIN::LearnerFolderName; }

// Creates the hand-over folder under the install path when needed. A failure to create it is not
// reported by itself: the write that follows decides the result. An install path that cannot be
// resolved gives false before anything is written.
bool WindowSaveHost::WriteHandOver(const std::string& install_path, std::string_view bytes) {
    const std::string folder = platform::resolve_path(std::string(notesave::kDigestFolder), install_path);
    if (folder.empty()) return false;
    std::error_code error;
    if (!platform::is_folder(folder)) std::filesystem::create_directories(folder, error);
    return platform::replace_file_contents(folder + "/" + std::string(notesave::kDigestFileName), bytes, error);
}

// Nothing is reported back, so a caller cannot learn here whether the program started.
void WindowSaveHost::StartKalvo(const std::string& install_path, const std::vector<std::string>& arguments) {
    platform::start_detached(KalvoProgram(platform::resolve_path(install_path)), arguments);
}
