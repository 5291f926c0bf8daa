// The main window offscreen on a small installation: a learner "tom" with his
// twenty notebooks, a catalogue of one class with a page book ("1b0") and a unit
// book ("1b1"), and stub sibling programs (shell scripts that record their
// folder and arguments). The windows of later parts are stubs put into
// Neighbours() where a test needs them; without them a road ends in the notice
// that the function is not available yet.
#include <gtest/gtest.h>

#include "programs/common/usernote.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "common/files/int_array_file.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/common/copy_sound_form.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/books/book_maintenance.h"
#include "programs/kalvo/books/book_messages.h"
#include "programs/kalvo/books/select_book_form.h"
#include "programs/kalvo/core/main_form_messages.h"
#include "programs/kalvo/core/manage_user_form.h"
#include "programs/kalvo/core/neighbour_windows.h"
#include "programs/kalvo/core/tests/open_main.h"
#include "programs/kalvo/core/register_form.h"
#include "programs/kalvo/core/tests/fixture.h"
#include "programs/common/selector/plan_form.h"
#include "programs/kalvo/plan/list_unit_form.h"
#include "programs/kalvo/review/review_form.h"
#include "learning-data/caddock/records/unit_file.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/fixtures/book_fixture.h"
#include "platform/clock/clock.h"
#include "platform/notify/recorder.h"
#include "platform/presence/presence.h"
#include "programs/common/form_setup.h"
#include "programs/ferranquist/mainbas.h"
#include "programs/ferranquist/select_file_form.h"
#include "programs/ferranquist/select_word_form.h"
#include "platform/text/gbk.h"
#include "test-support/learner/demo_learner.h"
#include "test-support/qt/application.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/click_dispatch.h"
#include "window-kit/control_identity.h"
#include "window-kit/link_openers.h"
#include "window-kit/picture_control.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_root.h"

namespace {

namespace fixtures = caddock::fixtures;
using Messages = std::string_view;

using qt_test::Application;

// The program keeps its texts in GBK while the literals in this source are UTF-8, so an expected
// Chinese text has to pass through here before it is compared.
std::string Gbk(const char* utf8) { return platform::utf8_to_gbk(utf8); }

// Binary mode keeps the "\r\n" line ends that some tests compare. A missing file reads as an empty
// string.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, std::string_view text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A sibling program that writes its current folder and its arguments, one a
// line, into "<itself>.args" (whole, through a rename).
void WriteStubProgram(const fs::path& path) {
    // The script prints the physical folder (pwd -P), which is why the tests compare it with
    // real_root() and real_learner(). The rename makes the ".args" file appear complete, so a test
    // that waits for its existence cannot read half a record.
    WriteFile(path,
              "#!/bin/sh\n"
              "{ pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.args.tmp\" && mv \"$0.args.tmp\" "
              "\"$0.args\"\n");
    // Without the execute permission the script could not be started as a program.
    fs::permissions(path, fs::perms::owner_all);
}

// What a stub program recorded: its folder, then its arguments.
std::vector<std::string> Recorded(const fs::path& program, bool wait_for_it = false) {
    // The wait lasts at most 3000 times 5 ms, about 15 seconds, and then gives an empty list, so a
    // program that never started fails the comparison instead of hanging. The record of an earlier
    // run also ends the wait, so it must be deleted before the same stub is awaited a second time.
    fs::path args = program.string() + ".args";
    // A program that is not waited for writes its record a moment later.
    for (int i = 0; wait_for_it && i < 3000 && !fs::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(args));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

struct Installation {
    fs::path root;     // as the program sees it
    fs::path learner;
    // The stubs report their folder with symbolic links resolved. If the test folder is reached
    // through a link, the plain path would differ from the recorded one.
    std::string real_root() const { return fs::canonical(root).string(); }
    std::string real_learner() const { return fs::canonical(learner).string(); }
};

// The installation with tom logged in: his folder current, his settings section in use.
Installation MakeLearnerInstallation(const std::string& name) {
    // The order matters. The learner's folder must exist before the login, and the login must come
    // before the notebooks and the user settings, because neither of those calls names a learner:
    // they work on the one who is logged in and on the current folder.
    Installation made;
    made.root = MakeInstallation(name);
    fs::create_directories(made.root / "tmpfile");
    std::string notes_error;
    usernote::CreateEmptyDatabase((made.root / "usernote.mdb").string(), notes_error);  // as every installation has
    made.learner = made.root / "tom.KVR";
    fs::create_directories(made.learner);
    // The line with "####" is the heading of the class, and the books follow in the order of their
    // numbers: 四级词汇 is 1b0 and 六级词汇 is 1b1. The lines are GBK and end in "\r\n".
    WriteFile(made.root / "bookindex.txt", Gbk("####大学英语\r\n四级词汇\r\n六级词汇\r\n"));
    fixtures::write_book((made.root / "bdclib").string(), "1b0", fixtures::numbered_words(10));
    // A unit is given by its title, its first word and its number of words. Words 0 to 6 and 7 to
    // 13 cover all fourteen words of the book without a gap.
    fixtures::write_book((made.root / "bdclib").string(), "1b1", fixtures::numbered_words(14),
                         {fixtures::make_unit("Unit 1", 0, 7), fixtures::make_unit("Unit 2", 7, 7)});
    for (const char* program : {"zumbrevalt", "hollmarsh"}) WriteStubProgram(made.root / program);
    test_learner::LogIn(made.root, "tom");
    caddock::vcCreateNoteBook(20);
    // The settings store outlives a test: what a test may have stored goes back to its default.
    for (const char* key : {"DefaultBook", "ShowBackGround", "ShowGrade"})
        cmKalvoCommon::SaveUserSetting(key, LearnerSettings::DefaultValue(key));
    ProgramSettings::Save("Ferranquist", "User", "InstallPath", "");
    // These globals live as long as the process, so a notebook or a unit book left current by one
    // test would otherwise change which buttons the next main window enables.
    KalvoGlobals::ShowBackground = 0;
    KalvoGlobals::ResetBookCounters();
    KalvoGlobals::CurBookTitle.clear();
    KalvoGlobals::BookHasUnits = 0;
    KalvoGlobals::IsNotebook = 0;
    KalvoGlobals::ReviewingMistakes = 0;
    // The test stubs are often lambdas that hold references to local variables of their test.
    // Emptying the table here keeps a later test from calling one whose variables are gone.
    Neighbours() = NeighbourWindows{};
    return made;
}

void SetDefaultBook(std::string_view id) { cmKalvoCommon::SaveUserSetting("DefaultBook", id); }

// The skinned buttons share one control name and differ only by their tag, so the search goes by
// tag. The result is nullptr when no button carries it.
window_kit::PictureControl* Button(QWidget* form, const char* tag) {
    for (QWidget* control : window_kit::controlsNamed(form, "btFunction"))
        if (window_kit::controlTag(control) == tag) return qobject_cast<window_kit::PictureControl*>(control);
    return nullptr;
}

// A tag without a button counts as not enabled, and as not shown in the function below, so only a
// true answer proves that the button exists.
bool Enabled(QWidget* form, const char* tag) { return Button(form, tag) && Button(form, tag)->isEnabled(); }
// isHidden() asks for the button's own state. isVisible() would also be false while the window
// around the button is hidden.
bool Shown(QWidget* form, const char* tag) { return Button(form, tag) && !Button(form, tag)->isHidden(); }

std::vector<std::string> NoticeTexts(const platform::NoticeRecorder& recorder) {
    std::vector<std::string> texts;
    for (const platform::Notice& notice : recorder.notices) texts.push_back(notice.text);
    return texts;
}

using qt_test::WhenModal;

// A window of a later part: its load reports whether it could prepare itself.
QWidget* StubWindow(bool ready, const char* name = "StubWindow") {
    // The caller reads FormReady right after the load, so the stub sets it while it is being
    // created. The window has no parent. The road that loaded it has to destroy it, which the
    // tests observe through a QPointer that turns null.
    auto* window = new QWidget();
    window->setObjectName(name);
    KalvoGlobals::FormReady = ready ? 1 : 0;
    return window;
}

// The action is dispatched by tag and does not pass through the mouse, so it runs even when the
// button is disabled. The tests use this to reach the message a function gives when there are no
// words.
void Click(QWidget* form, const char* tag) { EXPECT_TRUE(window_kit::dispatchClick(form, tag)) << tag; }

}  // namespace

TEST(MainForm, WithoutABookTheLearningButtonsAreOffAndTheOthersStillWork) {
    Application();
    Installation installation = MakeLearnerInstallation("no-book");
    OpenMain main;
    EXPECT_EQ(main->CurrentBookText(), MainFormMessages::kNoBookChosen);
    // These functions need a current book or notebook. btRearrangeBook is switched off but stays
    // shown, because it and btConvertToBook take turns in one place and the book's button is the
    // one shown at the start.
    for (const char* tag : {"btNewWords", "btPlanNew", "btReviewBook", "btTest", "btGame", "btFerranquist",
                            "btRearrangeBook", "btConvertToBook"})
        EXPECT_FALSE(Enabled(main, tag)) << tag;
    for (const char* tag : {"btSelectBook", "btNoteBook", "btManageUser", "btCopySound", "btEvaluate"})
        EXPECT_TRUE(Enabled(main, tag)) << tag;
    EXPECT_TRUE(Shown(main, "btRearrangeBook"));
    EXPECT_FALSE(Shown(main, "btConvertToBook"));
    EXPECT_TRUE(Shown(main, "btWinMax"));
    EXPECT_FALSE(Shown(main, "btWinNormal"));
    EXPECT_EQ(main->windowTitle(), "Kalvo7.0");

    // Each function with no words says so and starts nothing.
    struct Case {
        const char* tag;
        Messages message;
    };
    const Case cases[] = {
        {"btTest", MainFormMessages::kNoWordsForTest},
        {"btGame", MainFormMessages::kNoWordsForGame},
        {"btFerranquist", MainFormMessages::kNoWordsForCards},
        {"btRearrangeBook", MainFormMessages::kNoWordsForBook},
        {"btConvertToBook", MainFormMessages::kNoWordsForBook},
        // Windows of later parts: the notice, never a crash or a silent nothing.
        {"btNoteBook", MainFormMessages::kNotAvailableYet},
    };
    for (const Case& c : cases) {
        // A new recorder for each case keeps the notices apart. Comparing the whole list also
        // fails when a function gives its message twice or adds a second one.
        platform::NoticeRecorder notices;
        Click(main, c.tag);
        EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{std::string(c.message)}) << c.tag;
        EXPECT_TRUE(main->isVisible()) << c.tag;
    }
    // The skinned buttons reach the same actions by a mouse click; a disabled one does nothing.
    platform::NoticeRecorder notices;
    // btGame is disabled here, so the mouse click gives nothing, although the dispatched click
    // above did give its message. The single notice expected below comes from btNoteBook.
    QTest::mouseClick(Button(main, "btGame"), Qt::LeftButton);
    QTest::mouseClick(Button(main, "btNoteBook"), Qt::LeftButton);
    EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{std::string(MainFormMessages::kNotAvailableYet)});
}

TEST(MainForm, TheDefaultBookIsCurrentAgainAtLoad) {
    Application();
    struct Case {
        const char* default_book;
        const char* panel;  // UTF-8
        bool plan_new;      // only a book without units learns by groups
    };
    const Case cases[] = {
        {"1b0", "学习内容：四级词汇,  共10词", true},
        {"1b1", "学习内容：六级词汇,  共14词", false},
    };
    for (const Case& c : cases) {
        Installation installation = MakeLearnerInstallation("default-book");
        SetDefaultBook(c.default_book);
        // The flag is set as if a notebook had been studied before. Loading the default book has
        // to clear it, or the book would be treated as a notebook.
        KalvoGlobals::IsNotebook = -1;
        OpenMain main;
        EXPECT_EQ(KalvoGlobals::CurBook, c.default_book);
        EXPECT_EQ(KalvoGlobals::IsNotebook, 0);
        EXPECT_EQ(main->CurrentBookText(), Gbk(c.panel));
        for (const char* tag : {"btNewWords", "btReviewBook", "btTest", "btGame", "btFerranquist"})
            EXPECT_TRUE(Enabled(main, tag)) << c.default_book << " " << tag;
        EXPECT_EQ(Enabled(main, "btPlanNew"), c.plan_new) << c.default_book;
        // Learning by groups and having units exclude each other: 1b0 has no units and offers
        // btPlanNew, 1b1 has two and does not.
        EXPECT_EQ(KalvoGlobals::BookHasUnits != 0, !c.plan_new);
    }
    // A stored book that has no words leaves no book current and the buttons off.
    Installation installation = MakeLearnerInstallation("default-book-gone");
    // The setting still names 1b0 but the book is gone, so the load has to check the book itself
    // and not trust the stored id.
    fs::remove(installation.root / "bdclib" / "1b0");
    SetDefaultBook("1b0");
    OpenMain main;
    EXPECT_EQ(KalvoGlobals::CurBook, "");
    EXPECT_FALSE(Enabled(main, "btReviewBook"));
}

TEST(MainForm, ANotebookPutsConvertToBookInPlaceOfRearrangeAndABookPutsItBack) {
    Application();
    Installation installation = MakeLearnerInstallation("notebook-swap");
    SetDefaultBook("1b0");
    OpenMain main;
    // The test plays the part of the notebook manager: it fills the globals first and then tells
    // the main window, which reads them in NotebookSelected(). IsNotebook is left alone on
    // purpose, since the window has to set it to -1 itself. Notebook numbers count from 0 inside
    // and from 1 on screen, so note3 is the fourth.
    KalvoGlobals::CurBook = "note3";
    KalvoGlobals::CurBookTitle = Gbk("第 4 笔记本");
    KalvoGlobals::CurWordCount = 2;
    main->NotebookSelected();
    EXPECT_EQ(main->CurrentBookText(), Gbk("学习内容：第 4 笔记本,2词"));
    EXPECT_TRUE(Shown(main, "btConvertToBook"));
    EXPECT_FALSE(Shown(main, "btRearrangeBook"));
    // The two buttons share one position, so showing both at once would put one on top of the
    // other.
    EXPECT_EQ(Button(main, "btConvertToBook")->pos(), Button(main, "btRearrangeBook")->pos());
    EXPECT_FALSE(Enabled(main, "btNewWords"));
    EXPECT_FALSE(Enabled(main, "btPlanNew"));
    EXPECT_TRUE(Enabled(main, "btReviewBook"));
    EXPECT_EQ(KalvoGlobals::IsNotebook, -1);

    // A notebook's test is the choice test at once: no test-mode window is asked.
    bool test_mode_asked = false;
    Neighbours().show_test_mode = [&] { test_mode_asked = true; };
    platform::NoticeRecorder notices;
    Click(main, "btTest");
    EXPECT_FALSE(test_mode_asked);
    EXPECT_EQ(KalvoGlobals::TestKind, 1);
    EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{std::string(MainFormMessages::kNotAvailableYet)});
    // With the set-up window and the test window there, the test stands in place of the main window.
    bool set_up = false;
    // The QPointer turns null when the window is destroyed. A plain pointer would dangle after the
    // close and could not show that the window is gone.
    QPointer<QWidget> test_window;
    Neighbours().show_test_setup = [&] { set_up = true; };
    Neighbours().load_test_window = [&] { return (test_window = StubWindow(true, "eTestForm")).data(); };
    Click(main, "btTest");
    EXPECT_TRUE(set_up);
    ASSERT_NE(test_window, nullptr);
    EXPECT_TRUE(test_window->isVisible());
    EXPECT_FALSE(main->isVisible());
    test_window->close();
    // No event loop is running here, so the deletion that the close only schedules is delivered by
    // hand. The main window is checked after that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->isVisible());

    // For a book the test sets IsNotebook and BookHasUnits itself before the call. A book with
    // units switches btNewWords on and leaves btPlanNew off.
    KalvoGlobals::CurBook = "1b1";
    KalvoGlobals::CurBookTitle = Gbk("六级词汇");
    KalvoGlobals::CurWordCount = 14;
    KalvoGlobals::IsNotebook = 0;
    KalvoGlobals::BookHasUnits = -1;
    main->BookSelected();
    EXPECT_TRUE(Shown(main, "btRearrangeBook"));
    EXPECT_FALSE(Shown(main, "btConvertToBook"));
    EXPECT_TRUE(Enabled(main, "btNewWords"));
    EXPECT_FALSE(Enabled(main, "btPlanNew"));
}

TEST(MainForm, TheChooserAndTheNotebookManagerStandInPlaceOfTheMainWindowUntilTheyGo) {
    Application();
    Installation installation = MakeLearnerInstallation("in-place");
    OpenMain main;
    QPointer<QWidget> opened;
    Neighbours().load_book_chooser = [&] { return (opened = StubWindow(true, "SelectBookForm")).data(); };
    Click(main, "btSelectBook");
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_FALSE(main->isVisible());
    opened->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(opened, nullptr);
    EXPECT_TRUE(main->isVisible());

    // The manager is shown only when its load says it is ready; otherwise it is unloaded.
    for (bool ready : {false, true}) {
        // The stub runs at each click and reports the readiness of the current pass. When it is
        // not ready, the manager has to be destroyed without taking the main window's place.
        Neighbours().load_notebook_manager = [&] { return (opened = StubWindow(ready, "NewNoteForm")).data(); };
        Click(main, "btNoteBook");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(opened != nullptr, ready);
        EXPECT_EQ(main->isVisible(), !ready);
        if (opened) opened->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(main->isVisible());
    }
}

// The program's own chooser: opened from the main window in its place, a choice
// shows the book there and is stored, so the next main window restores it.
TEST(MainForm, TheBookChooserMakesABookCurrentAndTheNextMainWindowRestoresIt) {
    Application();
    Installation installation = MakeLearnerInstallation("chooser");
    // "1" means that the hint about learning a book is still wanted, so the choice below must ask
    // its question once.
    ProgramSettings::Save("kalvo7", "User", "hintLearnBook", "1");
    Neighbours() = ProgramNeighbours();
    {
        OpenMain main;
        EXPECT_EQ(main->CurrentBookText(), MainFormMessages::kNoBookChosen);
        Click(main, "btSelectBook");
        SelectBookForm* chooser = nullptr;
        // The road hands no pointer back to the test, so the chooser is looked up among the open
        // top-level windows. Only a visible one counts.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<SelectBookForm*>(window); form && form->isVisible()) chooser = form;
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->Tag(), SelectBookForm::kRealSelect);
        EXPECT_FALSE(main->isVisible());
        chooser->BookList()->setCurrentRow(1);  // 六级词汇, the unit book
        std::vector<std::string> asked;  // no more hints after this one
        // The answer false means that no more hints are wanted, and the road stores this as "0".
        // The answerer writes to a local list, so it is taken away again right after the click.
        BookMaintenance::SetQuestionAnswerer([&asked](std::string_view question) {
            asked.emplace_back(question);
            return false;
        });
        platform::NoticeRecorder notices;
        Click(chooser, "btLearnThis");
        BookMaintenance::SetQuestionAnswerer({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(main->CurrentBookText(), Gbk("学习内容：六级词汇,  共14词"));
        EXPECT_TRUE(Enabled(main, "btReviewBook"));
        EXPECT_FALSE(Enabled(main, "btPlanNew"));
        EXPECT_EQ(asked, std::vector<std::string>{std::string(BookMessages::kLearnHint)});
        EXPECT_TRUE(notices.notices.empty());
        EXPECT_EQ(ProgramSettings::Get("kalvo7", "User", "hintLearnBook", "1"), "0");
    }
    // The global still names the book from the first window. Clearing it makes sure that the next
    // window takes the book from the stored setting.
    KalvoGlobals::CurBook.clear();
    OpenMain next;
    EXPECT_EQ(KalvoGlobals::CurBook, "1b1");
    EXPECT_EQ(next->CurrentBookText(), Gbk("学习内容：六级词汇,  共14词"));
}

TEST(MainForm, TheRecallQuizRunsFromItsFoldersAndIsWaitedForWithTheWindowHidden) {
    Application();
    Installation installation = MakeLearnerInstallation("quiz");
    SetDefaultBook("1b0");
    OpenMain main;
    // The vocabulary estimate: from the installation folder, the learner's current afterwards.
    Click(main, "btEvaluate");
    // No waiting is needed here: the road returns only after the program has ended, so its record
    // is already complete. The first entry is the folder it ran in and the second its only
    // argument.
    EXPECT_EQ(Recorded(installation.root / "zumbrevalt"),
              (std::vector<std::string>{installation.real_root(), "Evaluate"}));
    // The estimate runs from the installation folder, so the road has to change the folder and
    // change it back. Files of the learner opened by bare name afterwards depend on that.
    EXPECT_EQ(fs::current_path(), installation.learner);
    EXPECT_TRUE(main->isVisible());

    // The quiz on the book the test-mode window chose it for: the task file, then
    // the quiz from the learner folder; the main window hidden until it ended.
    Neighbours().show_test_mode = [] { KalvoGlobals::TestKind = 2; };
    Click(main, "btTest");
    // The task file has two lines, the id of the book and its title in GBK, each ended by "\r\n".
    EXPECT_EQ(ReadFile(installation.root / "tmpfile" / "tmpThinkMeanTest.txt"), "1b0\r\n" + Gbk("四级词汇") + "\r\n");
    EXPECT_EQ(Recorded(installation.root / "zumbrevalt"),
              (std::vector<std::string>{installation.real_learner(), "tmpfile\\tmpThinkMeanTest.txt"}));
    EXPECT_TRUE(main->isVisible());

    // Missing, it says so, and the main window is back.
    fs::remove(installation.root / "zumbrevalt");
    platform::NoticeRecorder notices;
    Click(main, "btEvaluate");
    EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{ProgramMissingText("zumbrevalt")});
    EXPECT_TRUE(main->isVisible());
    // The folder must be the learner's again on the failing road too, not only after a program
    // that ran.
    EXPECT_EQ(fs::current_path(), installation.learner);
}

TEST(MainForm, TheCardProgramGetsTheWordListOfTheBook) {
    Application();
    Installation installation = MakeLearnerInstallation("cards");
    SetDefaultBook("1b0");
    OpenMain main;
    {
        // Not installed: its message, nothing written or started.
        platform::NoticeRecorder notices;
        // MakeLearnerInstallation left InstallPath empty, so the card program counts as not
        // installed. The check comes before the word list is written, which is why no list may
        // exist afterwards.
        Click(main, "btFerranquist");
        EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{std::string(MainFormMessages::kCardProgramMissing)});
        EXPECT_FALSE(fs::exists(installation.root / "tmpfile" / "tmpferranquist.txt"));
    }
    // The card program gets a folder beside the installation, not inside it, to show that its
    // place comes from the setting. Nothing else removes this folder, so the test does so at its
    // end.
    fs::path cards = installation.root.parent_path() / "cards-program";
    fs::create_directories(cards);
    WriteStubProgram(cards / "ferranquist");
    ProgramSettings::Save("Ferranquist", "User", "InstallPath", cards.string());
    platform::NoticeRecorder notices;
    Click(main, "btFerranquist");
    EXPECT_TRUE(notices.notices.empty());
    std::vector<std::string> recorded = Recorded(cards / "ferranquist", true);
    // Three entries are the folder and two arguments: the folder of the list with a trailing
    // slash, and the bare file name. The asserted size protects the indexing that follows.
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[1], installation.root.string() + "/tmpfile/");
    EXPECT_EQ(recorded[2], "tmpferranquist.txt");
    std::string list = ReadFile(installation.root / "tmpfile" / "tmpferranquist.txt");
    // A word line and a meaning line for each word of the book, in book order.
    EXPECT_EQ(list.rfind("word00000\r\n", 0), 0u);
    EXPECT_NE(list.find("word00009\r\n"), std::string::npos);
    EXPECT_LT(list.find("word00000"), list.find("word00009"));
    fs::remove_all(cards);
}

// The road into the card program: in this process the program takes the
// arguments the road gave and opens the book's list with every word marked;
// the installed program, started by the road, ends when its list closes.
TEST(MainForm, TheCardRoadOpensTheBooksListWithEveryWordMarkedAndClosingTheListEndsIt) {
    Application();
    Installation installation = MakeLearnerInstallation("card-road");
    SetDefaultBook("1b0");
    fs::path cards = installation.root.parent_path() / "card-road-program";
    // A run that was broken off may have left this folder behind, with a link in place of the
    // stub, so it is cleared first.
    fs::remove_all(cards);
    fs::create_directories(cards);
    WriteStubProgram(cards / "ferranquist");
    ProgramSettings::Save("Ferranquist", "User", "InstallPath", cards.string());
    ProgramSettings::Save("ferranquist", "FerranquistTip", "ShowStartUp", "0");
    OpenMain main;
    Click(main, "btFerranquist");
    std::vector<std::string> recorded = Recorded(cards / "ferranquist", true);
    ASSERT_EQ(recorded.size(), 3u);
    {
        int ended = 0;
        // In this process the end of the card program must not end the test, so it is replaced by
        // a counter. The counter is a local variable, and the replacement is therefore removed
        // again before the block ends.
        Mainbas::SetProgramEnding([&ended] { ++ended; });
        // The arguments are the ones the stub recorded, without its folder. This way the test
        // covers what the main program really passes and not a copy of it written here.
        auto* list = qobject_cast<SelectWordForm*>(Mainbas::Main({recorded[1], recorded[2]}));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(Mainbas::CommandLineMode);
        const std::vector<CardWords::WordRow> rows = list->Rows();
        ASSERT_EQ(rows.size(), 10u);
        EXPECT_EQ(rows.front().word, "word00000");
        EXPECT_TRUE(std::all_of(rows.begin(), rows.end(), [](const CardWords::WordRow& row) { return row.marked; }));
        EXPECT_EQ(Mainbas::MarkedCount, 10);
        EXPECT_EQ(SelectFileForm::Current(), nullptr) << "the chooser never loads";
        list->btExit_click();
        EXPECT_EQ(ended, 1);
        Mainbas::SetProgramEnding({});
        // What the card program set for itself goes back to the main program's.
        comInterface::SetCaptionTexts(comInterface::kKalvoNormalCaption, comInterface::kKalvoDialogCaption);
        window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kKalvoSkinRoot));
        // The learner's folder is made current again before the second half, which clicks the main
        // window once more.
        fs::current_path(installation.learner);
    }

    // The installed program, from the folder its installation names.
    const char* program = std::getenv("KALVO_FERRANQUIST");
    // The path of the real card program comes from the environment. Without it the test fails here
    // and does not skip its second half.
    ASSERT_NE(program, nullptr);
    fs::remove(cards / "ferranquist");
    // The link takes the place of the stub under the same name, so the stored install path stays
    // valid and the road is the same as before.
    fs::create_symlink(program, cards / "ferranquist");
    const auto held = [] { return platform::presence::window_exists("KalvoFerranquist"); };
    // The presence check sees windows of other processes. A card program already running would
    // satisfy the wait below without the road having started anything.
    ASSERT_FALSE(held());
    platform::NoticeRecorder notices;
    Click(main, "btFerranquist");
    EXPECT_TRUE(notices.notices.empty());
    // The start may take up to 6000 times 5 ms, about 30 seconds. The loop ends as soon as the
    // window is there.
    for (int i = 0; i < 6000 && !held(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(held()) << "the card program runs";
    // The close message is sent again in every round, for at most 600 times 50 ms, so one message
    // that goes unheeded does not decide the result.
    for (int i = 0; i < 600 && held(); ++i) {
        platform::presence::send_message("KalvoFerranquist", platform::presence::Message::Close);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_FALSE(held()) << "closing its list ended it";
    fs::remove_all(cards);
}

TEST(MainForm, AChangeOfLearnerRenewsTheWindowAndACancelKeepsThePreviousLearner) {
    Application();
    Installation installation = MakeLearnerInstallation("change-learner");
    SetDefaultBook("1b0");
    fs::create_directories(installation.root / "amy.KVR");
    OpenMain main;
    struct Case {
        const char* what;
        const char* typed;  // "" cancels the login
        const char* folder;
        Messages panel;
    };
    // The cases hold only a string_view of the panel text, so this string has to live as long as
    // they do. A temporary written into the table would leave the view dangling.
    const std::string tom_panel = Gbk("学习内容：四级词汇,  共10词");
    // The cancel comes first, while tom is still logged in. After the second case amy is the
    // learner, and the checks behind the loop rely on that.
    const Case cases[] = {
        {"cancel", "", "tom.KVR", tom_panel},
        {"amy, who never chose a book", "amy", "amy.KVR", MainFormMessages::kNoBookChosen},
    };
    for (const Case& c : cases) {
        // A notebook was being studied before.
        KalvoGlobals::CurBook = "note3";
        KalvoGlobals::CurWordCount = 2;
        main->NotebookSelected();
        // The answer must be arranged before ChangeLearner() is called, because that call does not
        // return while the login window is open.
        WhenModal([&](QWidget* login) {
            ASSERT_NE(qobject_cast<RegisterForm*>(login), nullptr);
            if (!*c.typed) {
                Click(login, "btCancel");
                return;
            }
            qobject_cast<RegisterForm*>(login)->NameList()->setEditText(c.typed);
            Click(login, "btOk");
        });
        main->ChangeLearner();
        EXPECT_EQ(KalvoGlobals::UserFolder, c.folder) << c.what;
        EXPECT_EQ(fs::current_path().filename(), c.folder) << c.what;
        EXPECT_EQ(main->CurrentBookText(), c.panel) << c.what;
        EXPECT_EQ(KalvoGlobals::LoginAtStart, 0);
        EXPECT_TRUE(Shown(main, "btRearrangeBook")) << c.what;
        EXPECT_FALSE(Shown(main, "btConvertToBook")) << c.what;
        EXPECT_TRUE(main->isVisible());
    }
    // After the cancel tom's book was current again, no longer the notebook.
    EXPECT_EQ(main->UserLabel()->text(), QString::fromUtf8("用户：amy"));
    EXPECT_FALSE(Enabled(main, "btReviewBook"));
    EXPECT_EQ(KalvoGlobals::CurBook, "");

    // The same road from the user-management chooser, whose first option is the change.
    WhenModal([](QWidget* chooser) {
        ASSERT_NE(qobject_cast<ManageUserForm*>(chooser), nullptr);
        // The login opens from inside the chooser's btOk, so its answer is arranged before that
        // click. No option is selected in the chooser, which shows that the change of learner is
        // the preset one.
        WhenModal([](QWidget* login) {
            ASSERT_NE(qobject_cast<RegisterForm*>(login), nullptr);
            qobject_cast<RegisterForm*>(login)->NameList()->setEditText("tom");
            Click(login, "btOk");
        });
        Click(chooser, "btOk");
    });
    main->OpenManageUser();
    EXPECT_EQ(main->ManageUserMode(), "ChangeUser");
    EXPECT_EQ(KalvoGlobals::UserFolder, "tom.KVR");
    EXPECT_EQ(main->CurrentBookText(), tom_panel);
    EXPECT_EQ(main->UserLabel()->text(), QString::fromUtf8("用户：tom"));
    EXPECT_TRUE(Enabled(main, "btReviewBook"));
}

TEST(MainForm, TheLinksOpenTheAddressesOfTheInstallationAndTheHelpFile) {
    Application();
    Installation installation = MakeLearnerInstallation("links");
    // The addresses are stored before the window opens, since the label shows the home page as
    // soon as the window is there.
    ProgramSettings::Save("kalvo7", "Links", "HomePage", "https://tarvin.example.net/");
    ProgramSettings::Save("kalvo7", "Links", "SupportMail", "help@tarvin.example.net");
    std::vector<std::string> opened;
    // The openers are replaced by a recorder, so no browser, help viewer or mail program starts.
    // They write to a local list, so the desktop's own are put back as soon as the clicks are
    // done.
    window_kit::SetLinkOpeners({[&](const std::string& url) { opened.push_back("web " + url); },
                                [&](const std::string& help) { opened.push_back("help " + help); },
                                [&](const std::string& mail) { opened.push_back("mail " + mail); }});
    OpenMain main;
    auto* site = qobject_cast<QLabel*>(window_kit::controlByIndex(main, "lbLink", 0));
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(site->text(), "https://tarvin.example.net/");
    // Link 0 is the home page, 6 the help file, 7 the page of questions inside the help file and 8
    // the support mail. The clicks go in this order, and so do the recorded entries.
    for (int index : {0, 6, 7, 8}) {
        QWidget* link = window_kit::controlByIndex(main, "lbLink", index);
        ASSERT_NE(link, nullptr) << index;
        QTest::mouseClick(link, Qt::LeftButton, {}, {5, 5});
    }
    window_kit::SetLinkOpeners(window_kit::DesktopLinkOpeners());
    EXPECT_EQ(opened, (std::vector<std::string>{"web https://tarvin.example.net/", "help ..\\kalvo7.chm",
                                                "help ..\\kalvo7.chm::htmlsrc/KALVOFAQ.htm",
                                                "mail help@tarvin.example.net"}));
    // The settings store outlives the test, so the addresses used here are replaced and do not
    // reach later tests.
    ProgramSettings::Save("kalvo7", "Links", "HomePage", "https://www.example.org/");
    ProgramSettings::Save("kalvo7", "Links", "SupportMail", "support@example.org");

    // The sound copy is the modal copy window.
    WhenModal([](QWidget* modal) {
        EXPECT_NE(qobject_cast<CopySoundForm*>(modal), nullptr);
        window_kit::dispatchClick(modal, "btContinue");
    });
    Click(main, "btCopySound");
    EXPECT_TRUE(main->isVisible());
}

TEST(MainForm, TheRecordUpgradeStartsWithoutArgumentsOrSaysItIsMissing) {
    Application();
    Installation installation = MakeLearnerInstallation("upgrade");
    OpenMain main;
    main->StartRecordUpgrade();
    // The record has the folder as its only entry, which proves that no argument was passed. The
    // road does not wait for this program, so the test does.
    EXPECT_EQ(Recorded(installation.root / "hollmarsh", true), std::vector<std::string>{installation.real_learner()});
    fs::remove(installation.root / "hollmarsh");
    platform::NoticeRecorder notices;
    main->StartRecordUpgrade();
    EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{ProgramMissingText("hollmarsh")});
    // Through the user-management chooser: "Upgrade" starts it, a cancel nothing.
    WriteStubProgram(installation.root / "hollmarsh");
    // The record of the first start would end the later wait at once and pass for a new one, so it
    // is deleted together with putting the stub back.
    fs::remove(installation.root / "hollmarsh.args");
    // "Upgrade" is selected both times and only the button that leaves the chooser differs. After
    // a cancel the mode has to be empty, whatever option was selected.
    for (const char* leave : {"btCancel", "btOk"}) {
        WhenModal([leave](QWidget* chooser) {
            ASSERT_NE(qobject_cast<ManageUserForm*>(chooser), nullptr);
            qobject_cast<ManageUserForm*>(chooser)->Options().SelectButton("Upgrade");
            Click(chooser, leave);
        });
        main->OpenManageUser();
        EXPECT_EQ(main->ManageUserMode(), std::string(leave) == "btOk" ? "Upgrade" : "") << leave;
    }
    EXPECT_EQ(Recorded(installation.root / "hollmarsh", true), std::vector<std::string>{installation.real_learner()});
}

TEST(MainForm, TheBackgroundSwitchIsStoredAndComesBackAtTheNextLoad) {
    Application();
    Installation installation = MakeLearnerInstallation("background");
    {
        OpenMain main;
        // The background window exists from the load on and is merely hidden, so the switch shows
        // and hides it and does not create it.
        ASSERT_NE(KalvoGlobals::BackgroundWindow(), nullptr);
        EXPECT_FALSE(KalvoGlobals::BackgroundWindow()->isVisible());
        Click(main, "btWinMax");
        EXPECT_EQ(KalvoGlobals::ShowBackground, -1);
        EXPECT_TRUE(KalvoGlobals::BackgroundWindow()->isVisible());
        // A disabled window takes no mouse or keyboard input, so the background can cover the
        // screen without reacting itself.
        EXPECT_FALSE(KalvoGlobals::BackgroundWindow()->isEnabled());
        EXPECT_TRUE(Shown(main, "btWinNormal"));
        EXPECT_FALSE(Shown(main, "btWinMax"));
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("ShowBackGround", ""), "-1");
        Click(main, "btWinNormal");
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("ShowBackGround", ""), "0");
        EXPECT_FALSE(KalvoGlobals::BackgroundWindow()->isVisible());
        // The first window is left with the background on, so that the next load finds "-1" stored
        // and has something to restore.
        Click(main, "btWinMax");
    }
    OpenMain again;
    EXPECT_EQ(KalvoGlobals::ShowBackground, -1);
    EXPECT_TRUE(KalvoGlobals::BackgroundWindow()->isVisible());
    EXPECT_TRUE(Shown(again, "btWinNormal"));
    // Minimising the main window has to take the background along, or it would stay on the screen
    // alone.
    Click(again, "btWinMin");
    EXPECT_FALSE(KalvoGlobals::BackgroundWindow()->isVisible());
}

TEST(MainForm, TheExitClearsFlagsRepairsEveryNotebookAndDeletesOnlyTheInstallationsTemporaryFiles) {
    Application();
    Installation installation = MakeLearnerInstallation("exit");
    const fs::path& root = installation.root;
    // These names cover what counts as temporary: the beginning "tmp" in either case, with or
    // without an ending, directly in the installation folder or in its tmpfile folder.
    for (const char* name : {"tmpfile/tmpThinkMeanTest.txt", "tmpfile/tmpferranquist.txt", "tmpfile/TMPdetail.htm",
                             "tmpabc.txt", "tmpnodot"})
        WriteFile(root / name, "x");
    WriteFile(root / "tmpfile/savesample.jpg", "picture");
    WriteFile(root / "tmpfolder.d/inside.txt", "kept");  // a folder is no temporary file
    WriteFile(root / "tom.KVR/tmpnote.txt", "kept");     // nor is anything in a learner's folder
    fs::path outside = root.parent_path() / "outside-exit";
    WriteFile(outside / "tmpouter.txt", "kept");
    // The link itself has a temporary name and has to go, but the file it points to lies outside
    // the installation and must stay. The snapshot taken next is compared after the exit.
    fs::create_symlink(outside / "tmpouter.txt", root / "tmplink.txt");
    std::set<std::string> outside_before = Snapshot(outside);
    cmKalvoCommon::SaveUserSetting("note3inuse", "yes");
    // Notebook 15 with a damaged tag file: the tags are one short.
    ASSERT_EQ(caddock::vcFullAppendNotebook("note15", "apple", Gbk("苹果"), ""), 0);
    ASSERT_EQ(caddock::vcFullAppendNotebook("note15", "pear", Gbk("梨"), ""), 0);
    // The tag file has a head of 400 bytes and 4 bytes for each word, 408 for two words. Cutting
    // off 4 leaves 404, one tag for two words, and the exit has to bring it back to 408.
    fs::resize_file(installation.learner / "note15.tag", fs::file_size(installation.learner / "note15.tag") - 4);

    // The window is created directly, because the exit is expected to delete it. The QPointer then
    // turns null, which is checked below.
    QPointer<MainForm> main = new MainForm();
    main->show();
    platform::NoticeRecorder notices;
    // The notes could not be used in this run: the unload says so in the skinned box.
    usernote::NotesUnavailable = -1;
    QString said;
    // The box is modal and opens during the click on btWinClose, so its text is read and its
    // answer given from here. The text is kept in a variable and compared after the box has
    // closed.
    WhenModal([&](QWidget* box) {
        if (auto* text = qobject_cast<QLabel*>(window_kit::controlByIndex(box, "lbMsg", 0))) said = text->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    Click(main, "btWinClose");  // notebook 20 is empty: no question about it
    usernote::NotesUnavailable = 0;
    EXPECT_EQ(said.toStdString(), platform::gbk_to_utf8(MainFormMessages::kNotesUnavailable));
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The message about the notes belongs in the skinned box alone, so nothing may have reached
    // the notice recorder.
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(main, nullptr);
    EXPECT_EQ(MainForm::Current(), nullptr);
    EXPECT_EQ(KalvoGlobals::BackgroundWindow(), nullptr);

    for (const char* name : {"tmpfile/tmpThinkMeanTest.txt", "tmpfile/tmpferranquist.txt", "tmpfile/TMPdetail.htm",
                             "tmpabc.txt", "tmpnodot", "tmplink.txt"})
        EXPECT_FALSE(fs::exists(fs::symlink_status(root / name))) << name;
    EXPECT_TRUE(fs::exists(root / "tmpfile/savesample.jpg"));
    EXPECT_TRUE(fs::exists(root / "tmpfolder.d/inside.txt"));
    EXPECT_TRUE(fs::exists(root / "tom.KVR/tmpnote.txt"));
    EXPECT_TRUE(fs::exists(root / "zumbrevalt"));
    EXPECT_EQ(Snapshot(outside), outside_before);
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("note3inuse", ""), "no");
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note15"), 2);  // every word kept
    EXPECT_EQ(fs::file_size(installation.learner / "note15.tag"), 400u + 2 * 4) << "a blank tag for the word without one";
    fs::remove_all(outside);
}

TEST(MainForm, AtTheCloseTheMistakesAreOfferedForALastReview) {
    Application();
    struct Case {
        const char* what;
        bool answer_ok;
        bool review_ready;
    };
    const Case cases[] = {
        {"cancel", false, true},
        {"ok, the review window cannot prepare itself", true, false},
        {"ok, reviewed", true, true},
    };
    for (const Case& c : cases) {
        // Every case closes the program and empties the notebook, so each one starts with a fresh
        // installation and a single word in note20.
        Installation installation = MakeLearnerInstallation("mistakes");
        ASSERT_EQ(caddock::vcFullAppendNotebook("note20", "apple", Gbk("苹果"), ""), 0);
        QPointer<QWidget> review;
        // The checks sit inside the loader because the mistakes notebook has to be current before
        // the review window prepares itself, not just once it is shown.
        Neighbours().load_review_window = [&] {
            EXPECT_EQ(KalvoGlobals::CurBook, "note20") << c.what;
            EXPECT_EQ(KalvoGlobals::IsNotebook, -1) << c.what;
            review = StubWindow(c.review_ready, "ReviewForm");
            return review.data();
        };
        QPointer<MainForm> main = new MainForm();
        main->show();
        WhenModal([&](QWidget* box) {
            EXPECT_NE(box->findChild<QLabel*>(), nullptr);
            if (c.answer_ok) QTest::keyClick(box, Qt::Key_Return);
            else QTest::mouseClick(Button(box, "btCancel"), Qt::LeftButton);
        });
        Click(main, "btWinClose");
        QApplication::processEvents();
        if (c.answer_ok && c.review_ready) {
            // The review window stands in place of the main window; closing it ends the program.
            ASSERT_NE(review, nullptr);
            EXPECT_TRUE(review->isVisible());
            ASSERT_NE(main, nullptr);
            EXPECT_FALSE(main->isVisible());
            EXPECT_EQ(KalvoGlobals::ReviewingMistakes, -1);
            // The word is still there while the review is open. Notebook 20 is emptied only on the
            // final way out, and then in all three cases, as the check after the block shows.
            EXPECT_EQ(caddock::vcGetNotebookWordNum("note20"), 1);
            review->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(main, nullptr) << c.what;
        EXPECT_EQ(review, nullptr) << c.what;
        EXPECT_EQ(caddock::vcGetNotebookWordNum("note20"), 0) << c.what;
        // The flag is cleared by the test, so the next case does not begin as a review of
        // mistakes.
        KalvoGlobals::ReviewingMistakes = 0;
    }
}

TEST(ReviewRoads, AReviewNeedsALearnedBookAStyleAndAChoice) {
    Application();
    Installation installation = MakeLearnerInstallation("review");
    SetDefaultBook("1b0");
    OpenMain main;
    {
        platform::NoticeRecorder notices;
        // The learner's folder has no records for the book yet, so the road stops with this
        // message before it asks for a style.
        Click(main, "btReviewBook");
        EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{std::string(MainFormMessages::kBookNotLearned)});
    }
    fixtures::LearnerBook records;
    // The records have to fit the book: one tag for each of its ten words, and two learned pages.
    records.tags.assign(10, 0);
    records.pages = {fixtures::learned_page(40000), fixtures::learned_page(40001)};
    ASSERT_TRUE(fixtures::write_learner_book(installation.learner.string(), "1b0", records));
    {
        // Learned, but the style window and the selector are not there yet.
        platform::NoticeRecorder notices;
        Click(main, "btReviewBook");
        EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{std::string(MainFormMessages::kNotAvailableYet)});
    }
    int style = 2;
    std::vector<std::int32_t> chosen;
    std::vector<std::string> selector_calls;
    bool review_ready = true;
    QPointer<QWidget> review;
    // This stub and the ones below read the local variables by reference, so each later step only
    // changes style, chosen or review_ready and clicks again.
    Neighbours().show_review_style = [&] { KalvoGlobals::ChosenReviewStyle = style; };
    Neighbours().run_selector = [&](int learned_only, const std::string& mode, const std::string& file,
                                    const std::string& host) {
        selector_calls.push_back(std::to_string(learned_only) + " " + mode + " " + file + " " + host);
        // The file name comes without a folder, so the selection lands in the current folder, the
        // learner's. The road reads it from there and then deletes it.
        brambix::vcWriteIntArrayToFile(file, chosen, static_cast<int>(chosen.size()));
    };
    Neighbours().load_review_window = [&] {
        review = StubWindow(review_ready, "ReviewForm");
        return review.data();
    };
    // Automatic review choosing pages 0 and 1: the review window in place of the main window.
    chosen = {0, 1};
    Click(main, "btReviewBook");
    // The mode joins the kind of book and the style: style 2 gives "NormalAuto" and style 1,
    // further below, "NormalManual". The leading -1 asks for learned pages only.
    EXPECT_EQ(selector_calls, std::vector<std::string>{"-1 NormalAuto 1b0.sel kalvo"});
    EXPECT_EQ(KalvoGlobals::ChosenPages, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(KalvoGlobals::ChosenPageCount, 2);
    EXPECT_EQ(KalvoGlobals::IsFirstLearning, 0);
    EXPECT_FALSE(fs::exists(installation.learner / "1b0.sel"));
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->isVisible());
    EXPECT_EQ(review->windowTitle(), QString::fromUtf8("Kalvo7.0- 单词复习 - [四级词汇]"));
    EXPECT_FALSE(main->isVisible());
    review->close();  // the main window comes back when it goes
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->isVisible());

    // Manual review that chose nothing: nothing opens, no selection file stays.
    style = 1;
    chosen.clear();
    selector_calls.clear();
    Click(main, "btReviewBook");
    EXPECT_EQ(selector_calls, std::vector<std::string>{"-1 NormalManual 1b0.sel kalvo"});
    EXPECT_EQ(KalvoGlobals::ChosenReviewStyle, -1);
    // With an empty selection the review window is not even loaded. The pointer is still null from
    // the close of the previous review.
    EXPECT_EQ(review, nullptr);
    EXPECT_FALSE(fs::exists(installation.learner / "1b0.sel"));

    // A review window that cannot prepare itself is unloaded; the main window stays.
    style = 0;
    chosen = {1};
    review_ready = false;
    Click(main, "btReviewBook");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(review, nullptr);
    EXPECT_TRUE(main->isVisible());

    // Cancelling the style asks no selector.
    style = -1;
    selector_calls.clear();
    Click(main, "btReviewBook");
    EXPECT_TRUE(selector_calls.empty());
}

TEST(ReviewRoads, TheReviewButtonAsksTheStyleAndTheSelectorRecordsTheChosenPages) {
    Application();
    Installation installation = MakeLearnerInstallation("review-selector");
    SetDefaultBook("1b0");
    cmKalvoCommon::SaveUserSetting("ReviewStyle", "Auto");
    OpenMain main;
    const caddock::DaySerial today = platform::today_serial();
    fixtures::LearnerBook records;
    records.tags.assign(10, 0);
    // Page 0 was learned today and never reviewed. Page 1 was learned two days ago and already has
    // two reviews, on that day and the day after. Only page 0 is due, so the automatic choice has
    // to be {0}.
    records.pages = {fixtures::learned_page(today), fixtures::learned_page(today - 2, {today - 2, today - 1})};
    ASSERT_TRUE(fixtures::write_learner_book(installation.learner.string(), "1b0", records));
    Neighbours() = ProgramNeighbours();  // the real style window and selector, no review window yet
    WhenModal([](QWidget* style) {
        EXPECT_EQ(style->objectName(), "ReviewStyleForm");
        QMetaObject::invokeMethod(style, "btOk_click");
    });
    platform::NoticeRecorder notices;
    Click(main, "btReviewBook");
    // The automatic choice took the page due today and recorded its review; the
    // road read the selection file, deleted it and opened the review window.
    EXPECT_EQ(KalvoGlobals::ChosenPages, (std::vector<std::int32_t>{0}));
    EXPECT_FALSE(fs::exists(installation.learner / "1b0.sel"));
    std::vector<caddock::PageTag> pages;
    // The two calls belong together and in this order: the first opens the page file of the book,
    // and the second, which names no book, reads the tags from it and closes it.
    caddock::vcGetBookPageNumAndOpenPageFile("1b0");
    caddock::vcReadPageTagThenCloseIt(pages);
    ASSERT_GE(pages.size(), 2u);
    EXPECT_EQ(pages[0].reviews_done, 1);
    EXPECT_EQ(pages[0].review_days[0], today);
    // The count of page 1 is still the two reviews written above, so the selector recorded a
    // review only on the page it chose.
    EXPECT_EQ(pages[1].reviews_done, 2);
    EXPECT_TRUE(notices.notices.empty());
    QWidget* review = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "ReviewForm" && window->isVisible()) review = window;
    ASSERT_NE(review, nullptr);
    EXPECT_FALSE(main->isVisible());
    review->close();  // asked whether to save (the recorder answers OK, not Yes)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->isVisible());
    // Learning by groups: a study plan left without a group still reads the book's pages per group.
    notices.notices.clear();
    // The value differs from the 5 that is put back below, so PagesPerGroup can only become 3 by
    // being read from this setting.
    cmKalvoCommon::SaveUserSetting("1b0GroupPageNum", "3");
    WhenModal([](QWidget* plan) {
        EXPECT_EQ(plan->objectName(), "planForm");
        QMetaObject::invokeMethod(plan, "btExit_click");
    });
    Click(main, "btPlanNew");
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(KalvoGlobals::PagesPerGroup, 3);
    cmKalvoCommon::SaveUserSetting("1b0GroupPageNum", "5");
    Neighbours() = NeighbourWindows{};
}

TEST(ReviewRoads, AUnitBookIsLearnedWholeAndReviewedByItsUnitRecords) {
    Application();
    Installation installation = MakeLearnerInstallation("units");
    SetDefaultBook("1b1");
    OpenMain main;
    std::vector<std::string> selector_modes;
    Neighbours().show_review_style = [] { KalvoGlobals::ChosenReviewStyle = 2; };
    // The stub chooses unit 1 whatever it is asked, so the units found in the globals show whether
    // the road took them from the selection file or chose them itself.
    Neighbours().run_selector = [&](int, const std::string& mode, const std::string& file, const std::string&) {
        selector_modes.push_back(mode);
        std::vector<std::int32_t> units{1};
        brambix::vcWriteIntArrayToFile(file, units, 1);
    };
    QPointer<QWidget> review;
    Neighbours().load_review_window = [&] {
        review = StubWindow(true, "ReviewForm");
        return review.data();
    };
    {
        // The unit file was never copied into the learner folder: not learned.
        platform::NoticeRecorder notices;
        Click(main, "btReviewBook");
        EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{std::string(MainFormMessages::kBookNotLearned)});
        EXPECT_TRUE(selector_modes.empty());
    }
    // First learning: the unit file copied, every unit chosen.
    Click(main, "btNewWords");
    // The copied unit file in the learner's folder marks the book as begun. Before the copy the
    // review button answered that the book was not learned.
    EXPECT_TRUE(fs::exists(installation.learner / "1b1.dir"));
    EXPECT_EQ(KalvoGlobals::UnitMode, 201);
    EXPECT_EQ(KalvoGlobals::IsFirstLearning, 0);
    EXPECT_EQ(KalvoGlobals::ChosenUnits, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(KalvoGlobals::ChosenUnitCount, 2);
    ASSERT_NE(review, nullptr);
    review->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With a learned unit the review asks the selector for units.
    fixtures::LearnerBook records;
    records.tags.assign(14, 0);
    records.units = {fixtures::make_unit("Unit 1", 0, 7), fixtures::make_unit("Unit 2", 7, 7)};
    // Only the first unit gets a learned head. The selector stub still answers with unit 1, so
    // ChosenUnits holds {1} and UnitMode changes from 201, the whole book, to 200.
    records.units[0].head = fixtures::learned_page(40000);
    ASSERT_TRUE(fixtures::write_learner_book(installation.learner.string(), "1b1", records));
    Click(main, "btReviewBook");
    EXPECT_EQ(selector_modes, std::vector<std::string>{"UnitAuto"});
    EXPECT_EQ(KalvoGlobals::UnitMode, 200);
    EXPECT_EQ(KalvoGlobals::UnitCount, 2);
    EXPECT_EQ(KalvoGlobals::ChosenUnits, std::vector<std::int32_t>{1});
    ASSERT_NE(review, nullptr);
    review->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ReviewRoads, GroupLearningTakesTheGroupFromThePlanAndStampsItBeforeShowing) {
    Application();
    Installation installation = MakeLearnerInstallation("group");
    SetDefaultBook("1b0");
    cmKalvoCommon::SaveUserSetting("ShowGrade", "1");
    OpenMain main;
    {
        platform::NoticeRecorder notices;
        Click(main, "btPlanNew");
        EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{std::string(MainFormMessages::kNotAvailableYet)});
    }
    std::vector<std::int32_t> group;
    Neighbours().run_selector = [&](int learned_only, const std::string& mode, const std::string& file,
                                    const std::string& host) {
        // The group road passes 0 here where a review passes -1, because the groups of a plan
        // include pages that were never learned.
        EXPECT_EQ(learned_only, 0);
        EXPECT_EQ(mode, "Group");
        EXPECT_EQ(host, "kalvo");
        brambix::vcWriteIntArrayToFile(file, group, static_cast<int>(group.size()));
    };
    QPointer<QWidget> review;
    Neighbours().load_review_window = [&] {
        review = StubWindow(true, "ReviewForm");
        return review.data();
    };
    bool stamped_before_shown = false;
    // The stamping has to happen on the loaded window while it is still hidden. The flag becomes
    // true only if both hold at the moment of the call.
    Neighbours().learn_whole_group = [&](QWidget* window) {
        stamped_before_shown = window == review && !window->isVisible();
    };
    // The plan left without a group: nothing opens.
    Click(main, "btPlanNew");
    EXPECT_EQ(review, nullptr);
    // An empty selection leaves the first page at -1, the mark for no group, so the review window
    // is not loaded.
    EXPECT_EQ(KalvoGlobals::GroupFirstPage, -1);

    // The two numbers are the first and the last page of a range, not a list of pages: {3, 5}
    // stands for pages 3, 4 and 5.
    group = {3, 5};
    Click(main, "btPlanNew");
    EXPECT_EQ(KalvoGlobals::GroupFirstPage, 3);
    EXPECT_EQ(KalvoGlobals::GroupLastPage, 5);
    EXPECT_EQ(KalvoGlobals::IsFirstLearning, -1);
    EXPECT_EQ(KalvoGlobals::ShowGradeFlag, 1);
    EXPECT_TRUE(stamped_before_shown);
    EXPECT_FALSE(fs::exists(installation.learner / "1b0.sel"));
    ASSERT_NE(review, nullptr);
    EXPECT_TRUE(review->isVisible());
    review->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main->isVisible());
}

// The review window on screen, or nullptr.
ReviewForm* ShownReview() {
    // The real review window is created by the road, which gives no pointer back, so it is found
    // by its type. Callers must check for nullptr before they use it.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* review = qobject_cast<ReviewForm*>(window); review && review->isVisible()) return review;
    return nullptr;
}

void CloseReview(ReviewForm* review) {
    review->close();  // asked whether to save (the recorder answers OK, not Yes)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ReviewRoads, TheStudyPlanOpensTheReviewWindowOnTheChosenGroup) {
    Application();
    Installation installation = MakeLearnerInstallation("study-plan");
    SetDefaultBook("1b0");
    cmKalvoCommon::SaveUserSetting("1b0GroupPageNum", "1");  // 1b0 has two pages: two groups
    cmKalvoCommon::SaveUserSetting("1b0PlanCurGroup", "0");
    OpenMain main;
    Neighbours() = ProgramNeighbours();
    platform::NoticeRecorder notices;
    WhenModal([](QWidget* window) {
        auto* plan = qobject_cast<SelectorMain::planForm*>(window);
        ASSERT_NE(plan, nullptr);
        EXPECT_EQ(plan->List()->topLevelItemCount(), 2);
        // HighlightGroup counts groups from 1, while pages and the stored group count from 0. With
        // one page in each group, group 2 is page 1 alone, so first and last page are both 1 and
        // "1" is stored.
        plan->HighlightGroup(2);
        plan->btLearnThis_click();
    });
    Click(main, "btPlanNew");
    EXPECT_EQ(KalvoGlobals::GroupFirstPage, 1);
    EXPECT_EQ(KalvoGlobals::GroupLastPage, 1);
    EXPECT_EQ(KalvoGlobals::PagesPerGroup, 1);
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("1b0PlanCurGroup", ""), "1");
    EXPECT_FALSE(fs::exists(installation.learner / "1b0.sel"));
    ReviewForm* review = ShownReview();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->Session().Kind(), review::ReviewKind::GroupLearning);
    EXPECT_FALSE(main->isVisible());
    CloseReview(review);
    EXPECT_TRUE(main->isVisible());
    // The stored group size is put back, since a later test may use the same learner and book.
    cmKalvoCommon::SaveUserSetting("1b0GroupPageNum", "5");
    Neighbours() = NeighbourWindows{};
}

TEST(ReviewRoads, UnitsReviewedOneAtATimeAreChosenInTheReviewWindow) {
    Application();
    Installation installation = MakeLearnerInstallation("units-one-by-one");
    SetDefaultBook("1b1");
    cmKalvoCommon::SaveUserSetting("ReviewStyle", "Auto");
    // The value -1 asks for the units one after another, which gives the session the kind
    // UnitsOneByOne. It is stored again as "0" at the end, together with the global flag that was
    // taken from it.
    cmKalvoCommon::SaveUserSetting("ReviewUnitSep", "-1");
    const caddock::DaySerial today = platform::today_serial();
    fixtures::LearnerBook records;
    records.tags.assign(14, 0);
    records.units = {fixtures::make_unit("Unit 1", 0, 7), fixtures::make_unit("Unit 2", 7, 7)};
    records.units[0].head = fixtures::learned_page(today);
    records.units[1].head = fixtures::learned_page(today - 3);
    ASSERT_TRUE(fixtures::write_learner_book(installation.learner.string(), "1b1", records));
    OpenMain main;
    Neighbours() = ProgramNeighbours();
    platform::NoticeRecorder notices;
    WhenModal([](QWidget* style) { QMetaObject::invokeMethod(style, "btOk_click"); });
    Click(main, "btReviewBook");
    // The automatic choice took both units and recorded a review on each.
    EXPECT_EQ(KalvoGlobals::ChosenUnits, (std::vector<std::int32_t>{0, 1}));
    EXPECT_EQ(KalvoGlobals::ReviewUnitsSeparately, -1);
    std::vector<caddock::UnitRecord> units;
    // The units are read back from the file in the learner's folder, so the check covers what was
    // written and not what the windows hold in memory.
    caddock::vcReadAllBookUnits("1b1.dir", units);
    ASSERT_EQ(units.size(), 2u);
    EXPECT_EQ(units[0].head.reviews_done, 1);
    EXPECT_EQ(units[1].head.review_days[0], today);
    ReviewForm* review = ShownReview();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->Session().Kind(), review::ReviewKind::UnitsOneByOne);
    EXPECT_EQ(review->Session().CurUnitNo(), 0);

    // The page-turning button opens the unit chooser; its OK shows the chosen unit.
    WhenModal([](QWidget* window) {
        auto* chooser = qobject_cast<ListUnitForm*>(window);
        ASSERT_NE(chooser, nullptr);
        ASSERT_EQ(chooser->List()->topLevelItemCount(), 2);
        EXPECT_TRUE(chooser->List()->topLevelItem(0)->isSelected());
        chooser->List()->setCurrentItem(chooser->List()->topLevelItem(1));
        chooser->btOk_click();
    });
    EXPECT_TRUE(review->btFunction_Click("btTurnPage"));
    EXPECT_EQ(review->Session().CurUnitNo(), 1);
    CloseReview(review);
    cmKalvoCommon::SaveUserSetting("ReviewUnitSep", "0");
    KalvoGlobals::ReviewUnitsSeparately = 0;
    Neighbours() = NeighbourWindows{};
}

TEST(ReviewRoads, AnEmptyNotebookHasNothingToReview) {
    Application();
    Installation installation = MakeLearnerInstallation("empty-notebook");
    OpenMain main;
    KalvoGlobals::CurBook = "note2";
    // A word count of 0 marks the notebook as empty. The road is called directly, so the test does
    // not depend on whether the button is enabled.
    KalvoGlobals::CurWordCount = 0;
    main->NotebookSelected();
    platform::NoticeRecorder notices;
    main->ToReviewBook();
    EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{std::string(MainFormMessages::kEmptyNotebook)});
}

// The main window of the demo installation, as a person sees it, saved in the
// build folder ("main_window.png" in the test's home).
TEST(MainForm, APictureOfTheMainWindowOnTheDemoInstallation) {
    Application();
    test_learner::PictureLearner demo;
    // A fatal failure inside a helper function ends only that function. This macro ends the test
    // as well, so that it does not go on with a half-prepared learner.
    ASSERT_NO_FATAL_FAILURE(test_learner::OpenPictureLearner(demo));
    // A skip inside the helper likewise returns only from the helper, so the test has to ask for
    // it and leave by itself.
    if (IsSkipped()) return;
    KalvoGlobals::LearnerName = "ann";
    cmKalvoCommon::SaveUserSetting("DefaultBook", "1b0");
    Neighbours() = NeighbourWindows{};

    // The window is opened by the program's own function and not by OpenMain, so the test has to
    // close it and deliver its deletion itself.
    OpenMainWindow();
    MainForm* main = MainForm::Current();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->UserLabel()->text(), QString::fromUtf8("用户：ann"));
    EXPECT_EQ(KalvoGlobals::CurBook, "1b0");
    QImage picture = main->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString((fs::path(std::getenv("HOME")) / "main_window.png").string())));
    // The skin's own pictures stand in the buttons.
    EXPECT_NE(Button(main, "btSelectBook")->pictureFile(), "");
    main->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The skin folder is a setting of the whole process, so it is cleared for whatever runs next.
    window_kit::SetSkinRoot("");
}
