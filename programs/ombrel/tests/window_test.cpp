// The dictionary program's start and main window, offscreen, on fixture
// installations made by the demo builder: the second start, the damaged mode,
// the settings' defaults and fallbacks, the learner line, the window states,
// a word's detail with its related words, and pictures of the splash and of a
// word's page under the test's home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QSplitter>
#include <QTreeWidget>
#include <QTest>

#include "common/dict/tests/dict_fixture.h"
#include "common/dictwriter/dictwriter.h"
#include "common/system/registry.h"
#include "demo/dictionaries.h"
#include "demo/engine_files.h"
#include "demo/installation.h"
#include "demo/source.h"
#include "dictionary-engine/windows/finger_windows.h"
#include "platform/notify/recorder.h"
#include "platform/audio/wav.h"
#include "platform/paths/paths.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "platform/speech/speech.h"
#include "platform/text/gbk.h"
#include "programs/common/detail.h"
#include "programs/common/detail_browser.h"
#include "programs/common/settings.h"
#include "programs/common/sounds.h"
#include "programs/ombrel/dic_form.h"
#include "programs/ombrel/dic_main.h"
#include "programs/ombrel/dic_settings.h"
#include "programs/ombrel/face_form.h"
#include "programs/ombrel/messages.h"
#include "programs/ombrel/tests/window_fixture.h"
#include "programs/ombrel/toolbar_form.h"
#include "programs/ombrel/user_dictionary.h"
#include "dictionary-engine/finger_content.h"
#include <sqlite3.h>
#include "window-kit/control_identity.h"
#include "window-kit/link_openers.h"
#include "window-kit/picture_control.h"

namespace {

namespace fs = std::filesystem;

using ombrel_test::Application;
using ombrel_test::BaseInstallation;
using ombrel_test::Home;
using ombrel_test::Screen;

std::string Utf8(const QString& text) { return text.toStdString(); }

class DictionaryWindow : public ombrel_test::MainWindowTest {
protected:
    // The function buttons share one object name and differ in their tag, so the tag picks the
    // button. An unknown tag gives null, and the tests use the result directly, so the tag must
    // exist in the window.
    QWidget* Button(const char* tag) {
        for (QWidget* b : window_kit::controlsNamed(form_.get(), QStringLiteral("btFunction")))
            if (window_kit::controlTag(b) == QLatin1String(tag)) return b;
        return nullptr;
    }
    // Sends one key event a character, so the window reacts to each prefix just as when a person
    // types. Chinese text does not come from single keys; those tests set the box, call
    // WordBoxChanged with the GBK text and then EnterPressed.
    void TypeAndEnter(const QString& text) {
        QLineEdit* box = Find<QLineEdit>("teWord");
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
};

TEST_F(DictionaryWindow, ASecondStartIsRefusedAndTheRunningOneKeepsItsTitle) {
    Install("second");
    std::error_code error;
    // This registration stands for the program already running. It has to live to the end of the
    // test, since both the call below and the separate process look for its title.
    auto running = platform::presence::Registration::create(DicMessages::kInstanceTitle, error);
    ASSERT_TRUE(running);
    platform::NoticeRecorder recorder;
    const DICMAIN::StartResult start = DICMAIN::Main();
    EXPECT_FALSE(start.splash_shown);
    EXPECT_EQ(start.exit_code, 1);
    // An ASSERT, because the lines below index the list and must not run on an empty one.
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].text, DicMessages::kSecondInstance);
    EXPECT_EQ(recorder.notices[0].caption, "Ombrel");
    // The refused start must not take the title away from the instance that holds it.
    EXPECT_TRUE(platform::presence::window_exists(DicMessages::kInstanceTitle));

    // The program itself ends at once, with no window.
    if (const char* binary = std::getenv("OMBREL_BINARY")) {
        const std::string command = std::string(binary) + " 2>/dev/null";
        // std::system gives a wait status, from which WEXITSTATUS takes the exit code. The other
        // process finds the title registered here and so ends with the same code 1 as the call
        // above. Without OMBREL_BINARY this part is left out.
        EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    }
}

TEST_F(DictionaryWindow, AFreshStoreGivesTheDefaultsAndTheFullRange) {
    Install("fresh");
    platform::NoticeRecorder recorder;
    DicForm& form = Start();
    EXPECT_TRUE(recorder.notices.empty());
    EXPECT_TRUE(form.DictionariesOpen());
    EXPECT_TRUE(form.isVisible());
    // The fixture has cleared the settings section, so the 140 comes from the default delay and
    // not from a stored one.
    EXPECT_EQ(form.FingerTimerInterval(), 140);  // DelayMode 2
    EXPECT_EQ(Utf8(Find<QLabel>("lbRange")->text()), Screen(*DICMAIN::RangeCaption(9)));
    EXPECT_FALSE(Button("btShowMini")->isEnabled());  // the toolbar shows (ShowToolBar 1)
    EXPECT_FALSE(Button("btSaveNearWord")->isEnabled());
    EXPECT_EQ(DICMAIN::ChineseDictOpen, -1);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Ombrel"));
}

TEST_F(DictionaryWindow, AMissingRangeListSearchesRangeSevenAndLeavesTheStore) {
    const fs::path root = Install("range");
    // Range 3 is asked for below, but its list is gone before the program starts. The search then
    // runs with range 7.
    fs::remove(root / "dictlib" / "toefl.idx");
    Set("WildSearchRange", "3");
    Set("DelayMode", "9");  // outside 0-4: the default
    DicForm& form = Start();
    EXPECT_EQ(DicSettings::Current().WildSearchRange, 7);
    EXPECT_EQ(Utf8(Find<QLabel>("lbRange")->text()), Screen(*DICMAIN::RangeCaption(7)));
    // The fallback lives in the running settings alone. The learner's own choice stays in the
    // store, so it can apply again once the list is back.
    EXPECT_EQ(platform::settings::get("NewOmbrel", "Settings", "WildSearchRange", ""), "3");
    EXPECT_EQ(form.FingerTimerInterval(), 140);
}

TEST_F(DictionaryWindow, AMissingSpellingListOpensTheWindowForExitOnly) {
    const fs::path root = Install("damaged");
    // The file has to go before Start, since the dictionaries are opened while the window starts.
    fs::remove(root / "dictlib" / "spell.idx");
    platform::NoticeRecorder recorder;
    DicForm& form = Start();
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].text, DicMessages::kDictionaryBroken);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.Core().Enabled());
    // An interval of 0 means that the timer which drives the capture was not set going, unlike the
    // 140 of a normal start.
    EXPECT_EQ(form.FingerTimerInterval(), 0);  // no capture
    EXPECT_FALSE(form.TrayIconShown());
    EXPECT_FALSE(Find<QLineEdit>("teWord")->isEnabled());
    for (const char* tag : {"btPrev", "btSpellCheck", "btDigest", "btSaveNearWord", "btSetting"})
        EXPECT_FALSE(Button(tag)->isEnabled()) << tag;
    for (const char* tag : {"btExit", "btWinHelp", "btWinClose"}) EXPECT_TRUE(Button(tag)->isEnabled()) << tag;
    // Enter and the spelling button are called directly, past the disabled controls. They must
    // still do nothing: the count stays at the one notice from the start and the list stays empty.
    form.Core().EnterPressed();
    form.btSpellCheck_Click();
    EXPECT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(Find<QListWidget>("lsWord")->count(), 0);
}

TEST_F(DictionaryWindow, WithoutALearnerTheLineSaysSoAndTheNotebooksHaveTheirDefaultNames) {
    Install("nolearner");
    Start();
    EXPECT_EQ(Utf8(Find<QLabel>("lbMsg")->text()), Screen(DicMessages::kNoLearnerLine));
    EXPECT_EQ(DICMAIN::LearnerFolderName, "");
    QComboBox* notebooks = Find<QComboBox>("cbNoteBook");
    // The item count is asserted before the texts are read. The boxes count from 0, so item 0 is
    // notebook 1, while items 6 and 7 carry names of their own in place of a number.
    ASSERT_EQ(notebooks->count(), 20);
    EXPECT_EQ(Utf8(notebooks->itemText(0)), "第 1 笔记本");
    EXPECT_EQ(Utf8(notebooks->itemText(6)), "临时笔记本");
    EXPECT_EQ(Utf8(notebooks->itemText(7)), "错误笔记本");
}

TEST_F(DictionaryWindow, ALearnerFolderInCapitalsIsTheLearnersAndItsSectionIsRead) {
    // The stored name is "tom " with a space at the end and the folder below is in capitals. The
    // program has to trim the one and ignore letter case in the other to bring them together.
    const fs::path root = Install("learner", "tom ");
    fs::create_directories(root / "TOM.KVR");
    // The section is named exactly as the folder on disk, capitals included. The notebook name is
    // stored in GBK and appears as UTF-8 in the line checked below.
    ProgramSettings::Save("kalvo7", "TOM.KVR", "book2", platform::utf8_to_gbk("生词"));
    Set("AutoSave", "1");
    // Notebook 2 is the one whose name is stored under "book2", which is why that name appears in
    // the learner line.
    Set("DefaultDigestNoteBook", "2");
    Start();
    EXPECT_EQ(DICMAIN::LearnerFolderName, "TOM.KVR");
    EXPECT_EQ(Utf8(Find<QLabel>("lbMsg")->text()), "使用Kalvo用户 tom 的笔记本: 生词 进行单词摘录");
    // Install clears just the dictionary program's own section, so this name would outlast the
    // test if it were not emptied here.
    ProgramSettings::Save("kalvo7", "TOM.KVR", "book2", "");
}

TEST_F(DictionaryWindow, MinimisedAtStartHidesOnlyWhereATrayBringsItBack) {
    for (const bool tray : {true, false}) {
        SCOPED_TRACE(tray ? "with a tray" : "without a tray");
        Install(tray ? "hidden" : "shown");
        Set("Minimize", "1");
        Set("UseTaskBar", "0");
        // Replaces the program's question to the desktop, so both answers can be tried offscreen.
        // The fixture's TearDown takes the replacement out again.
        DICMAIN::TrayAvailable = [tray] { return tray; };
        DicForm& form = Start();
        EXPECT_EQ(form.isVisible(), !tray);
        EXPECT_EQ(form.CanHide(), tray);
        if (!tray) {
            // The window started minimised; it is restored first so that the minimise button has
            // something to do. Qt still counts a minimised window as visible, so isVisible tells
            // minimised from hidden.
            form.showNormal();
            form.btWinMin_Click();  // minimised, never hidden
            EXPECT_TRUE(form.isVisible());
        } else {
            form.RestoreWindow();  // the tray icon's left button
            EXPECT_TRUE(form.isVisible());
            form.btWinMin_Click();
            EXPECT_FALSE(form.isVisible());
            form.RestoreWindow();
            form.showMinimized();  // minimised by the desktop: hidden too
            // The window hides in answer to the change of its state, which may need a turn of the
            // event loop, so events are run for a moment before the check.
            QTest::qWait(20);
            EXPECT_FALSE(form.isVisible());
        }
        // Start builds the new window before the pointer lets go of the old one. Dropping it here
        // keeps two main windows from living at once, and the program's values are reset after the
        // window that uses them is gone.
        form_.reset();
        DICMAIN::ResetProgramValues();
    }
}

TEST_F(DictionaryWindow, AWordsDetailAndPicturesOfItAndOfTheSplash) {
    const fs::path root = Install("detail");
    // The start is done step by step here instead of through Start, because the splash has to be
    // looked at between Main and the main window. With the empty handler, ending the splash does
    // not open a main window of its own.
    faceForm::OnEnd() = [] {};
    ASSERT_TRUE(DICMAIN::Main().splash_shown);
    // Main keeps no pointer to the splash for the test, so it is found among the top-level windows
    // by its object name.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QStringLiteral("faceForm")) {
            EXPECT_EQ(window->size(), QSize(faceForm::kWidth, faceForm::kHeight));
            EXPECT_TRUE(window->grab().toImage().save(QString::fromStdString((Home() / "splash.png").string())));
            QTest::keyClick(window, Qt::Key_Space);  // a key ends it
            EXPECT_TRUE(static_cast<faceForm*>(window)->Ended());
        }
    DicSettings::ReadStartValues(DicSettings::Current());
    form_ = std::make_unique<DicForm>();
    form_->ShowAtStart();
    TypeAndEnter(QStringLiteral("word00003"));
    QCoreApplication::processEvents();
    EXPECT_EQ(Utf8(Find<QLabel>("lbWord")->text()), "word00003");
    EXPECT_FALSE(Find<QLabel>("lbPron")->text().isEmpty());
    // Nine keystrokes went before, each with its own page, yet the history holds one word: a
    // look-up is noted on Enter, not while typing.
    EXPECT_EQ(form_->Core().History(), (std::vector<std::string>{"word00003"}));
    DetailBrowser* view = Find<DetailBrowser>("webDetail");
    EXPECT_EQ(view->Anchor(), "dtMean");
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("3")));
    QListWidget* list = Find<QListWidget>("lsWord");
    ASSERT_GT(list->count(), 1);
    EXPECT_EQ(Utf8(list->currentItem()->text()), "word00003");
    // The page file is removed a little after the view has read it, so the event loop needs time
    // before the file can be missed.
    QTest::qWait(30);  // the page file goes once it was read
    EXPECT_FALSE(fs::exists(platform::resolve_path(form_->DetailFile())));
    // The pictures are for a person to look at. The test itself checks no more than that they
    // could be written.
    EXPECT_TRUE(form_->grab().toImage().save(QString::fromStdString((Home() / "word_detail.png").string())));

    // An expression: its meaning and example tabs only, and no related words.
    TypeAndEnter(QStringLiteral("word00001 off"));
    EXPECT_TRUE(form_->Core().ShownIsExpression());
    EXPECT_EQ(Find<QListWidget>("lsTongyi")->count(), 0);

    // A pattern, a misspelt word, a Chinese word.
    TypeAndEnter(QStringLiteral("word0001?"));
    // The question mark stands for one character, so the pattern finds word00010 to word00019,
    // which is ten entries.
    EXPECT_EQ(list->count(), 10);
    TypeAndEnter(QStringLiteral("wrod00002"));
    // Two letters are swapped, so there is no such entry and the list holds suggestions instead of
    // the word's neighbours.
    EXPECT_TRUE(form_->Core().ListShowsDirectly());
    QTest::qWait(30);
    // Typing shows a page a keystroke; none stays behind in the hand-over folder.
    for (const auto& entry : fs::directory_iterator(root / "tmpfile"))
        EXPECT_FALSE(entry.path().filename().string().starts_with("tmpdetail")) << entry.path();
    // Setting the text from code is not typing, so the core is told of the change in the next
    // line, in the GBK it works with.
    Find<QLineEdit>("teWord")->setText(QString::fromUtf8("词"));  // as an input method leaves it
    form_->Core().WordBoxChanged(platform::utf8_to_gbk("词"));
    form_->Core().EnterPressed();
    EXPECT_EQ(list->count(), 12);  // the English words of the gloss the first twelve share
    EXPECT_EQ(Utf8(Find<QLabel>("lbWord")->text()), Utf8(list->item(0)->text()));
}

// The dictionary and its lists as the demo builder writes them, over a few
// words around "recieve": the search core with the real dictionaries.
TEST_F(DictionaryWindow, AMisspeltWordListsItsPlaceAndOnEnterSuggestionsThatHavePages) {
    const fs::path root = Install("misspelt");
    demo::WordSource source;
    int rank = 100;
    // The words are in alphabetical order, and the ranks rise from 100 in the same order.
    for (const char* word : {"believe", "believed", "receipt", "receive", "received", "recess", "recipe", "relieve"}) {
        demo::DemoWord entry;
        entry.word = word;
        entry.pron = "ri'si:v";
        // The word follows the Chinese text without a space, so each page carries a text of its
        // own. The check for "收到receive" at the end can then be met just by the page of "receive".
        entry.meanings = {"v. " + platform::utf8_to_gbk("收到") + word};
        entry.rank = rank++;
        source.words.push_back(entry);
    }
    std::string error;
    demo::DictionaryCounts written;
    demo::EngineFileCounts lists;
    // Both the dictionaries and the lists made from the same words are rewritten, and before Start
    // opens them. Doing one without the other would leave lists that name words the dictionary
    // does not have.
    ASSERT_TRUE(demo::write_dictionaries(root.string(), source, written, error)) << error;
    ASSERT_TRUE(demo::write_engine_files_for_words(root.string(), source.words, lists, error)) << error;
    DicForm& form = Start();
    dicsearch::SearchCore& core = form.Core();

    // Typed: the word line shows it, the list its place among the neighbours.
    Find<QLineEdit>("teWord")->setText(QStringLiteral("recieve"));
    core.WordBoxChanged("recieve");
    EXPECT_EQ(Utf8(Find<QLabel>("lbWord")->text()), "recieve");
    EXPECT_EQ(core.List(), (std::vector<std::string>{"believe", "believed", "receipt", "receive", "received", "recess",
                                                     "recipe", "relieve"}));
    // By spelling "recieve" comes after "recess" and before "recipe", since "e" sorts before "p"
    // in the fifth place. The selection stands on the first entry that is not smaller.
    EXPECT_EQ(core.SelectedEntry(), "recipe");  // where "recieve" would stand
    EXPECT_TRUE(core.History().empty());

    // Enter: nothing enters the history; the spelling suggestions, the first one's page.
    QTest::keyClick(Find<QLineEdit>("teWord"), Qt::Key_Return);
    // A misspelt word counts neither as a look-up nor as a word to save, although the page of its
    // first suggestion is shown.
    EXPECT_TRUE(core.History().empty());
    EXPECT_TRUE(form.DigestList().empty());
    ASSERT_FALSE(core.List().empty());
    EXPECT_EQ(core.List().front(), "receive");
    // The list now shows suggestions, so its entries are words to show directly and no longer the
    // neighbours of the typed text.
    EXPECT_TRUE(core.ListShowsDirectly());
    EXPECT_EQ(Utf8(Find<QLabel>("lbWord")->text()), "receive");
    EXPECT_TRUE(Find<DetailBrowser>("webDetail")->toPlainText().contains(QStringLiteral("收到receive")));
    EXPECT_TRUE(window_kit::controlByIndex(form_.get(), QStringLiteral("ImgTgDetail"), 0)->isEnabled());
}

TEST_F(DictionaryWindow, AChinesePatternShowsNothingUntilAWordIsClicked) {
    Install("chinese-pattern");
    Start();
    // A real word is looked up first, so that there is a page, a word line and an enabled tab for
    // the pattern to clear. On a fresh window the checks below would prove little.
    TypeAndEnter(QStringLiteral("word00003"));
    DetailBrowser* view = Find<DetailBrowser>("webDetail");
    QWidget* meaning_tab = window_kit::controlByIndex(form_.get(), QStringLiteral("ImgTgDetail"), 0);
    ASSERT_TRUE(meaning_tab->isEnabled());
    ASSERT_FALSE(view->PagePath().ends_with("NULL.htm"));

    Find<QLineEdit>("teWord")->setText(QString::fromUtf8("词*"));
    form_->Core().WordBoxChanged(platform::utf8_to_gbk("词*"));
    form_->Core().EnterPressed();
    QListWidget* list = Find<QListWidget>("lsWord");
    EXPECT_GT(list->count(), 1);
    // No row may be current. A selected first row would count as a choice and bring up a page the
    // learner did not ask for.
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_TRUE(Find<QLabel>("lbWord")->text().isEmpty());
    EXPECT_TRUE(view->PagePath().ends_with("NULL.htm")) << view->PagePath();
    // The seven tabs have the indexes 0 to 6; with no word shown, none of them has anything to
    // open.
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(window_kit::controlByIndex(form_.get(), QStringLiteral("ImgTgDetail"), i)->isEnabled()) << i;
    EXPECT_TRUE(form_->grab().toImage().save(QString::fromStdString((Home() / "chinese_pattern.png").string())));

    // A click looks the word up: its English meanings, the first one's page.
    list->setCurrentRow(0);
    EXPECT_TRUE(form_->Core().ListShowsDirectly());
    EXPECT_FALSE(Find<QLabel>("lbWord")->text().isEmpty());
    EXPECT_TRUE(meaning_tab->isEnabled());
}

TEST_F(DictionaryWindow, EveryMessageBoxCarriesTheProgramsCaption) {
    const fs::path root = Install("captions");
    DicForm& form = Start();
    // The help page is there, but the desktop cannot open it: the library says so.
    fs::create_directories(root / "help" / "kalvo7" / "htmlsrc");
    // The page must exist, so that the failure comes from the opener and not from a missing help
    // file.
    std::ofstream(root / "help" / "kalvo7" / "htmlsrc" / "Ombrel.htm") << "<html></html>";
    const fs::path opener = Home() / "failing-opener";
    fs::create_directories(opener);
    std::ofstream(opener / "xdg-open") << "#!/bin/sh\nexit 3\n";
    fs::permissions(opener / "xdg-open", fs::perms::owner_all);
    // Copied into a string, because the pointer from getenv may no longer hold after setenv. The
    // old value is put back once the help button was tried.
    const std::string path = std::getenv("PATH");
    setenv("PATH", (opener.string() + ":" + path).c_str(), 1);

    platform::NoticeRecorder notices;
    DICMAIN::CaptionEveryNotice();
    Find<QLineEdit>("teWord")->setText(QString::fromUtf8("a中"));  // 无效的单词
    form.Core().WordBoxChanged(platform::utf8_to_gbk("a中"));
    form.Core().EnterPressed();
    // The box is emptied and the core told so, which leaves the buttons below without a word to
    // work on.
    Find<QLineEdit>("teWord")->clear();
    form.Core().WordBoxChanged("");
    form.btSpellCheck_Click();                 // no word for the alike words
    form.btSaveTongyi_Click();                 // no synonyms
    form.btDigest_Click();                     // no word to save
    form.btSaveNearWord_Click();               // no learner
    form.btWinHelp_Click();                    // the library's notice, captionless itself
    setenv("PATH", path.c_str(), 1);
    // Six is the invalid word and one notice for each of the five buttons. More are allowed,
    // because the point is the caption of whatever appears.
    ASSERT_GE(notices.notices.size(), 6u);
    EXPECT_EQ(notices.notices.front().text, DicMessages::kInvalidWord);
    for (const platform::Notice& notice : notices.notices)
        EXPECT_EQ(notice.caption, "Ombrel") << Screen(notice.text);

    // The user dictionary's hidden button.
    auto* user = Find<QWidget>("btUser");
    ASSERT_NE(user, nullptr);
    // The button exists with its tool tip but is not shown, so it has to be found by name and not
    // by what the window displays.
    EXPECT_FALSE(user->isVisible());
    EXPECT_EQ(user->toolTip(), QStringLiteral("管理用户词库"));
}

TEST_F(DictionaryWindow, RelatedWordsAreFollowedAndPrevGoesBackToTheirPanel) {
    const fs::path root = Install("related");
    // "abandon" brings the related words. "desert" needs an entry of its own, as the test follows
    // it from the list to its page.
    std::vector<dictwriter::WordEntry> words{dict_test::abandon_entry(), dict_test::simple_entry("desert", "dez@t", "v. desert"),
                                             dict_test::simple_entry("keep", "ki:p", "v. keep"),
                                             dict_test::simple_entry("leave", "li:v", "v. leave")};
    std::string error;
    // Writes over the index and the library of the installed copy together, before Start opens
    // them.
    ASSERT_TRUE(dictwriter::write_word_dictionary((root / "dictlib/sorvec.idx").string(),
                                                  (root / "dictlib/sorvec.lib").string(), words, error))
        << error;
    DicForm& form = Start();
    TypeAndEnter(QStringLiteral("abandon"));
    QListWidget* synonyms = Find<QListWidget>("lsTongyi");
    ASSERT_EQ(synonyms->count(), 2);
    EXPECT_EQ(Utf8(synonyms->item(0)->text()), "desert");
    EXPECT_EQ(Find<QListWidget>("lsFanyi")->count(), 1);

    // Tab index 6 opens the panel of related words over the page.
    form.ImgTgDetail_MouseDown(6);  // the related panel
    EXPECT_TRUE(Find<QWidget>("piRelated")->isVisible());
    EXPECT_TRUE(form.grab().toImage().save(QString::fromStdString((Home() / "related_words.png").string())));
    synonyms->setCurrentRow(0);
    // Selecting the row does not follow the word, so the click handler is called by hand.
    form.lsTongyi_Click();
    EXPECT_EQ(Utf8(Find<QLineEdit>("teWord")->text()), "desert");
    EXPECT_EQ(Utf8(Find<QLabel>("lbWord")->text()), "desert");
    EXPECT_FALSE(Find<QWidget>("piRelated")->isVisible());

    form.btPrev_Click();
    EXPECT_EQ(Utf8(Find<QLineEdit>("teWord")->text()), "abandon");
    // Going back restores the panel as well as the word, because the learner left "abandon" from
    // that panel.
    EXPECT_TRUE(Find<QWidget>("piRelated")->isVisible());

    // A save link hands the sentence over only where the sentence program is.
    platform::NoticeRecorder recorder;
    // The sentence program counts as installed when this value names its folder. It is removed
    // first, since a run before could have left it in the store.
    brambix::vcDeleteKeyValue(platform::settings::kCurrentUser, "Software\\Tarvinsoft\\Sentavo", "InstallPath");
    form.webDetail_Link("A_S0");
    ASSERT_EQ(recorder.notices.size(), 1u);
    EXPECT_EQ(recorder.notices[0].text, DicMessages::kNoSentenceProgram);
    const fs::path sentavo = Home() / "sentavo";
    fs::remove_all(sentavo);  // what a run before left
    fs::create_directories(sentavo);
    // The folder is stored with a slash at its end, and the digest file is then expected directly
    // inside it.
    ASSERT_EQ(brambix::vcWriteKeyValueString(platform::settings::kCurrentUser, "Software\\Tarvinsoft\\Sentavo",
                                             "InstallPath", sentavo.string() + "/"),
              0);
    form.webDetail_Link("A_S0");
    std::ifstream digest(sentavo / "DigestFile.txt", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(digest), {}};
    EXPECT_NE(text.find(dict_test::kHowAreYouZh), std::string::npos) << text;
    // The word stands in the file with blanks after it, so at least four are looked for and not
    // just the word, which could be part of other text.
    EXPECT_NE(text.find("abandon    "), std::string::npos) << text;
    // A hand-over file that cannot be written is said, not passed over.
    fs::remove(sentavo / "DigestFile.txt");
    // A folder with something in it now has the file's name. It cannot be opened for writing, nor
    // taken away by a simple remove, so the hand-over has to fail.
    fs::create_directories(sentavo / "DigestFile.txt" / "in-the-way");
    form.webDetail_Link("A_S0");
    // The count goes from one to two, so the successful hand-over in between said nothing.
    ASSERT_EQ(recorder.notices.size(), 2u);
    EXPECT_EQ(recorder.notices[1].text, DicMessages::kSentenceHandOverFailed);
    brambix::vcDeleteKeyValue(platform::settings::kCurrentUser, "Software\\Tarvinsoft\\Sentavo", "InstallPath");
}

TEST_F(DictionaryWindow, OutsideLinksGoToTheBrowserAndTheExitAsksOnlyAfterALookUp) {
    Install("links");
    DicForm& form = Start();
    std::vector<std::string> opened;
    window_kit::LinkOpeners openers;
    // The opener writes the address down instead of starting a browser. It holds a reference to
    // the local `opened`, so the desktop's openers are put back before the test ends.
    openers.http_page = [&opened](const std::string& url) { opened.push_back(url); };
    window_kit::SetLinkOpeners(openers);
    form.webDetail_Link("http://www.example.com/a");
    form.webDetail_Link("file:///etc/passwd");
    form.webDetail_Link("C:\\Windows\\notepad.exe");
    // The file address and the Windows path do not reach the page opener; the web address does,
    // unchanged.
    EXPECT_EQ(opened, (std::vector<std::string>{"http://www.example.com/a"}));
    window_kit::SetLinkOpeners(window_kit::DesktopLinkOpeners());

    // A letter typed on the result list goes to the word box.
    QListWidget* list = Find<QListWidget>("lsWord");
    TypeAndEnter(QStringLiteral("word0000"));
    list->setFocus();
    // The list has the focus, yet the digit is added to the text in the word box: "word0000"
    // becomes "word00007", which is an entry, and its page is shown at once.
    QTest::keyClick(list, Qt::Key_7, Qt::NoModifier);
    EXPECT_EQ(Utf8(Find<QLineEdit>("teWord")->text()), "word00007");
    EXPECT_EQ(Utf8(Find<QLabel>("lbWord")->text()), "word00007");
    // Neither the misspelt word entered nor the one typed after it is a look-up yet.
    EXPECT_TRUE(form.Core().History().empty());
    QTest::keyClick(Find<QLineEdit>("teWord"), Qt::Key_Return);
    EXPECT_EQ(form.Core().History(), (std::vector<std::string>{"word00007"}));

    // Answers each question with No and records it. This recorder is made late, so it counts the
    // exit question alone.
    platform::NoticeRecorder answers_no(platform::kAnswerNo);
    form.btExit_Click();
    ASSERT_EQ(answers_no.notices.size(), 1u);
    EXPECT_EQ(answers_no.notices[0].text, DicMessages::kExitQuestion);
    // The No answers the question but does not stop the exit: the window is gone all the same.
    EXPECT_FALSE(form.isVisible());
}

TEST_F(DictionaryWindow, TheSplashEndsOnceAndTheViewFollowsTheSplitter) {
    Install("splash");
    int ends = 0;
    faceForm splash;
    // The handler is shared by all splashes and refers to the local `ends`. Start replaces it with
    // an empty one before this test ends.
    faceForm::OnEnd() = [&ends] { ++ends; };
    QTest::mouseClick(&splash, Qt::LeftButton);
    QTest::keyClick(&splash, Qt::Key_A);
    // Click, key and timer can each end the splash. The first one does so and the other two must
    // pass without effect, otherwise the main window would be started again.
    splash.Timer1_Timer();
    EXPECT_EQ(ends, 1);

    DicForm& form = Start();
    auto* splitter = Find<QSplitter>("spliter");
    splitter->setSizes({220, 348});
    // Setting sizes from code is not a drag, so the handler that fits the panes to the new width
    // is called by hand.
    form.spliter_SplitterEndDrag();
    // The page view is kept 4 pixels wider than the pane behind it, while the related panel has
    // exactly the pane's width.
    EXPECT_EQ(Find<QWidget>("webDetail")->width(), Find<QWidget>("piBack")->width() + 4);
    EXPECT_EQ(Find<QWidget>("piRelated")->width(), Find<QWidget>("piBack")->width());
}

TEST_F(DictionaryWindow, TheNotebookListShowsNamesAndWordCounts) {
    const fs::path root = Install("notebooks", "ann");
    fs::create_directories(root / "ann.kvr");
    // A notebook takes 4 bytes a word, so 12 bytes are three words. The string is built by length,
    // since a literal would be cut at its first zero byte.
    std::ofstream(root / "ann.kvr" / "note0", std::ios::binary) << std::string(12, '\0');  // three words
    Start();
    // A list outside the main window will do, because the filling needs nothing but a view with
    // two columns: the name and the count.
    QTreeWidget list;
    list.setColumnCount(2);
    DICMAIN::FillNotebookListView(&list);
    ASSERT_EQ(list.topLevelItemCount(), 20);
    EXPECT_EQ(Utf8(list.topLevelItem(0)->text(0)), "1.第 1 笔记本");
    EXPECT_EQ(Utf8(list.topLevelItem(0)->text(1)), "3");
    // There is no file for the last notebook, and that counts as 0 words and not as an error.
    EXPECT_EQ(Utf8(list.topLevelItem(19)->text(1)), "0");
    EXPECT_EQ(Utf8(list.topLevelItem(6)->text(0)), "7.临时笔记本");
}

TEST_F(DictionaryWindow, TheFingerWindowIsSeenThroughOnlyWhenAsked) {
    for (const char* transparent : {"0", "1"}) {
        Install(std::string("finger") + transparent);
        Set("TransparentWnd", transparent);
        Start();
        QWidget* finger = ombrel::finger_window();
        ASSERT_NE(finger, nullptr);
        // With "1" the opacity is 210 of 255, about 0.82; with "0" it is full. The tolerance
        // allows for the rounding of the stored opacity.
        EXPECT_NEAR(finger->windowOpacity(), transparent[0] == '1' ? 210.0 / 255.0 : 1.0, 0.01) << transparent;
        form_.reset();
        DICMAIN::ResetProgramValues();
    }
}

TEST_F(DictionaryWindow, WithoutALookUpTheExitAsksNothing) {
    Install("quiet-exit");
    DicForm& form = Start();
    platform::NoticeRecorder recorder;
    form.btExit_Click();
    // Nothing was looked up, so there is nothing to ask about and the window closes at once.
    EXPECT_TRUE(recorder.notices.empty());
    EXPECT_FALSE(form.isVisible());
}

// Pictures of a word's page, its related words and a Chinese word's meanings
// on a full installation, when one is named (a person's look at real data):
// KALVO_DEMO_INSTALLATION, and KALVO_DEMO_WORD ("abandon"). The files the
// window reads are copied, so the installation itself is left as it is.
TEST_F(DictionaryWindow, PicturesFromAFullInstallation) {
    const char* source = std::getenv("KALVO_DEMO_INSTALLATION");
    // Without a named installation the test is skipped and not failed, as there is no real data to
    // draw.
    if (source == nullptr) GTEST_SKIP() << "KALVO_DEMO_INSTALLATION names no built installation";
    const char* word = std::getenv("KALVO_DEMO_WORD");
    const std::string name = word ? word : "abandon";
    const fs::path root = Home() / "installations" / "full";
    std::error_code ignored;
    fs::remove_all(root, ignored);
    fs::create_directories(root);
    // Four folders and one file. The recursive option serves for both, and a missing part throws
    // and so ends the test.
    for (const char* part : {"dictlib", "ombrelinterface", "font", "tmpfile", "NULL.htm"})
        fs::copy(fs::path(source) / part, root / part, fs::copy_options::recursive);
    // The same preparation as in Install, on this copy instead of the fixture: the home, cleared
    // settings and no tips.
    setenv("KALVO_HOME", root.c_str(), 1);
    platform::settings::remove_section("NewOmbrel", "Settings");
    platform::settings::save("ombrel", "ombrelTip", "StartupTip", "0");
    DicForm& form = Start();
    TypeAndEnter(QString::fromStdString(name));
    QCoreApplication::processEvents();
    EXPECT_TRUE(form.grab().toImage().save(QString::fromStdString((Home() / ("full_" + name + ".png")).string())));
    form.ImgTgDetail_MouseDown(6);
    EXPECT_TRUE(form.grab().toImage().save(QString::fromStdString((Home() / ("full_" + name + "_related.png")).string())));
    Find<QLineEdit>("teWord")->setText(QString::fromUtf8("放弃"));
    form.Core().WordBoxChanged(platform::utf8_to_gbk("放弃"));
    form.Core().EnterPressed();
    EXPECT_TRUE(form.grab().toImage().save(QString::fromStdString((Home() / "full_chinese.png").string())));
}

// "userdict.mdb" in the installation with the rows given as SQL values.
void MakeUserDictionary(const fs::path& root, const char* rows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((root / "userdict.mdb").c_str(), &db), SQLITE_OK);
    // The three statements run in one call, one after the other. `rows` goes in as it stands, so
    // it must be valid SQL values.
    const std::string sql = std::string("CREATE TABLE english (word TEXT, mean TEXT);"
                                        "CREATE INDEX EnglishIdx ON english (word);"
                                        "INSERT INTO english VALUES ") + rows;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST_F(DictionaryWindow, AWordInBothDictionariesShowsTheUsersMeaningWithoutPronunciation) {
    // "2" stands for a stored value that is neither on nor off. It acts like "0", so just "1"
    // turns the user dictionary on.
    for (const char* use : {"1", "0", "2"}) {
        const fs::path root = Install(std::string("userdict") + use);
        MakeUserDictionary(root, "('word00003', '我的解释')");
        Set("UseUserDict", use);
        DicForm& form = Start();
        // The file is usable in all three passes, so what differs below comes from the setting and
        // not from a failed opening.
        EXPECT_EQ(DICMAIN::UserDictUnusable, 0);
        // Looks the word up as the toolbar does and fills the shared finger content, which the
        // checks then read.
        form.Toolbar()->DispDictWnd("word00003");
        const ombrel::FingerContent& shown = ombrel::finger_content();
        if (use[0] == '1') {
            EXPECT_EQ(shown.Explanation, platform::utf8_to_gbk("我的解释"));
            // The user's entry replaces the whole content, so the pronunciation of the main
            // dictionary must not be left beside it.
            EXPECT_TRUE(shown.Pronunciation.empty());
        } else {
            EXPECT_NE(shown.Explanation, platform::utf8_to_gbk("我的解释")) << use;
            EXPECT_FALSE(shown.Pronunciation.empty()) << use;
        }
        EXPECT_TRUE(ombrel::finger_window()->isVisible()) << use;
        // Whichever dictionary gave the meaning, the word is put at the end of those that can be
        // saved.
        EXPECT_EQ(form.DigestList().back(), "word00003");
        form_.reset();
        DICMAIN::ResetProgramValues();
    }
}

TEST_F(DictionaryWindow, WithoutAUserDictionaryTheStartIsNormal) {
    Install("no-userdict");
    Set("UseUserDict", "1");
    platform::NoticeRecorder recorder;
    DicForm& form = Start();
    EXPECT_TRUE(recorder.notices.empty());
    // The setting asks for a dictionary that is not there. The flag records it and no notice
    // appears, so the look-up below falls through to the main dictionary.
    EXPECT_EQ(DICMAIN::UserDictUnusable, -1);
    EXPECT_TRUE(form.DictionariesOpen());
    form.Toolbar()->DispDictWnd("word00003");
    EXPECT_FALSE(ombrel::finger_content().Pronunciation.empty());  // the main dictionary's entry
}

TEST_F(DictionaryWindow, TheToolbarsPlaceComesFromTheStoreAndGoesBackToIt) {
    DICMAIN::ScreenWidth = 0;
    struct Case {
        const char* left;
        const char* top;
        QPoint place;  // pixels, on the offscreen screen
    };
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // The toolbar is 222 pixels wide and the gap of 780 twips is 52 pixels. On a screen 800 pixels
    // wide the place would be 800 - 222 - 52 = 526.
    const int right_place = (screen.width() * 15 - 222 * 15 - 780) / 15;
    // The store holds twips and the window pixels, so 1500 and 3000 become 100 and 200. A bad top
    // leaves a good left alone, and the other way round.
    const Case cases[] = {
        {"-1", "-1", {right_place, 0}},         // the default
        {"1500", "3000", {100, 200}},           // a place on the screen
        {"99999", "3000", {right_place, 200}},  // off the right edge
        {"1500", "-30", {100, 0}},              // above the top
        {"1500", "9999999", {100, 0}},          // below the bottom
    };
    for (const Case& c : cases) {
        Install("toolbar-place");
        platform::settings::save("NewOmbrel", "User", "Left", c.left);
        platform::settings::save("NewOmbrel", "User", "Top", c.top);
        DicForm& form = Start();
        ASSERT_NE(form.Toolbar(), nullptr);
        EXPECT_EQ(form.Toolbar()->pos(), c.place) << c.left << "," << c.top;
        form.Toolbar()->move(40, 30);
        // The toolbar's place is written back as the window goes, so it has to be destroyed before
        // the store is read. 40 and 30 pixels are stored as 600 and 450 twips.
        form_.reset();
        DICMAIN::ResetProgramValues();
        EXPECT_EQ(platform::settings::get("NewOmbrel", "User", "Left", ""), "600");
        EXPECT_EQ(platform::settings::get("NewOmbrel", "User", "Top", ""), "450");
    }
}

TEST_F(DictionaryWindow, TheToolbarsMenu) {
    Install("toolbar-menu");
    DicForm& form = Start();
    toolbarForm* bar = form.Toolbar();
    ASSERT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(bar->windowFlags() & Qt::FramelessWindowHint);
    // The mask cuts the flags down to the window type, which would otherwise be mixed with the
    // hints checked above.
    EXPECT_EQ(bar->windowFlags() & Qt::WindowType_Mask, Qt::Tool);  // not in the task bar
    QAction* top_most = nullptr;
    // The entry is found by its caption. The pointer starts as null, so a changed caption fails at
    // the ASSERT and not further on.
    for (QAction* action : bar->findChild<QMenu*>(QStringLiteral("muFunction"))->actions())
        if (action->text() == QStringLiteral("工具条总在最前")) top_most = action;
    ASSERT_NE(top_most, nullptr);
    EXPECT_TRUE(top_most->isChecked());

    // Off and on again, without moving.
    const QPoint place = bar->pos();
    // Qt hides a window when its flags are changed, so the toolbar has to show itself again and
    // keep its place. Both are checked after each switch.
    bar->muTopMost_Click();
    EXPECT_FALSE(bar->TopMost());
    EXPECT_FALSE(top_most->isChecked());
    EXPECT_FALSE(bar->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->pos(), place);
    bar->muTopMost_Click();
    EXPECT_TRUE(bar->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(bar->pos(), place);
    // The switch holds for this run alone: the store still has no "TopMost", which is why the
    // default "none" comes back.
    EXPECT_EQ(platform::settings::get("NewOmbrel", "Settings", "TopMost", "none"), "none");

    // After the menu the word box has the focus, until the toolbar was closed.
    bar->WordBox()->clearFocus();
    bar->MenuClosed();
    EXPECT_EQ(bar->focusWidget(), bar->WordBox());
    EXPECT_FALSE(Button("btShowMini")->isEnabled());
    // The toolbar and the button that shows it are opposites: the button is enabled just while the
    // toolbar is closed.
    bar->muCloseMini_Click();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(Button("btShowMini")->isEnabled());
    form.btShowMini_Click();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(Button("btShowMini")->isEnabled());
    bar->WordBox()->clearFocus();
    bar->MenuClosed();
    // Once the toolbar was closed from the menu, MenuClosed leaves the focus alone, even after the
    // toolbar was shown again.
    EXPECT_EQ(bar->focusWidget(), nullptr);
}

TEST_F(DictionaryWindow, TheToolbarsEnterLooksUpOrHandsToTheMainWindow) {
    Install("toolbar-enter");
    DicForm& form = Start();
    // The look-up moves the pointer, and the capture could then read a word from the screen and
    // change the finger window. An empty answer rules that out; the real reader is put back at the
    // end.
    ombrel::set_word_reader([](std::int32_t, std::int32_t) { return ombrel::CapturedText{}; });  // no screen words
    toolbarForm* bar = form.Toolbar();
    QLineEdit* box = bar->WordBox();
    auto enter = [&](const QString& text) {
        // The finger window of the step before is taken down first, so that seeing it afterwards
        // is the result of this Enter.
        ombrel::vcUnDrawFingerWnd();
        bar->activateWindow();
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // A word: into the finger window below the toolbar, the pointer on it.
    enter(QStringLiteral("word00005"));
    EXPECT_TRUE(ombrel::finger_window()->isVisible());
    EXPECT_EQ(ombrel::finger_content().HeadWord, "word00005");
    EXPECT_TRUE(ombrel::finger_window()->accessibleDescription().startsWith(QStringLiteral("word00005")));
    EXPECT_TRUE(ombrel::finger_window()->accessibleDescription().contains(QString::fromUtf8("词5")));
    EXPECT_EQ(QCursor::pos(), bar->LookUpPoint());
    EXPECT_TRUE(bar->grab().toImage().save(QString::fromStdString((Home() / "toolbar.png").string())));
    EXPECT_TRUE(ombrel::finger_window()->grab().toImage().save(
        QString::fromStdString((Home() / "toolbar_finger.png").string())));
    // The main window's search was not touched by a word that went to the finger window.
    EXPECT_TRUE(form.Core().CurrentInput().empty());
    // An expression and a pattern: the main window searches them.
    enter(QStringLiteral("word00001 off"));
    EXPECT_FALSE(ombrel::finger_window()->isVisible());
    EXPECT_EQ(form.Core().CurrentInput(), "word00001 off");
    EXPECT_TRUE(form.Core().ShownIsExpression());
    enter(QStringLiteral("word0001?"));
    EXPECT_FALSE(ombrel::finger_window()->isVisible());
    EXPECT_EQ(Find<QListWidget>("lsWord")->count(), 10);
    // An empty box does nothing.
    Find<QListWidget>("lsWord")->clear();
    enter(QStringLiteral("   "));
    EXPECT_FALSE(ombrel::finger_window()->isVisible());
    EXPECT_EQ(Find<QListWidget>("lsWord")->count(), 0);
    ombrel::set_word_reader(ombrel::read_screen_line);
}

TEST_F(DictionaryWindow, PausingCaptureSwitchesTheButtonsOfBothWindows) {
    Install("toolbar-capture");
    DicForm& form = Start();
    toolbarForm* bar = form.Toolbar();
    // Pause and enable are two buttons, of which one is shown at a time. A window without the tag
    // gives false, so the checks also ask for the partner that should be visible.
    auto shown = [](QWidget* window, const char* tag) {
        for (QWidget* b : window_kit::controlsNamed(window, QStringLiteral("btFunction")))
            if (window_kit::controlTag(b) == QLatin1String(tag)) return b->isVisible();
        return false;
    };
    // The switch as the learner sees it: the visible button's picture.
    auto switch_picture = [](QWidget* window) {
        // Both tags end in "Finger", so this finds whichever of the two is shown. If neither is,
        // both pictures are empty and equal, and the comparison at the end fails.
        for (QWidget* b : window_kit::controlsNamed(window, QStringLiteral("btFunction")))
            if (b->isVisible() && window_kit::controlTag(b).endsWith(QLatin1String("Finger"))) return b->grab().toImage();
        return QImage();
    };
    auto save = [&](QWidget* window, const std::string& name) {
        EXPECT_TRUE(window->grab().toImage().save(QString::fromStdString((Home() / name).string())));
    };
    EXPECT_TRUE(shown(bar, "btPauseFinger"));
    EXPECT_FALSE(shown(bar, "btEnableFinger"));
    // Taken before the switch, as the pictures to compare with once the capture is paused.
    const QImage form_on = switch_picture(&form), bar_on = switch_picture(bar);
    save(&form, "capture_on.png");
    save(bar, "toolbar_capture_on.png");
    // The toolbar's button is used, but the buttons of the main window must follow, since both
    // windows show the one capture.
    bar->btPauseFinger_click();
    EXPECT_FALSE(form.Capture()->CaptureEnabled());
    EXPECT_TRUE(shown(bar, "btEnableFinger"));
    EXPECT_FALSE(shown(bar, "btPauseFinger"));
    EXPECT_TRUE(shown(&form, "btEnableFinger"));
    EXPECT_FALSE(shown(&form, "btPauseFinger"));
    save(&form, "capture_off.png");
    save(bar, "toolbar_capture_off.png");
    EXPECT_NE(switch_picture(&form), form_on) << "the window's switch looks the same in both states";
    EXPECT_NE(switch_picture(bar), bar_on) << "the toolbar's switch looks the same in both states";
    // The tray icon's right button switches it back.
    ombrel::send_finger_key(ombrel::finger_key::kToggleCapture);
    EXPECT_FALSE(form.Capture()->CaptureEnabled());  // unmarked: not from the capture
    form.SwitchFingeringStatus();
    EXPECT_TRUE(form.Capture()->CaptureEnabled());
    EXPECT_TRUE(shown(bar, "btPauseFinger"));
    EXPECT_TRUE(shown(&form, "btPauseFinger"));
}

// One sound at a time in the dictionary: speech and the player are channels of
// their own, so pronouncing a captured word stops a word still being spoken.
TEST_F(DictionaryWindow, APronouncedCapturedWordStopsTheSpeechStillSpeaking) {
    Install("one-sound");
    DicForm& form = Start();
    // The first half needs real speech. An ASSERT stops here when there is none, before the checks
    // on it could mislead.
    ASSERT_EQ(DICMAIN::TtsReady, 1) << "espeak-ng is one of the suite's packages";
    // No word sound library; a learner's recording of "word00001" ("usersnd" of the current folder).
    KalvoGlobals::SoundLibFound[0] = 0;
    fs::create_directories("usersnd");
    // One second of silence: 22050 samples a second at 2 bytes each on one channel make 44100
    // bytes.
    ASSERT_TRUE(platform::write_wav_file("usersnd/word00001.wav", platform::make_pcm_format(22050, 16, 1),
                                         std::vector<std::uint8_t>(44100, 0)));
    dicfinger::CaptureCycle& capture = *form.Capture();

    capture.ShowTyped("word00003", false, 300, 20);
    capture.KeyDown(ombrel::finger_key::kSpeak);  // the pronounce key
    EXPECT_TRUE(platform::is_speaking()) << "a word without a recording is spoken";
    // The second word is shown and pronounced without a wait, so the speech of the first has no
    // time to run out by itself and must be stopped.
    capture.ShowTyped("word00001", false, 300, 20);
    capture.KeyDown(ombrel::finger_key::kSpeak);  // the pronounce key
    EXPECT_FALSE(platform::is_speaking()) << "the recording plays alone";
    // The folder is relative to the current one and so shared by the tests. A recording left there
    // would change how they pronounce "word00001".
    fs::remove_all("usersnd");
}

}  // namespace
