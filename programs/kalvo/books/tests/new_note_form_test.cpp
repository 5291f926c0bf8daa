// The notebook manager and its dialogs offscreen: opened from the main window
// and left with or without a choice, the in-use flags, the remembered row and
// the row labels, the commands through their dialogs, the Enter flow of adding
// words, the import's file chooser and viewer, and pictures on the demo
// installation.
#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QScreen>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "programs/common/settings.h"
#include "programs/common/usernote.h"
#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/functions.h"
#include "programs/common/notice_box.h"
#include "programs/kalvo/books/book_messages.h"
#include "programs/kalvo/books/new_note_form.h"
#include "programs/kalvo/books/select_book_form.h"
#include "programs/kalvo/books/notebook_dialogs.h"
#include "programs/kalvo/books/notebook_messages.h"
#include "programs/kalvo/books/tests/notebook_fixture.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/core/main_form_messages.h"
#include "programs/kalvo/core/tests/other_learner.h"
#include "programs/kalvo/core/neighbour_windows.h"
#include "programs/kalvo/core/tests/open_main.h"
#include "test-support/learner/demo_learner.h"
#include "test-support/qt/application.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/click_dispatch.h"
#include "window-kit/interface.h"
#include "window-kit/radio_group.h"

namespace {

namespace Messages = NotebookMessages;

using qt_test::Application;

// Runs the click handler behind a tag without a mouse event, so the control need not be hit on
// screen. The EXPECT names the tag when the form does not know it and lets the test go on.
void Click(QWidget* form, const char* tag) { EXPECT_TRUE(window_kit::dispatchClick(form, tag)) << tag; }

// Widgets hold Unicode while the messages, names and settings are compared as GBK bytes, so a
// widget's text is converted before it meets a Gbk("...") value.
std::string Text(const QString& text) { return platform::utf8_to_gbk(text.toStdString()); }

using qt_test::WhenModal;

// Folds the twenty in-use settings into one string, one letter a notebook, so position n belongs
// to notebook n: "nnny" and sixteen more "n" means that notebook 3 alone is in use. A flag that
// was never stored reads "?", which differs from a stored "n".
std::string Flags() {
    std::string all;
    for (int n = 0; n < 20; ++n)
        all += cmKalvoCommon::GetUserSetting(LearnerSettings::NotebookInUseKey(n), "?").substr(0, 1);
    return all;
}

// The installation of the book chooser's tests, with the twenty notebooks and the notes database.
BookInstallation MakeNotebookInstallation(const std::string& name) {
    // Comes first because the later steps name no learner: they write into the current folder and
    // the settings section that this call has set up.
    BookInstallation installation = MakeBookInstallation(name);
    std::string error;
    usernote::CreateEmptyDatabase((installation.root / "usernote.mdb").string(), error);
    fs::create_directories(installation.root / "tmpfile");
    caddock::vcCreateNoteBook(20);
    // The tests here store both keys (a choice writes the first, the add-word dialog the second).
    // A value left over would select another row or change the rule for repeated words in the next
    // test.
    for (const char* key : {"CurrentNoteBook", "NoteRepeatMode"})
        cmKalvoCommon::SaveUserSetting(key, LearnerSettings::DefaultValue(key));
    // The naming test leaves an empty name in "book4" and "book9", and the row labels are compared
    // with the default names.
    for (int n = 0; n < 20; ++n)
        cmKalvoCommon::SaveUserSetting(LearnerSettings::NotebookNameKey(n), LearnerSettings::DefaultNotebookName(n));
    // Declining the hint stores "0", after which a test that waits for the question would not see
    // it.
    ProgramSettings::Save("kalvo7", "User", "hintLearnNotebook", "1");
    // The neighbour hooks are shared state, so a fresh value drops whatever another test put
    // there.
    Neighbours() = ProgramNeighbours();
    return installation;
}

// Goes through the main window's own button, so the main window is hidden and the study saved as
// in real use. The click returns no pointer, hence the search among the top-level windows; the
// visibility check passes over a manager that is closed but not yet deleted. Null means that none
// opened, which the callers assert on before they use it.
NewNoteForm* OpenManager(MainForm* main) {
    Click(main, "btNoteBook");
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* manager = qobject_cast<NewNoteForm*>(window); manager && manager->isVisible()) return manager;
    return nullptr;
}

// Finishes the closing of a window. processEvents runs the queued work, but it does not by itself
// deliver deferred deletions posted at this level, so those are sent explicitly, for all objects.
// After this call a raw pointer to a closed form may dangle, while a QPointer reads null.
void Gone() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// Walks the whole round trip: a book is studied, the manager opens, one command moves the study to
// a notebook, and closing without a choice must bring the book, its count, the caption and the
// flags back.
TEST(NewNoteForm, LeavingWithoutAChoiceKeepsTheBookAndClearsEveryFlag) {
    Application();
    MakeNotebookInstallation("leave-book");
    WriteNotebook(fs::current_path(), 2, Numbered("w", 5));
    // Stored before the main window is made, since that is when the default book is taken up; the
    // assertion on CurBook below depends on this order.
    cmKalvoCommon::SaveUserSetting("DefaultBook", "1b0");
    OpenMain main;
    const std::string caption = main->CurrentBookText();
    ASSERT_EQ(KalvoGlobals::CurBook, "1b0");
    // A QPointer, so that the deletion can be seen: it turns null once the form is destroyed.
    QPointer<NewNoteForm> manager = OpenManager(main);
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(main->isVisible());
    // Opening marks all twenty notebooks as in use, not just the selected one, and closing has to
    // undo that.
    EXPECT_EQ(Flags(), std::string(20, 'y'));
    QTreeWidget* list = manager->NotebookList();
    ASSERT_EQ(list->topLevelItemCount(), 20);
    // Rows, files and settings count from 0 and labels from 1: row 2 is the file "note2" and shows
    // "3.".
    EXPECT_EQ(Text(list->topLevelItem(2)->text(0)), "3." + Gbk("第 3 笔记本"));
    EXPECT_EQ(Text(list->topLevelItem(6)->text(0)), "7." + Gbk("临时笔记本"));
    EXPECT_EQ(list->topLevelItem(2)->text(1), "5");
    EXPECT_EQ(manager->SelectedNotebook(), 0);
    // A command points the study at the selected notebook while the manager is open.
    list->setCurrentItem(list->topLevelItem(2));
    Notices notices;
    // Has to be set up before the click. The dialog is modal, so the click does not return until
    // something closes it.
    WhenModal([](QWidget* dialog) { window_kit::dispatchClick(dialog, "btExit"); });
    Click(manager, "btAddWord");
    EXPECT_TRUE(notices.shown.empty());
    // The dialog was left without adding a word, yet the study now points at "note2". Without this
    // step the restoring checked below would have nothing to restore.
    EXPECT_EQ(KalvoGlobals::CurBook, "note2");
    Click(manager, "btWinClose");
    Gone();
    EXPECT_EQ(manager, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(KalvoGlobals::CurBook, "1b0");
    // The ten words of "1b0" again, not the five of the notebook that was current in between.
    EXPECT_EQ(KalvoGlobals::CurWordCount, 10);
    EXPECT_EQ(main->CurrentBookText(), caption);
    EXPECT_EQ(Flags(), std::string(20, 'n'));
}

// The hint after a choice comes as a 是/否 question over the main window, which
// is back in front by then; 否 turns it off. Both hints, a picture of each.
TEST(NewNoteForm, TheNotebookAndBookHintsAskOverTheMainWindowWithYesAndNo) {
    Application();
    MakeNotebookInstallation("hints");
    WriteNotebook(fs::current_path(), 3, Numbered("w", 5));
    ProgramSettings::Save("kalvo7", "User", "hintLearnBook", "1");
    ASSERT_TRUE(comFunctions::LoadQtChineseTexts());  // as every program does at its start
    // The real message box is wanted here, since its buttons and its text are what is checked. The
    // notifier is shared by the process, so the previous one is kept and put back at the end.
    const platform::Notifier previous = platform::set_notifier(NoticeBox::Show);
    OpenMain main;
    // Filled by the timer while the box is up and read after the click has returned, when the box
    // itself is gone.
    struct Asked {
        bool main_shown = false;
        QStringList buttons;
        QString text;
    };
    // Answers 否 to the box once it is up, after a picture of the screen.
    auto answer_no = [&main](Asked& asked, const char* picture) {
        // On the heap because answer_no returns at once, while the poll has to go on inside the
        // box's own event loop; it deletes itself after its one answer. The reference to "asked"
        // stays good because the caller's click does not return before the box is answered.
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, [&main, &asked, picture, poll] {
            // Early ticks may find no modal window, or one that is not a message box; the poll
            // then waits for the next tick.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            // Stopped before processEvents below, which could otherwise deliver another tick and
            // enter this handler again while the box is still open.
            poll->stop();
            poll->deleteLater();
            // Noted while the question is up. After the answer it could no longer be told whether
            // the main window came back before the box or after it.
            asked.main_shown = main->isVisible();
            asked.text = box->text();
            for (QAbstractButton* button : box->buttons()) asked.buttons << button->text().left(1);  // 是(&Y)
            QApplication::processEvents();
            QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromUtf8(std::getenv("HOME")) + "/" + picture);
            // Ends the box's event loop, which lets the click that opened it return.
            box->button(QMessageBox::No)->click();
        });
        poll->start(20);
    };
    const QStringList yes_no = {QString::fromUtf8("是"), QString::fromUtf8("否")};
    {
        NewNoteForm* manager = OpenManager(main);
        ASSERT_NE(manager, nullptr);
        // Row 3 has five words; a row showing 0 would bring the refusal instead of the hint.
        manager->NotebookList()->setCurrentItem(manager->NotebookList()->topLevelItem(3));
        Asked asked;
        answer_no(asked, "notebook_hint.png");
        Click(manager, "btLearnThis");
        Gone();
        EXPECT_TRUE(asked.main_shown);
        EXPECT_EQ(asked.text, QString::fromStdString(platform::gbk_to_utf8(Messages::kLearnHint)));
        EXPECT_EQ(asked.buttons.size(), 2);
        // Tested by presence and not by position, since the order of the buttons is up to the
        // platform's style.
        for (const QString& button : yes_no) EXPECT_TRUE(asked.buttons.contains(button)) << button.toStdString();
        // The fallback "1" is what a missing setting would give, so "0" can only come from the
        // stored answer.
        EXPECT_EQ(ProgramSettings::Get("kalvo7", "User", "hintLearnNotebook", "1"), "0");
    }
    {
        // The same course for a book: the main window hides, the chooser is looked up among the
        // visible windows, and the choice brings the main window back before the question.
        Click(main, "btSelectBook");
        SelectBookForm* chooser = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<SelectBookForm*>(window); form && form->isVisible()) chooser = form;
        ASSERT_NE(chooser, nullptr);
        EXPECT_FALSE(main->isVisible());
        chooser->BookList()->setCurrentRow(0);
        Asked asked;
        answer_no(asked, "book_hint.png");
        Click(chooser, "btLearnThis");
        Gone();
        EXPECT_TRUE(asked.main_shown);
        EXPECT_EQ(asked.text, QString::fromStdString(platform::gbk_to_utf8(BookMessages::kLearnHint)));
        for (const QString& button : yes_no) EXPECT_TRUE(asked.buttons.contains(button)) << button.toStdString();
        EXPECT_EQ(ProgramSettings::Get("kalvo7", "User", "hintLearnBook", "1"), "0");
    }
    platform::set_notifier(previous);
}

// Follows one notebook through two visits to the manager. It is chosen with 5 words, cleared on
// the second visit and left without a new choice, so the study must still name it but show 0
// words.
TEST(NewNoteForm, AStudiedNotebookClearedIsCountedAfreshAndStaysInUse) {
    Application();
    MakeNotebookInstallation("study-clear");
    WriteNotebook(fs::current_path(), 3, Numbered("w", 5));
    OpenMain main;
    // Chosen: the study names it, the hint is asked and declined.
    {
        NewNoteForm* manager = OpenManager(main);
        ASSERT_NE(manager, nullptr);
        manager->NotebookList()->setCurrentItem(manager->NotebookList()->topLevelItem(3));
        // The one answer, false, declines the hint, which also turns it off for later choices.
        Notices notices({false});
        Click(manager, "btLearnThis");
        Gone();
        EXPECT_EQ(notices.Texts(), std::vector<std::string>{std::string(Messages::kLearnHint)});
        EXPECT_EQ(ProgramSettings::Get("kalvo7", "User", "hintLearnNotebook", "1"), "0");
    }
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(KalvoGlobals::CurBook, "note3");
    // The title is the row's label and so counts from 1, while the book name keeps the file's
    // number: "note3" goes with "4.".
    EXPECT_EQ(KalvoGlobals::CurBookTitle, "4." + Gbk("第 4 笔记本"));
    EXPECT_TRUE(main->CurrentBookText().ends_with(",5" + Gbk("词"))) << main->CurrentBookText();
    EXPECT_EQ(Flags(), "nnnynnnnnnnnnnnnnnnn");
    // The number is stored with a blank in front; the selection of the row accepts it with or
    // without one.
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("CurrentNoteBook", ""), " 3");
    // Cleared in the manager (OK to the question), then left.
    NewNoteForm* manager = OpenManager(main);
    ASSERT_NE(manager, nullptr);
    // Read back from the setting that the choice stored, so the manager opens on the studied
    // notebook.
    EXPECT_EQ(manager->SelectedNotebook(), 3);
    EXPECT_EQ(Flags(), std::string(20, 'y'));
    {
        Notices notices;
        Click(manager, "btClear");
        EXPECT_EQ(notices.Texts(), std::vector<std::string>{std::string(Messages::kClearQuestion)});
        EXPECT_EQ(notices.shown[0].buttons, platform::NoticeButtons::OkCancel);
    }
    // The row is counted again by the command itself, without opening the manager anew.
    EXPECT_EQ(manager->NotebookList()->topLevelItem(3)->text(1), "0");
    // A notebook showing 0 words cannot be chosen.
    {
        Notices notices;
        Click(manager, "btLearnThis");
        EXPECT_EQ(notices.Texts(), std::vector<std::string>{std::string(Messages::kNoWordsInNotebook)});
        EXPECT_TRUE(manager->isVisible());
    }
    Click(manager, "btWinClose");
    Gone();
    EXPECT_EQ(KalvoGlobals::CurBook, "note3");
    // The study saved at opening held 5. The 0 shows that a notebook's count is taken from its
    // files on leaving and not from what was saved.
    EXPECT_EQ(KalvoGlobals::CurWordCount, 0);
    EXPECT_TRUE(main->CurrentBookText().ends_with(",0" + Gbk("词"))) << main->CurrentBookText();
    EXPECT_EQ(Flags(), "nnnynnnnnnnnnnnnnnnn");
    // The global outlives the test, and a study left on a notebook would carry over to code that
    // runs after it.
    KalvoGlobals::IsNotebook = 0;
}

// Another learner made current while the manager is open: its commands, its
// choice and its flags still go to the learner it was opened for.
TEST(NewNoteForm, CommandsGoToTheLearnerTheManagerWasOpenedFor) {
    Application();
    // The root is kept because the second learner is made beside the first in the same
    // installation.
    const BookInstallation at = MakeNotebookInstallation("opened-on");
    // Remembered as a path because the current folder moves to the other learner below and has to
    // come back at the end.
    const fs::path tom = fs::current_path();
    WriteNotebook(tom, 3, Numbered("w", 5));
    WriteNotebook(tom, 4, Numbered("v", 6));
    OpenMain main;
    NewNoteForm* manager = OpenManager(main);
    ASSERT_NE(manager, nullptr);
    const fs::path ann = MakeOtherLearnerCurrent(at.root);
    // The other learner gets words in the same notebook number. If the clearing worked on whoever
    // is current, this count would drop from 5 to 0.
    WriteNotebook(ann, 3, Numbered("a", 5));
    const std::string ann_current = cmKalvoCommon::GetUserSetting("CurrentNoteBook", "?");
    {
        manager->NotebookList()->setCurrentItem(manager->NotebookList()->topLevelItem(3));
        Notices notices;  // OK to the question
        Click(manager, "btClear");
    }
    // The command works in its own learner's folder, so it has to return to the folder it found,
    // or the other learner's program state would be left pointing at the wrong files.
    EXPECT_EQ(fs::current_path(), ann);
    // The count is asked by bare name and so concerns the current folder: the other learner's
    // notebook here, tom's after the switch below.
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note3"), 5) << "the other learner's notebook";
    {
        manager->NotebookList()->setCurrentItem(manager->NotebookList()->topLevelItem(4));
        Notices notices({false});
        Click(manager, "btLearnThis");
        Gone();
    }
    EXPECT_EQ(cmKalvoCommon::UserFolder(), "ann.KVR");
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("CurrentNoteBook", "?"), ann_current);
    // Reads tom's section by its name, since the shared settings still belong to the other learner
    // at this point.
    const LearnerSettings tom_settings("tom.KVR");
    EXPECT_EQ(tom_settings.Get("CurrentNoteBook", ""), " 4");
    EXPECT_EQ(tom_settings.Get(LearnerSettings::NotebookInUseKey(4), "").substr(0, 1), "y");
    EXPECT_EQ(tom_settings.Get(LearnerSettings::NotebookInUseKey(3), "").substr(0, 1), "n");
    // Who is current is held in three places: the process folder, the settings section and the
    // global. All three go back together, or the counts below and the tests after would mix two
    // learners.
    fs::current_path(tom);
    cmKalvoCommon::SetUserFolder("tom.KVR");
    KalvoGlobals::UserFolder = "tom.KVR";
    // The clearing reached tom's notebook 3, while choosing notebook 4 left its six words alone.
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note3"), 0);
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note4"), 6);
    KalvoGlobals::IsNotebook = 0;
}

// A stored number selects its row within 0 to 19, and anything else falls back to row 0. The label
// is the row number plus one, a dot and the name.
TEST(NewNoteForm, TheRememberedNotebookSelectsItsRowAndNamesMakeTheLabels) {
    Application();
    MakeNotebookInstallation("rows");
    struct Case {
        const char* stored;
        int row;
    };
    // " 12" has the leading blank a choice writes, "19" is the last row and "20" the first number
    // beyond it; a negative, an empty and a non-numeric value also give row 0.
    for (const Case& c : {Case{" 12", 12}, Case{"19", 19}, Case{"20", 0}, Case{"-1", 0}, Case{"", 0}, Case{"x", 0}}) {
        cmKalvoCommon::SaveUserSetting("CurrentNoteBook", c.stored);
        // A new manager for each case, because the remembered number is read when the form is
        // made.
        NewNoteForm manager;
        EXPECT_EQ(manager.SelectedNotebook(), c.row) << c.stored;
    }
    cmKalvoCommon::SaveUserSetting("book4", "");
    NewNoteForm manager;
    EXPECT_EQ(Text(manager.NotebookList()->topLevelItem(4)->text(0)), "5.");
    // Naming: Cancel keeps the label and the setting; OK with blanks only stores an empty name.
    manager.NotebookList()->setCurrentItem(manager.NotebookList()->topLevelItem(9));
    WhenModal([](QWidget* dialog) {
        // The callback gets a plain QWidget, so the box is found by its object name.
        dialog->findChild<QLineEdit*>("teName")->setText(QString::fromUtf8("新名字"));
        window_kit::dispatchClick(dialog, "btCancel");
    });
    Click(&manager, "btRename");
    // Saving a name sets this to -1, so 0 shows that Cancel did not get as far as saving.
    EXPECT_EQ(KalvoGlobals::NotebookRenamed, 0);
    EXPECT_EQ(Text(manager.NotebookList()->topLevelItem(9)->text(0)), "10." + Gbk("第 10 笔记本"));
    for (const char* typed : {"  我的 单词  ", "   "}) {
        WhenModal([typed](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("teName")->setText(QString::fromUtf8(typed));
            window_kit::dispatchClick(dialog, "btOk");
        });
        Click(&manager, "btRename");
        // Works out the expected name: for "   " no character but blanks is found, so it is empty;
        // the other text loses its outer blanks and keeps the inner one.
        const std::string name = Gbk(typed).find_first_not_of(' ') == std::string::npos ? "" : Gbk("我的 单词");
        EXPECT_EQ(Text(manager.NotebookList()->topLevelItem(9)->text(0)), "10." + name) << typed;
        // The fallback "default" tells an empty name that was stored from one that was never
        // stored.
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("book9", "default"), name) << typed;
    }
    // The explanations.
    Notices notices;
    Click(&manager, "btPrint");
    Click(&manager, "btConvertToBook");
    EXPECT_EQ(notices.Texts(), (std::vector<std::string>{std::string(Messages::kPrintHelp), std::string(Messages::kConvertHelp)}));
}

// The manager is built without a main window, and the commands run on one learner's files in turn,
// so each block starts from what the one before it left.
TEST(NewNoteForm, SortCopyMergeAndRepairGoThroughTheirDialogs) {
    Application();
    BookInstallation installation = MakeNotebookInstallation("commands");
    const fs::path& learner = installation.learner;
    WriteNotebook(learner, 1, {{"cat", 1}, {"running", 2}, {"sing", 3}});
    WriteNotebook(learner, 3, Numbered("t", 4));
    NewNoteForm manager;
    QTreeWidget* list = manager.NotebookList();
    // Sort of an empty notebook: refused before the dialog.
    {
        Notices notices;
        // No dialog answer is waiting here: if the refusal came later than the dialog, the test
        // would hang in it.
        Click(&manager, "btSort");
        EXPECT_EQ(notices.Texts(), std::vector<std::string>{std::string(Messages::kNoWordsInNotebook)});
    }
    list->setCurrentItem(list->topLevelItem(1));
    {
        Notices notices;
        WhenModal([](QWidget* dialog) {
            // The cast relies on btSort opening a SortForm; the blocks below do the same with
            // their own dialogs.
            static_cast<SortForm*>(dialog)->Options().SelectButton("Inverse");
            window_kit::dispatchClick(dialog, "btOk");
        });
        Click(&manager, "btSort");
        EXPECT_EQ(notices.Texts(), std::vector<std::string>{std::string(Messages::kSorted)});
        // Ordered by the words read backwards: gninnur, gnis, tac. Each word keeps its tag.
        EXPECT_EQ(ReadNotebook(learner, 1), (std::vector<NoteWord>{{"running", 2}, {"sing", 3}, {"cat", 1}}));
    }
    // Copy notebook 2 over notebook 4: both lists start on "1", so OK at once is refused.
    {
        Notices notices;
        WhenModal([](QWidget* dialog) {
            window_kit::dispatchClick(dialog, "btOk");
            // The refusal leaves the dialog open, which is why the same callback can correct the
            // lists and press OK a second time.
            EXPECT_TRUE(dialog->isVisible());
            auto* form = static_cast<CopyForm*>(dialog);
            // List positions count from 0, so 1 and 3 stand for the second and the fourth
            // notebook, and the question names the fourth.
            form->SourceList()->setCurrentIndex(1);
            form->TargetList()->setCurrentIndex(3);
            window_kit::dispatchClick(dialog, "btOk");
        });
        Click(&manager, "btCopy");
        EXPECT_EQ(notices.Texts(), (std::vector<std::string>{std::string(Messages::kCopySame),
                                                             Gbk("第4个笔记本的原有内容将丢失，继续吗？")}));
        EXPECT_EQ(list->topLevelItem(3)->text(1), "3");
        EXPECT_EQ(ReadNotebook(learner, 3), ReadNotebook(learner, 1));
    }
    // Merge notebook 4 into notebook 1, the source emptied.
    WriteNotebook(learner, 3, Numbered("t", 4));
    // The files were rewritten behind the manager's back, so its row still shows the 3 words of
    // the copy until it is refreshed.
    manager.RefreshNotebookInfo(3);
    {
        Notices notices;
        WhenModal([](QWidget* dialog) {
            auto* form = static_cast<MergeForm*>(dialog);
            EXPECT_FALSE(form->Checkboxes().IsSelected("ckDeleteSrc"));
            // This toggles the box, so the check above that it starts unticked is what makes it
            // end up ticked.
            form->Checkboxes().ChangeSelection("ckDeleteSrc");
            form->SourceList()->setCurrentIndex(3);
            form->TargetList()->setCurrentIndex(1);
            window_kit::dispatchClick(dialog, "btOk");
        });
        Click(&manager, "btMerge");
        EXPECT_TRUE(notices.shown.empty());
        // 3 words in the target plus 4 from the source make 7, and the ticked option leaves the
        // source at 0.
        EXPECT_EQ(list->topLevelItem(1)->text(1), "7");
        EXPECT_EQ(list->topLevelItem(3)->text(1), "0");
        EXPECT_EQ(ReadNotebook(learner, 1).size(), 7u);
    }
    // Repair: Yes/No, then its result.
    for (bool yes : {false, true}) {
        // The single answer goes to the question. With No the list of notices ends there; with Yes
        // the result follows it.
        Notices notices({yes});
        Click(&manager, "btRepair");
        std::vector<std::string> expected{std::string(Messages::kRepairQuestion)};
        if (yes) expected.emplace_back(Messages::kRepairDone);
        EXPECT_EQ(notices.Texts(), expected);
        EXPECT_EQ(notices.shown[0].buttons, platform::NoticeButtons::YesNo);
    }
}

// Drives the dialog by keys and focus: Enter in the word box looks up, the next Enter stores, and
// the focus has to land on the right control each time for a word to take two key presses.
TEST(AddWdForm, EnterLooksTheWordUpAndTheNextEnterStoresIt) {
    Application();
    BookInstallation installation = MakeNotebookInstallation("add-words-window");
    OpenFixtureDictionaries(installation.root);
    // Set before the dialog is made, which takes its starting option from here. "Add" also lets
    // the second "apple" below be stored.
    cmKalvoCommon::SaveUserSetting("NoteRepeatMode", "Add");
    {
        AddWdForm dialog(4);
        dialog.show();
        EXPECT_EQ(dialog.CounterText(), "");
        EXPECT_TRUE(dialog.Checkboxes().IsSelected("ckAuto"));
        EXPECT_EQ(dialog.Options().GetSelectedTag(), "Add");
        QTest::keyClicks(dialog.WordBox(), "apple");
        QTest::keyClick(dialog.WordBox(), Qt::Key_Return);
        EXPECT_TRUE(Text(dialog.MeaningBox()->toPlainText()).starts_with("n." + Gbk("苹果")));
        EXPECT_EQ(dialog.focusWidget(), dialog.FocusButton());
        QTest::keyClick(dialog.FocusButton(), Qt::Key_Return);
        // A store shows the new count, empties both boxes and returns the focus to the word box,
        // ready for the next word.
        EXPECT_EQ(dialog.CounterText(), Gbk("已添加1词"));
        EXPECT_EQ(dialog.WordBox()->text(), "");
        EXPECT_EQ(dialog.MeaningBox()->toPlainText(), "");
        EXPECT_EQ(dialog.focusWidget(), dialog.WordBox());
        // Without the look-up the meaning box takes the focus, its Enter goes to the button.
        dialog.Checkboxes().ChangeSelection("ckAuto");
        QTest::keyClicks(dialog.WordBox(), "apple");
        QTest::keyClick(dialog.WordBox(), Qt::Key_Return);
        EXPECT_EQ(dialog.MeaningBox()->toPlainText(), "");
        EXPECT_EQ(dialog.focusWidget(), dialog.MeaningBox());
        dialog.MeaningBox()->setPlainText(QString::fromUtf8("n.苹果公司\n第二行"));
        // Enter in a multi-line box would normally break the line; here it must only move the
        // focus to the button.
        QTest::keyClick(dialog.MeaningBox(), Qt::Key_Return);
        EXPECT_EQ(dialog.focusWidget(), dialog.FocusButton());
        EXPECT_EQ(dialog.MeaningBox()->toPlainText(), QString::fromUtf8("n.苹果公司\n第二行"));  // no new line
        QTest::keyClick(dialog.FocusButton(), Qt::Key_Return);
        EXPECT_EQ(dialog.CounterText(), Gbk("已添加2词"));
        // A choice of the option is remembered at once.
        dialog.Options().SelectButton("NoAdd");
        window_kit::PictureControl* no_add = dialog.Options().GetButton("NoAdd");
        QTest::mouseClick(no_add, Qt::LeftButton);
        // Read while the dialog is still open, so the saving does not wait for it to close.
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("NoteRepeatMode", ""), "NoAdd");
        // A failed store: a beep, the boxes keep their text, the counter stays.
        fs::remove(installation.learner / "note4.lib");
        // A directory under the library's name cannot be written as a file, which makes the store
        // fail without touching the dictionaries or the dialog.
        fs::create_directory(installation.learner / "note4.lib");
        dialog.WordBox()->setText("book");
        dialog.MeaningBox()->setPlainText(QString::fromUtf8("n.书"));
        Notices notices;
        Click(&dialog, "btAdd");
        EXPECT_FALSE(notices.shown.empty());  // caddock's own box
        EXPECT_EQ(dialog.WordBox()->text(), "book");
        EXPECT_EQ(dialog.CounterText(), Gbk("已添加2词"));
        fs::remove(installation.learner / "note4.lib");
    }
    // Two words, one for each counted store; the failed third left no entry behind.
    EXPECT_EQ(ReadNotebook(installation.learner, 4).size(), 2u);
    AddWdForm again(4);
    // The counter belongs to one dialog and starts empty again, while the option comes back from
    // the settings.
    EXPECT_EQ(again.CounterText(), "");
    EXPECT_EQ(again.Options().GetSelectedTag(), "NoAdd");
}

TEST(FileToNoteForm, TheChosenFileIsImportedAndTheLeftOutWordsShown) {
    Application();
    BookInstallation installation = MakeNotebookInstallation("import-window");
    OpenFixtureDictionaries(installation.root);
    const fs::path list_file = installation.root / "lists" / "words.txt";
    WriteBytes(list_file, "apple\r\nqzx\r\n");
    std::vector<std::string> viewed;
    // Empty stands for a cancelled chooser. The chooser holds it by reference, so assigning a path
    // later changes what the next browse returns.
    std::optional<std::string> answer;
    auto chooser = FileToNoteForm::SetFileChooser([&answer](QWidget*) {
        fs::current_path(fs::path(std::getenv("HOME")));  // a chooser may wander off
        return answer;
    });
    // Records the path instead of starting a viewer. Both setters return the previous function,
    // which is put back at the end.
    auto viewer = FileToNoteForm::SetTextViewer([&viewed](const std::string& path) { viewed.push_back(path); });
    // The dialog is given no notebook number: the import goes to the current notebook, so it is
    // set beforehand.
    caddock::vcSetCurNoteBook("note7");
    FileToNoteForm dialog;
    dialog.SetTag("0");
    EXPECT_EQ(dialog.Options().GetSelectedTag(), "Append");
    {
        Notices notices;
        dialog.show();
        Click(&dialog, "btOk");
        EXPECT_EQ(notices.Texts(), std::vector<std::string>{std::string(Messages::kNoFileChosen)});
        EXPECT_TRUE(dialog.isVisible());
    }
    dialog.FileNameBox()->setText("kept");
    Click(&dialog, "btBrowse");  // cancelled
    EXPECT_EQ(dialog.FileNameBox()->text(), "kept");
    answer = list_file.string();
    Click(&dialog, "btBrowse");
    EXPECT_EQ(dialog.FileNameBox()->text().toStdString(), list_file.string());
    // The chooser above changed the process folder. The dialog has to return to the learner's
    // folder, since notebooks and the list of left-out words are found by relative names.
    EXPECT_EQ(fs::current_path(), fs::canonical(installation.learner));
    Notices notices;
    Click(&dialog, "btOk");
    EXPECT_EQ(notices.Texts(), std::vector<std::string>{Gbk("文件里的1个单词成功存入笔记本。")});
    EXPECT_EQ(viewed, std::vector<std::string>{"nomeanword.txt"});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // "qzx" has no meaning in the dictionary and is left out; the imported word starts with tag 0.
    EXPECT_EQ(ReadNotebook(installation.learner, 7), (std::vector<NoteWord>{{"apple", 0}}));
    // The replacements refer to local variables of this test, so they must not stay installed
    // after it ends.
    FileToNoteForm::SetFileChooser(std::move(chooser));
    FileToNoteForm::SetTextViewer(std::move(viewer));
}

// The manager and its dialogs on the demo installation, as a person sees them,
// saved in the test's home ("notebook_manager.png" and one picture a dialog).
TEST(NewNoteForm, PicturesOnTheDemoInstallation) {
    Application();
    test_learner::PictureLearner demo;
    ASSERT_NO_FATAL_FAILURE(test_learner::OpenPictureLearner(demo));
    // A skip raised inside the helper only leaves the helper, so the test has to return by itself.
    if (IsSkipped()) return;
    const auto& [home, root, skin] = demo;
    caddock::vcCreateNoteBook(20);
    WriteNotebook(root / "ann.KVR", 0, Numbered("word", 23));
    WriteNotebook(root / "ann.KVR", 6, Numbered("temp", 4));
    // The name and the remembered row are stored before the manager is made, because it reads both
    // while it is built.
    cmKalvoCommon::SaveUserSetting("book1", Gbk("考研词汇"));
    cmKalvoCommon::SaveUserSetting("CurrentNoteBook", " 1");
    {
        NewNoteForm manager;
        EXPECT_EQ(manager.NotebookList()->topLevelItem(0)->text(1), "23");
        // Checks that the skin supplied the button's picture, since a bare form could be saved as
        // a picture just as well.
        EXPECT_NE(manager.Interface()->GetButton("btLearnThis")->pictureFile(), "");
        SavePicture(manager, home, "notebook_manager.png");
    }
    SortForm sort;
    SavePicture(sort, home, "sort_form.png");
    renameForm rename;
    rename.NameBox()->setText(QString::fromUtf8("我的单词"));
    SavePicture(rename, home, "rename_form.png");
    AddWdForm add(0);
    add.WordBox()->setText("apple");
    add.MeaningBox()->setPlainText(QString::fromUtf8("n.苹果"));
    SavePicture(add, home, "add_word_form.png");
    CopyForm copy;
    SavePicture(copy, home, "copy_form.png");
    MergeForm merge;
    SavePicture(merge, home, "merge_form.png");
    FileToNoteForm import;
    SavePicture(import, home, "import_form.png");
    // The skin root is shared by the process and must not stay on the demo's folder for the tests
    // that follow.
    window_kit::SetSkinRoot("");
}
