/*
 * Runs the main window: it loads the learner's settings and default book and turns button presses
 * into dialogs, sibling programs or windows that stand in its place. State passes through
 * KalvoGlobals: the current book, its word count and IsNotebook shape the panel and the buttons,
 * while TestKind and FormReady carry answers back from windows reached through Neighbours(). A
 * window shown in place of the main one leads back through ReturnFromWindow when it is destroyed.
 * Form_Unload undoes the set-up once, whether a close or the destructor reaches it first, and asks
 * the event loop to end.
 */
#include "programs/kalvo/core/main_form.h"

#include <cstdlib>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>

#include "common/files/file_ops.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/core/blank_form.h"
#include "programs/kalvo/core/card_hand_over.h"
#include "programs/kalvo/core/main_window_link.h"
#include "programs/kalvo/core/messages.h"
#include "programs/common/copy_sound_form.h"
#include "programs/kalvo/books/book_chooser.h"
#include "programs/common/detail.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_form_messages.h"
#include "programs/kalvo/core/neighbour_windows.h"
#include "programs/kalvo/core/startup.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/frame.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/display/word_display.h"
#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "platform/paths/paths.h"
#include "platform/paths/wildcard.h"
#include "platform/process/process.h"
#include "platform/text/gbk.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/link_group.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// Relative to the learner's folder, which is current while the main window runs, so ".." is the
// installation folder.
constexpr std::string_view kHelpFile = "..\\kalvo7.chm";
constexpr std::string_view kHelpTopic = "MainForm.htm";

// The sibling programs, by the names the installation folder holds them under.
constexpr std::string_view kQuizProgram = "zumbrevalt";
// The same quiz program serves two buttons: this word starts it for btEvaluate, a task file path
// for the recall quiz.
constexpr std::string_view kEvaluateArgument = "Evaluate";
// The hand-over files: the quiz's task file as the quiz reads it (relative to the
// installation folder), the card program's word list seen from the learner folder.
constexpr std::string_view kQuizTaskArgument = "tmpfile\\tmpThinkMeanTest.txt";

// The buttons that need a current book or notebook.
constexpr const char* kLearnButtons[] = {"btNewWords", "btPlanNew",       "btReviewBook",  "btTest",
                                         "btGame",     "btConvertToBook", "btFerranquist", "btRearrangeBook"};

// The link labels whose addresses are settings of the installation: the
// label's Index, the key under "kalvo7"/"Links" and the Tag's prefix.
struct LinkSetting {
    int index;
    std::string_view key;
    std::string_view prefix;
};
constexpr LinkSetting kLinkSettings[] = {
    {0, "HomePage", "web-"},         {1, "DownloadPage", "web-"}, {2, "BookDownloadPage", "web-"},
    {3, "PatchPage", "web-"},        {8, "SupportMail", "mail-"},
};
constexpr std::string_view kLinksSection = "Links";

// Form_Unload clears this by hand. The pointer turns null by itself only when the object is
// destroyed, and a closed window still waits for its deferred deletion.
QPointer<MainForm> g_main_form;

QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

bool EnterFolder(const std::string& folder) {
    std::error_code error;
    return platform::change_folder(folder, error);
}

}  // namespace

void OpenMainWindow() {
    KalvoGlobals::CheckSoundFolders();
    // Qt stacks override cursors, so this call needs exactly one matching restore at the end.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    BlankForm cover;
    cover.showMaximized();
    // Not deleted here: WA_DeleteOnClose frees the window after a close, and main() deletes one
    // that is still registered when the event loop has ended.
    auto* main_window = new MainForm();
    cover.hide();
    std::string label = std::string(KalvoMessages::kUserLabel) + KalvoGlobals::LearnerName;
    if (QLabel* user = main_window->UserLabel()) user->setText(Screen(label));
    main_window->show();
    QGuiApplication::restoreOverrideCursor();
}

// Null before a main window is constructed and again once it has unloaded, so callers have to
// check it.
MainForm* MainForm::Current() { return g_main_form.data(); }

MainForm::MainForm(QWidget* parent) : window_kit::SkinnedForm(window_kit::kMainFormTable, parent) {
    setObjectName("MainForm");
    setAttribute(Qt::WA_DeleteOnClose);
    // Registered first, because the callbacks below look the window up through Current() at every
    // call instead of keeping a pointer. After an unload the first one yields null and the others
    // do nothing.
    g_main_form = this;
    // The way back for the windows this one opens: to the main window loaded at the time.
    MainWindow() = {
        [] { return static_cast<QWidget*>(Current()); },
        [] {
            if (MainForm* main = Current()) main->HandleWinMaxButton();
        },
        [] {
            if (MainForm* main = Current()) main->BookSelected();
        },
        [] {
            if (MainForm* main = Current()) main->NotebookSelected();
        },
    };
    // 1. A normal window, 2. the background and the cover, 3. the buttons and links.
    comInterface::SetupForm(this, false);
    const std::string background =
        cmKalvoCommon::GetUserSetting(LearnerKeys::kShowBackground.name, LearnerKeys::kShowBackground.default_value);
    // The setting is text: "1" becomes -1, while "0" or text that does not start with a number
    // gives 0 from atoi and so means off.
    KalvoGlobals::ShowBackground = std::atoi(background.c_str()) != 0 ? -1 : 0;
    KalvoGlobals::LoadBackgroundWindows();
    KalvoGlobals::ShowBackgroundIfOn();
    // Must exist before HandleWinMaxButton and RestoreDefaultBook run further down, since both use
    // it without a null check.
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, "MainForm");
    interface_->ConnectMouse();
    // The window starts in book mode; NotebookSelected shows this button and BookSelected hides it
    // again.
    interface_->HideButton("btConvertToBook");
    LoadLinkAddresses();
    links_ = std::make_unique<window_kit::CLinkGroup>();
    links_->InitLabelHelpFile(std::string(kHelpFile));
    links_->AddLinkLabels(this);
    links_->ConnectMouse();
    if (QWidget* title = window_kit::controlByIndex(this, "lbTitle", 0))
        title->setFont(window_kit::look::CaptionFont(18, true));
    HandleWinMaxButton();
    // 4. The word font, 5. the program-wide starting values.
    KalvoGlobals::CurBook.clear();
    ReadWordFont();
    KalvoGlobals::ReviewingMistakes = 0;
    // 0 is a real notebook number, as the loop in Form_Unload shows, so -1 has to stand for no
    // notebook.
    KalvoGlobals::CurNotebookNo = -1;
    KalvoGlobals::IsNotebook = 0;
    caddock::vcSetReviewNoteBookFlag(0);
    KalvoGlobals::GroupFirstPage = -1;
    KalvoGlobals::GroupLastPage = -1;
    KalvoGlobals::PrevUserFolder.clear();
    KalvoGlobals::DegreeColors = KalvoGlobals::kDefaultDegreeColors;
    caddock::vcSetUpperCaseFlag(0);
    // 6, 7. The default book, when the learner has one.
    RestoreDefaultBook();
}

// Covers a deletion without a close event, such as the one in main(). After a close, unloaded_
// turns this call into nothing.
MainForm::~MainForm() { Form_Unload(); }

// The address already in a label's Tag serves as the default, so a setting that is absent leaves
// the link as the form table has it.
void MainForm::LoadLinkAddresses() {
    for (const LinkSetting& link : kLinkSettings) {
        QWidget* label = window_kit::controlByIndex(this, window_kit::kLinkLabelArrayName, link.index);
        if (!label) continue;
        // The prefix is cut off by length, not compared: with "web-" a Tag "web-abc" gives "abc".
        // A Tag must be at least as long as its prefix, because substr throws when the start lies
        // beyond the end.
        std::string fallback = window_kit::tagAsSuiteText(window_kit::controlTag(label)).substr(link.prefix.size());
        std::string address = ProgramSettings::Get(ProgramSettings::kKalvoApplication, kLinksSection, link.key, fallback);
        // The prefix goes back in front, so the Tag keeps its form whichever address was chosen.
        window_kit::setControlTag(label, Screen(std::string(link.prefix) + address));
        if (link.index == 0)  // the maker's site shows its address
            if (auto* text = qobject_cast<QLabel*>(label)) text->setText(Screen(address));
    }
}

QLabel* MainForm::UserLabel() const {
    return qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbUser", 0));
}

// Reads the text back from the label, so the result is the whole line on screen, with its wording
// and word count, and not the bare title. It is empty when the panel is missing.
std::string MainForm::CurrentBookText() const {
    auto* panel = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "pnCurrentBook", 0));
    return panel ? platform::utf8_to_gbk(panel->text().toStdString()) : std::string();
}

// A missing panel is passed over: qobject_cast turns a null pointer into null.
void MainForm::SetPanelText(std::string_view gbk) {
    if (auto* panel = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "pnCurrentBook", 0)))
        panel->setText(Screen(gbk));
}

// The line is put together in GBK from the title, a prefix that depends on IsNotebook, and the
// count, then converted once in SetPanelText. The globals must describe the new book before this
// is called.
void MainForm::ShowCurrentBook() {
    std::string text = std::string(MainFormMessages::kStudyPrefix) + KalvoGlobals::CurBookTitle;
    text += KalvoGlobals::IsNotebook ? MainFormMessages::kNotebookCountPrefix : MainFormMessages::kBookCountPrefix;
    text += std::to_string(KalvoGlobals::CurWordCount) + std::string(MainFormMessages::kWordsSuffix);
    SetPanelText(text);
}

// Ends with the learning buttons on only when a default book was really restored; a learner
// without the setting gets the "no book chosen" text instead.
void MainForm::RestoreDefaultBook() {
    if (cmKalvoCommon::GetUserSetting(LearnerKeys::kDefaultBook.name, "").empty()) {
        EnableLearnButtons(false);
        SetPanelText(MainFormMessages::kNoBookChosen);
        return;
    }
    // Only 1 counts as success; with any other answer the learning buttons go off.
    if (BookChooser::RestoreDefaultBook() != 1) {
        EnableLearnButtons(false);
        return;
    }
    ShowCurrentBook();
    EnableLearnButtons(true);
    // Has to follow EnableLearnButtons(true), which switches this button on too; a book that is
    // divided into units must end with it off.
    interface_->EnableButton("btPlanNew", !KalvoGlobals::BookHasUnits);
}

// These flags are stored as 1 or 0, whereas IsNotebook and ShowBackground use -1 for true, so test
// such globals for non-zero and not against one value.
void MainForm::ReadWordFont() {
    const comFunctions::WordFont font = comFunctions::LearnerWordFont();
    KalvoGlobals::WordFontName = font.name;
    KalvoGlobals::WordFontSize = font.size;
    KalvoGlobals::WordFontBold = font.bold ? 1 : 0;
    KalvoGlobals::WordFontItalic = font.italic ? 1 : 0;
}

// Guards the buttons that work on the words of the current book; an empty book gets a message
// instead of an empty list or test.
bool MainForm::HasWords() const { return KalvoGlobals::CurWordCount > 0; }

// All learning buttons are switched on first, then the two that a notebook does not offer are
// switched off; the reverse order would lose the exceptions.
void MainForm::NotebookSelected() {
    EnableLearnButtons(true);
    // Set before ShowCurrentBook, which picks the wording of the count by it.
    KalvoGlobals::IsNotebook = -1;
    KalvoGlobals::ReviewingMistakes = 0;
    interface_->EnableButton("btPlanNew", false);
    interface_->EnableButton("btNewWords", false);
    ShowCurrentBook();
    interface_->ShowButton("btConvertToBook");
    interface_->HideButton("btRearrangeBook");
}

void MainForm::SetManageUserMode(const std::string& mode) { manage_user_mode_ = mode; }

// Unlike NotebookSelected, this leaves IsNotebook alone, so it must already be 0 when a book is
// reported; otherwise the panel would use the notebook wording.
void MainForm::BookSelected() {
    EnableLearnButtons(true);
    ShowCurrentBook();
    interface_->EnableButton("btPlanNew", !KalvoGlobals::BookHasUnits);
    interface_->EnableButton("btNewWords", true);
    interface_->ShowButton("btRearrangeBook");
    interface_->HideButton("btConvertToBook");
}

// Changes only whether the buttons are enabled, not whether they are shown, so btConvertToBook may
// be enabled here while it stays hidden.
void MainForm::EnableLearnButtons(bool enabled) {
    for (const char* tag : kLearnButtons) interface_->EnableButton(tag, enabled);
}

// Brings the unit file of the book into the current folder, the learner's: for CurBook "demo" it
// copies "..\bdclib\demo.dir" to "demo.dir". A file already there is kept and never refreshed.
void MainForm::CopyDirFile() {
    const std::string unit_file = KalvoGlobals::CurBook + ".dir";
    if (comFunctions::FileExists(unit_file)) return;
    // A book without units has no unit file to copy; that is no error.
    brambix::vcCopyFile("..\\bdclib\\" + unit_file, unit_file);
}

void MainForm::HandleWinMaxButton() {
    KalvoGlobals::ShowWinMaxPair(*interface_);
}

void MainForm::btWinHelp_click() { cmKalvoCommon::ShowHelpTopic(kHelpTopic); }

void MainForm::btFerranquist_click() {
    if (!HasWords()) {
        ShowMainFormMessage(MainFormMessages::kNoWordsForCards);
        return;
    }
    // 1. The card program.
    const std::string program = CardHandOver::FindProgram();
    // Without a program nothing has been opened yet, so there is nothing to close on this way out.
    if (program.empty()) return;
    // 2. Every offset of the book's index (in notebook mode the notebook's).
    std::vector<std::int32_t> offsets;
    // A negative count means the index did not open; the && below then skips the read, while the
    // close runs in either case.
    const int count = caddock::vcOpenBookIdxAndReturnNum(KalvoGlobals::CurBook);
    const bool index_read = count >= 0 && caddock::vcReadBookIndex(offsets) == caddock::kResultOk;
    caddock::vcCloseBookIdx();
    if (!index_read) {
        ShowMainFormMessage(MainFormMessages::kIndexReadError, platform::NoticeIcon::Warning);
        return;
    }
    // 3. The word list of the whole book, and the program started on it.
    if (caddock::vcOpenBookLib(KalvoGlobals::CurBook) < 0) {
        ShowMainFormMessage(MainFormMessages::kPrintFileError, platform::NoticeIcon::Warning);
        return;
    }
    // count cannot be negative here, so the cast does not wrap. With 5 offsets and a count of 3,
    // the list is cut to 3; with 3 offsets and a count of 5, std::min keeps resize from adding two
    // zero offsets.
    offsets.resize(std::min(offsets.size(), static_cast<std::size_t>(count)));
    CardHandOver::WriteListAndStart(program, offsets);
    caddock::vcCloseBookLib();
}

void MainForm::btSelectBook_click() {
    // The entries of Neighbours() are functions that may be unset, and calling an empty
    // std::function throws, so each is tested before use.
    if (!Neighbours().load_book_chooser) {
        ShowNotAvailableYet();
        return;
    }
    if (QWidget* chooser = Neighbours().load_book_chooser()) ShowInPlaceOfMain(chooser);
}

void MainForm::btNoteBook_click() {
    caddock::vcShowGrade(0);
    if (!Neighbours().load_notebook_manager) {
        ShowNotAvailableYet();
        return;
    }
    // FormReady is the loader's answer: it is cleared here and must be 1 after the load for the
    // window to be shown. A stale 1 from an earlier window would let an unfinished one through.
    KalvoGlobals::FormReady = 0;
    QWidget* manager = Neighbours().load_notebook_manager();
    if (manager && KalvoGlobals::FormReady == 1) {
        ShowInPlaceOfMain(manager);
    } else {
        // Deleting null does nothing, so this serves both a loader that returned no window and one
        // that did not report ready. The main window was not hidden yet and simply stays.
        delete manager;
    }
}

// TestKind steers the whole path: 2 leads to the recall quiz, 1 to the set-up dialog and the test
// window, and any other value ends here without a test.
void MainForm::btTest_click() {
    if (!HasWords()) {
        ShowMainFormMessage(MainFormMessages::kNoWordsForTest);
        return;
    }
    NeighbourWindows& windows = Neighbours();
    CopyDirFile();
    if (KalvoGlobals::IsNotebook) {
        // A notebook skips the mode dialog and can only lead to the test window, never to the
        // recall quiz.
        KalvoGlobals::TestKind = 1;
    } else {
        if (!windows.show_test_mode) {
            ShowNotAvailableYet();
            return;
        }
        windows.show_test_mode();
    }
    if (KalvoGlobals::TestKind == 2) {
        RunRecallQuiz();
        return;
    }
    if (KalvoGlobals::TestKind != 1) return;
    if (!windows.show_test_setup || !windows.load_test_window) {
        ShowNotAvailableYet();
        return;
    }
    windows.show_test_setup();
    // The set-up dialog can call the test off by putting TestKind back to 0.
    if (KalvoGlobals::TestKind == 0) return;
    // The cover stands only while the window loads, and comes down even when the loader returns
    // null.
    KalvoGlobals::ShowCover();
    QWidget* test_window = windows.load_test_window();
    KalvoGlobals::HideCover();
    if (test_window) ShowInPlaceOfMain(test_window);
}

void MainForm::RunRecallQuiz() {
    hide();
    KalvoGlobals::HideBackground();
    // The task is two lines, each closed by CR LF: the book's name, then its title. "demo" with
    // the title "Basics" gives "demo\r\nBasics\r\n".
    std::string task = KalvoGlobals::CurBook + "\r\n" + KalvoGlobals::CurBookTitle + "\r\n";
    std::error_code error;
    const bool written =
        platform::replace_file_contents(KalvoGlobals::AppPath + "/tmpfile/tmpThinkMeanTest.txt", task, error);
    // Holds the failure value until the quiz has really been run.
    int result = platform::kProcessStartFailed;
    if (written) {
        // The quiz takes its task file relative to its own folder, the installation's.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        result = comFunctions::RunAndWait(platform::sibling_program_path(KalvoGlobals::AppPath, kQuizProgram),
                                          {std::string(kQuizTaskArgument)});
        QGuiApplication::restoreOverrideCursor();
    }
    KalvoGlobals::ShowBackgroundIfOn();
    show();
    // When the task file could not be written the quiz was never started, so the file error is
    // reported rather than a failed start.
    if (!written) ShowMainFormMessage(MainFormMessages::kPrintFileError, platform::NoticeIcon::Warning);
    else ReportedStart(result, kQuizProgram);
}

void MainForm::btGame_click() {
    if (!HasWords()) {
        ShowMainFormMessage(MainFormMessages::kNoWordsForGame);
        return;
    }
    CopyDirFile();
    if (Neighbours().show_games) Neighbours().show_games();
    else ShowNotAvailableYet();
}

void MainForm::btRearrangeBook_click() {
    if (!HasWords()) {
        ShowMainFormMessage(MainFormMessages::kNoWordsForBook);
        return;
    }
    if (Neighbours().show_rearrange) Neighbours().show_rearrange();
    else ShowNotAvailableYet();
}

void MainForm::btConvertToBook_click() {
    if (!HasWords()) {
        ShowMainFormMessage(MainFormMessages::kNoWordsForBook);
        return;
    }
    if (Neighbours().show_note_to_book) Neighbours().show_note_to_book();
    else ShowNotAvailableYet();
}

void MainForm::btCopySound_click() {
    CopySoundForm copy_sound(this);
    copy_sound.exec();
}

void MainForm::btWinMax_click() { KalvoGlobals::ToggleBackground(this); }

void MainForm::btWinMin_click() { KalvoGlobals::MinimiseWithBackground(this); }

void MainForm::btEvaluate_click() {
    hide();
    KalvoGlobals::HideBackground();
    // The quiz runs from the installation folder, and the learner's folder is current again after it.
    std::error_code error;
    // Remembered because relative names, such as those in CopyDirFile, depend on the learner's
    // folder being current.
    const std::string learner_folder = platform::current_folder(error);
    int result = platform::kProcessStartFailed;
    // If the installation folder cannot be entered, the quiz is not run and result keeps the start
    // failure that ReportedStart receives below.
    if (EnterFolder(KalvoGlobals::AppPath)) {
        result = comFunctions::RunAndWait(platform::sibling_program_path(KalvoGlobals::AppPath, kQuizProgram),
                                          {std::string(kEvaluateArgument)});
        if (!learner_folder.empty()) EnterFolder(learner_folder);
    }
    KalvoGlobals::ShowBackgroundIfOn();
    show();
    ReportedStart(result, kQuizProgram);
}

// Loads a window behind the cover and swaps it in only when it reports ready. On false the window
// is already deleted and the main window is still shown; before_show runs on an accepted window
// before it becomes visible.
bool MainForm::OpenInPlaceOfMain(const std::function<QWidget*()>& load, std::string_view caption,
                                 const std::function<void(QWidget*)>& before_show) {
    KalvoGlobals::FormReady = 0;
    KalvoGlobals::ShowCover();
    QWidget* window = load();
    KalvoGlobals::HideCover();
    if (!window || KalvoGlobals::FormReady != 1) {
        delete window;
        return false;
    }
    // An empty caption keeps the title the window gave itself.
    if (!caption.empty()) window->setWindowTitle(Screen(caption));
    if (before_show) before_show(window);
    ShowInPlaceOfMain(window);
    return true;
}

// From here the window owns itself: closing it deletes it, and its destroyed signal brings the
// main window back. The caller must not delete it as well.
void MainForm::ShowInPlaceOfMain(QWidget* window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<MainForm> self(this);
    connect(window, &QObject::destroyed, this, [self] {
        if (self) self->ReturnFromWindow();
    });
    // Shown before the main window hides, so there is no moment with neither of them open.
    window->show();
    hide();
}

void MainForm::ReturnFromWindow() {
    if (KalvoGlobals::ReviewingMistakes) {
        EmptyMistakesNotebookAndEnd();  // the last review of the mistakes ends the program
        return;
    }
    show();
}

// Unloads while the window is still whole; WA_DeleteOnClose deletes it afterwards, and the
// destructor then finds the work done.
void MainForm::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
}

void MainForm::resizeEvent(QResizeEvent* event) {
    window_kit::SkinnedForm::resizeEvent(event);
    KalvoGlobals::RestoreBackground(this);
}

// Runs once, guarded by unloaded_, because both closeEvent and the destructor call it.
void MainForm::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    // 1, 2. The dictionaries and the screen face leave the program.
    Detail::CloseDetailDictionaries();
    KalvoGlobals::RemovePronFont();
    // 3, 4. No notebook in use any more; notebooks interrupted in a write repaired.
    if (!KalvoGlobals::UserFolder.empty()) {
        KalvoGlobals::ResetNotebookInUseFlags();
        // The bound is inclusive, so the mistakes notebook is repaired along with those numbered
        // below it.
        for (int notebook = 0; notebook <= caddock::NotebookNumbers::kMistakes; ++notebook)
            caddock::vcRestoreNoteBook(notebook);
    }
    // 5. The notes could not be used during the run.
    if (usernote::NotesUnavailable)
        comInterface::ShowMessageBox(std::string(MainFormMessages::kNotesUnavailable), 1);
    // 6 to 8.
    KalvoGlobals::DegreeColors = KalvoGlobals::kDefaultDegreeColors;
    // Released while the form's controls still exist. That holds for a call from the destructor
    // too, since Qt deletes child widgets only in the base class destructor.
    links_.reset();
    interface_.reset();
    comInterface::ReleaseForm(this);
    KalvoGlobals::UnloadBackgroundWindows();
    // 9. The hand-over and temporary files of the run.
    DeleteTemporaryFiles(KalvoGlobals::AppPath);
    // Clears the registration only when it is this window's own, so a main window created later
    // would keep its place.
    if (g_main_form == this) g_main_form = nullptr;
    // Needed because main() turned off quitting with the last closed window. When main() deletes
    // the window after the loop has ended, there is no loop left to stop.
    QCoreApplication::quit();
}

void MainForm::DeleteTemporaryFiles(const std::string& installation) {
    if (installation.empty() || installation.front() != '/') return;  // never relative to an unknown folder
    // Only these two folders are searched, without descending into others; the recall quiz's
    // "tmpThinkMeanTest.txt" in tmpfile is one of the files that go.
    for (const std::string& folder : {installation + "/tmpfile", installation}) {
        std::vector<std::string> names;
        std::error_code error;
        // A folder that cannot be listed is skipped, and the other one is still cleared.
        if (!platform::list_folder(folder, names, error)) continue;
        for (const std::string& name : names) {
            if (!platform::match_wildcard(name, "tmp*.*")) continue;
            platform::delete_regular_file(folder + "/" + name, error);  // folders and files in use stay
        }
    }
}
