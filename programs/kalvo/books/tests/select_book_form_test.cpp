// The book chooser and its dialogs offscreen on small installations: the
// opening on the stored default book, the hidden restore, the choice, the lock
// after a deletion, the two-book commands, the preset and reset commands with
// their dialogs, and a picture of the chooser on the demo installation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include "platform/notify/recorder.h"
#include "programs/kalvo/books/book_dialogs.h"
#include "programs/kalvo/books/book_messages.h"
#include "programs/kalvo/books/select_book_form.h"
#include "programs/kalvo/books/tests/fixture.h"
#include "test-support/learner/demo_learner.h"
#include "test-support/qt/application.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/click_dispatch.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/picture_control.h"

namespace {

using qt_test::Application;

// Keeps the order of the notices, so the tests can compare texts, number and sequence in one step.
std::vector<std::string> NoticeTexts(const platform::NoticeRecorder& recorder) {
    std::vector<std::string> texts;
    for (const platform::Notice& notice : recorder.notices) texts.push_back(notice.text);
    return texts;
}

std::vector<std::string> Entries(const QListWidget* list) {
    std::vector<std::string> entries;
    // Qt holds the text as Unicode, while the expected titles and messages are GBK bytes, so each
    // entry is converted before it is compared.
    for (int i = 0; i < list->count(); ++i) entries.push_back(platform::utf8_to_gbk(list->item(i)->text().toStdString()));
    return entries;
}

// Presses a button by its tag, the way the window's own dispatch does. The deletion test also uses
// it on a disabled button, so a passed Click does not by itself show that a command ran.
void Click(QWidget* form, const char* tag) { EXPECT_TRUE(window_kit::dispatchClick(form, tag)) << tag; }

// A tag for which there is no button reads as disabled. Tests that expect a disabled button
// therefore depend on the exact tag.
bool Enabled(SelectBookForm* form, const char* tag) {
    window_kit::PictureControl* button = form->Interface()->GetButton(tag);
    return button && button->isEnabled();
}

using qt_test::WhenModal;

// A shown chooser, as the main window opens it.
struct ShownChooser {
    // The window can delete itself when it closes. The QPointer then turns null, which lets Gone()
    // see the deletion and keeps the destructor from deleting twice.
    QPointer<SelectBookForm> form;
    ShownChooser() {
        // The opening reads the stored default book, so a test has to save that setting and write
        // its books before it creates a ShownChooser.
        form = SelectBookForm::LoadForLearner();
        form->show();
    }
    ~ShownChooser() {
        delete form.data();
    }
    SelectBookForm* operator->() const { return form; }
    bool Gone() {
        // A deletion asked for with deleteLater waits for an event loop, and the tests run none at
        // this point. Sending these events by hand carries it out, so that the null check tells
        // whether the window really went away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return form.isNull();
    }
};

}  // namespace

TEST(SelectBookForm, OpensOnTheStoredBookAndShowsItsWordCount) {
    Application();
    BookInstallation installation = MakeBookInstallation("opening");
    {
        ShownChooser chooser;
        // The learner-made class stands first even when it has no books, so the catalogue's
        // classes begin at row 1.
        EXPECT_EQ(Entries(chooser->ClassList()),
                  (std::vector<std::string>{std::string(BookMessages::kLearnerBooksClass), Gbk("大学英语")}));
        EXPECT_EQ(chooser->ClassList()->currentRow(), 1);
        EXPECT_EQ(chooser->BookList()->currentRow(), 0);
        EXPECT_EQ(chooser->Highlighted().id, "1b0");
        EXPECT_EQ(chooser->WordCountText(), "10");
        EXPECT_FALSE(Enabled(chooser.form, "btDelete"));
        EXPECT_FALSE(Enabled(chooser.form, "btRecover"));
        EXPECT_EQ(chooser->PairCaption(0), BookMessages::kBookAPrompt);
        EXPECT_EQ(chooser->windowTitle(), "Kalvo7.0");
        // Changing the row from code works like a click in the list: the highlighted book and the
        // word count have followed when the call returns.
        chooser->BookList()->setCurrentRow(1);
        EXPECT_EQ(chooser->Highlighted().id, "1b1");
        EXPECT_EQ(chooser->WordCountText(), "14");
        // The learner-made class without books: the single entry "空", which has no words.
        chooser->ClassList()->setCurrentRow(0);
        EXPECT_EQ(Entries(chooser->BookList()), std::vector<std::string>{std::string(BookMessages::kNoLearnerBooks)});
        EXPECT_EQ(chooser->WordCountText(), "0");
        EXPECT_FALSE(Enabled(chooser.form, "btDelete"));
        platform::NoticeRecorder notices;
        // The refusal returns 0, shows its message and keeps the window open, and no book becomes
        // current.
        EXPECT_EQ(chooser->btLearnThis_click(), 0);
        EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{std::string(BookMessages::kNoWordsToLearn)});
        EXPECT_FALSE(chooser.Gone());
        EXPECT_EQ(KalvoGlobals::CurBook, "");
        // The three help buttons, each with its message (the Tags reach their actions in any case).
        struct Help {
            const char* tag;
            std::string_view text;
        };
        for (const Help& help : {Help{"btAddNewBook", BookMessages::kAddNewBookHelp},
                                 Help{"btAddNewWords", BookMessages::kAddNewWordsHelp},
                                 Help{"btPrint", BookMessages::kPrintHelp}}) {
            // A recorder for each button, so that one button's message cannot be counted for the
            // next.
            platform::NoticeRecorder shown;
            Click(chooser.form, help.tag);
            EXPECT_EQ(NoticeTexts(shown), std::vector<std::string>{std::string(help.text)}) << help.tag;
        }
    }
    // A stored learner-made book with a record: its class, its entry, "btRecover" on.
    fixtures::write_book(installation.books.string(), "zjmine", Words({"a", "b"}));
    fixtures::write_book(installation.books.string(), "zjyours", Words({"c"}));
    fixtures::LearnerBook records;
    // One tag for the one word of "zjyours", and one learned page. This record is what "btRecover"
    // would clear, so the button must be on.
    records.tags.assign(1, 0);
    records.pages = {fixtures::learned_page(40000)};
    fixtures::write_learner_book(installation.learner.string(), "zjyours", records);
    // Has to be stored before the second chooser opens. The class is found from the book:
    // "zjyours" leads to row 0 and there to its own entry, not to "zjmine", which is listed before
    // it.
    cmKalvoCommon::SaveUserSetting("DefaultBook", "zjyours");
    ShownChooser chooser;
    EXPECT_EQ(chooser->ClassList()->currentRow(), 0);
    EXPECT_EQ(chooser->Highlighted().id, "zjyours");
    EXPECT_TRUE(Enabled(chooser.form, "btDelete"));
    EXPECT_TRUE(Enabled(chooser.form, "btRecover"));
}

// RestoreDefaultBook works without a visible window, so it may not show messages. It reports
// through its result and the globals: 1 with a current book, 0 with none.
TEST(SelectBookForm, TheHiddenRestoreMakesTheDefaultBookCurrentOrNone) {
    Application();
    BookInstallation installation = MakeBookInstallation("restore");
    fixtures::write_book(installation.books.string(), "zjmine", Words({"a", "b", "c"}));
    struct Case {
        const char* stored;
        int result;
        const char* book;
        const char* title;  // UTF-8
        int words;
        int units;
    };
    // The first case finds its book. The other two fall back to "zjmine", the first own book,
    // whose three words make the count 3. The last column is -1 for the catalogue book with units
    // and 0 for the own book.
    const Case cases[] = {
        {"1b1", 1, "1b1", "六级词汇", 14, -1},
        {"9b0", 1, "zjmine", "mine", 3, 0},    // no class 9: the own books
        {"zjgone", 1, "zjmine", "mine", 3, 0},  // gone: the first own book
    };
    for (const Case& c : cases) {
        cmKalvoCommon::SaveUserSetting("DefaultBook", c.stored);
        // Starts as if notebook 4 were studied, so that the checks below show both values being
        // reset by the restore and not just left alone.
        KalvoGlobals::IsNotebook = -1;
        KalvoGlobals::CurNotebookNo = 4;
        platform::NoticeRecorder notices;
        EXPECT_EQ(SelectBookForm::RestoreDefaultBook(), c.result) << c.stored;
        EXPECT_EQ(KalvoGlobals::CurBook, c.book) << c.stored;
        EXPECT_EQ(KalvoGlobals::CurBookTitle, Gbk(c.title)) << c.stored;
        EXPECT_EQ(KalvoGlobals::CurWordCount, c.words) << c.stored;
        EXPECT_EQ(KalvoGlobals::BookHasUnits, c.units) << c.stored;
        EXPECT_EQ(KalvoGlobals::IsNotebook, 0);
        EXPECT_EQ(KalvoGlobals::CurNotebookNo, -1);
        // The book found is stored again. After a fallback the setting therefore names "zjmine"
        // and no longer the book that could not be opened.
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("DefaultBook", ""), c.book);
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("DefaultBookChineseName", ""), Gbk(c.title));
        EXPECT_TRUE(notices.notices.empty()) << c.stored;  // never a hint or a message unseen
    }
    // No own book left ("空"), or a book without words: nothing current, no message.
    fs::remove(installation.books / "zjmine");
    // Only the index file goes; the catalogue still lists "1b0", which then counts as a book
    // without words.
    fs::remove(installation.books / "1b0");
    for (const char* stored : {"zjmine", "1b0"}) {
        cmKalvoCommon::SaveUserSetting("DefaultBook", stored);
        // A book is set first, so that the empty CurBook below proves that the restore cleared it.
        KalvoGlobals::CurBook = "1b1";
        platform::NoticeRecorder notices;
        EXPECT_EQ(SelectBookForm::RestoreDefaultBook(), 0) << stored;
        EXPECT_EQ(KalvoGlobals::CurBook, "") << stored;
        EXPECT_TRUE(notices.notices.empty()) << stored;
    }
}

TEST(SelectBookForm, AChoiceClosesTheWindowAndAsksAboutTheHintUntilDeclined) {
    Application();
    MakeBookInstallation("choice");
    struct Case {
        const char* hint;
        bool answer;
        bool asked;
        const char* hint_after;
    };
    // With "1" the question is asked: Yes keeps "1" and No stores "0". With "0" it is not asked at
    // all. The answer decides only about later hints, so the choice succeeds in all three cases.
    const Case cases[] = {
        {"1", true, true, "1"},
        {"1", false, true, "0"},
        {"0", true, false, "0"},
    };
    for (const Case& c : cases) {
        ProgramSettings::Save("kalvo7", "User", "hintLearnBook", c.hint);
        // Marks notebook 3 as in use. Choosing a book has to take the mark back, which the last
        // check of the loop looks for.
        cmKalvoCommon::SaveUserSetting("note3inuse", "yes");
        ShownChooser chooser;
        chooser->BookList()->setCurrentRow(1);
        Questions questions(c.answer);
        platform::NoticeRecorder notices;
        // A result of 1 goes with a closed window, whereas a refused choice returns 0 and leaves
        // it open.
        EXPECT_EQ(chooser->btLearnThis_click(), 1);
        EXPECT_TRUE(chooser.Gone());
        EXPECT_EQ(KalvoGlobals::CurBook, "1b1");
        EXPECT_EQ(KalvoGlobals::BookHasUnits, -1);
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("DefaultBook", ""), "1b1");
        std::vector<std::string> expected;
        if (c.asked) expected.emplace_back(BookMessages::kLearnHint);
        EXPECT_EQ(questions.asked, expected) << c.hint;
        EXPECT_TRUE(notices.notices.empty());
        EXPECT_EQ(ProgramSettings::Get("kalvo7", "User", "hintLearnBook", "1"), c.hint_after);
        EXPECT_EQ(cmKalvoCommon::GetUserSetting("note3inuse", ""), "no");  // no notebook in use any more
    }
    // Closing without a choice leaves the study as it was.
    ShownChooser chooser;
    // Another book is highlighted before closing, so CurBook still being "1b1" shows that
    // highlighting alone changes nothing in the study.
    chooser->BookList()->setCurrentRow(0);
    Click(chooser.form, "btWinClose");
    EXPECT_TRUE(chooser.Gone());
    EXPECT_EQ(KalvoGlobals::CurBook, "1b1");
}

TEST(SelectBookForm, AfterADeletionOnlyAChoiceLeavesTheWindow) {
    Application();
    BookInstallation installation = MakeBookInstallation("delete-lock");
    // One id is the beginning of the other. Deleting "zjab" by a loose match on the name would
    // also take the files of "zjabc".
    for (const char* id : {"zjab", "zjabc"}) fixtures::write_book(installation.books.string(), id, Words({"x"}));
    // The book's id stands in the middle of these names, between digits. The deletion has to
    // recognise where the id ends.
    WriteBytes(installation.learner / "000450001030zjabc006.tes", "kept");
    WriteBytes(installation.learner / "000450001030zjab006.tes", "gone");
    cmKalvoCommon::SaveUserSetting("DefaultBook", "zjab");
    ShownChooser chooser;
    ASSERT_EQ(chooser->Highlighted().id, "zjab");
    Click(chooser.form, "btDelete");
    EXPECT_FALSE(fs::exists(installation.books / "zjab"));
    EXPECT_FALSE(fs::exists(installation.learner / "000450001030zjab006.tes"));
    EXPECT_TRUE(fs::exists(installation.learner / "000450001030zjabc006.tes"));
    EXPECT_EQ(Entries(chooser->BookList()), std::vector<std::string>{"abc"});
    EXPECT_EQ(chooser->Highlighted().id, "zjabc");
    // The deleted book was the stored default, so the window stays locked until another book is
    // chosen.
    EXPECT_TRUE(chooser->CloseLocked());
    {
        platform::NoticeRecorder notices;
        // The window's own button and Qt's close() are both refused, each with its message.
        // Checking just the button would leave the second way out untested.
        Click(chooser.form, "btWinClose");
        chooser->close();
        EXPECT_FALSE(chooser.Gone());
        EXPECT_EQ(NoticeTexts(notices), (std::vector<std::string>{std::string(BookMessages::kChooseBeforeClosing),
                                                                  std::string(BookMessages::kChooseBeforeClosing)}));
    }
    // The last own book: "空" stands alone, "btDelete" goes off, nothing can be learned.
    Click(chooser.form, "btDelete");
    EXPECT_EQ(Entries(chooser->BookList()), std::vector<std::string>{std::string(BookMessages::kNoLearnerBooks)});
    EXPECT_FALSE(Enabled(chooser.form, "btDelete"));
    EXPECT_EQ(chooser->WordCountText(), "0");
    Click(chooser.form, "btDelete");  // disabled: nothing
    // After the last own book is gone the deletion must not fall through to a catalogue book.
    EXPECT_TRUE(fs::exists(installation.books / "1b0"));
    // A choice of a catalogue book leaves it.
    Questions questions(true);
    // The own class is empty now, so a book from another class is needed to release the lock.
    chooser->ClassList()->setCurrentRow(1);
    EXPECT_EQ(chooser->btLearnThis_click(), 1);
    EXPECT_TRUE(chooser.Gone());
}

TEST(SelectBookForm, TwoBooksMakeANewOneThatTheOwnClassLists) {
    Application();
    BookInstallation installation = MakeBookInstallation("two-books");
    ShownChooser chooser;
    // The larger book is taken as A and the smaller as B, because the difference depends on the
    // order: A without B leaves four words, B without A would leave none.
    chooser->BookList()->setCurrentRow(1);
    Click(chooser.form, "btBooka");  // 六级词汇: the ten words of 四级词汇 and four more
    chooser->BookList()->setCurrentRow(0);
    Click(chooser.form, "btBookb");
    EXPECT_EQ(chooser->PairCaption(0), "A: " + Gbk("六级词汇"));
    EXPECT_EQ(chooser->PairCaption(1), "B: " + Gbk("四级词汇"));
    // The own class is opened before the book is made, so the test sees the list being refreshed
    // while it is on show.
    chooser->ClassList()->setCurrentRow(0);  // the own class shows the new book at once
    chooser->NewBookName()->setText("both");
    Questions questions(true);
    platform::NoticeRecorder notices;
    Click(chooser.form, "btSum");
    EXPECT_EQ(Entries(chooser->BookList()), std::vector<std::string>{"both"});
    EXPECT_TRUE(Enabled(chooser.form, "btDelete"));
    // All ten words of B are also in A, so the sum has 14 words and not 24, at 4 bytes of index
    // each.
    EXPECT_EQ(fs::file_size(installation.books / "zjboth"), 14u * 4u);
    // Made again under that name (Yes to the question): no second entry.
    Click(chooser.form, "btSub");
    EXPECT_EQ(Entries(chooser->BookList()), std::vector<std::string>{"both"});
    EXPECT_EQ(fs::file_size(installation.books / "zjboth"), 4u * 4u);
    // The first notice says that A already has all the words of B. It only informs: the new book
    // is made all the same, and each of the two commands reports its own book.
    EXPECT_EQ(NoticeTexts(notices),
              (std::vector<std::string>{Gbk("第二本书的单词，在第一本书里全部都有。"), std::string(BookMessages::kNewBookMade),
                                        std::string(BookMessages::kNewBookMade)}));
    // One question for two commands: the name was still free when the sum was made.
    EXPECT_EQ(questions.asked, std::vector<std::string>{std::string(BookMessages::kOverwriteQuestion)});
    // The working directory belongs to the whole process, so making a book has to leave it at the
    // learner's folder.
    EXPECT_EQ(fs::current_path(), fs::canonical(installation.learner));
}

TEST(SelectBookForm, TheOverwriteQuestionIsTheSkinnedBoxAndCancelKeepsTheOldBook) {
    Application();
    BookInstallation installation = MakeBookInstallation("skinned-question");
    fixtures::write_book(installation.books.string(), "zjold", Words({"kept"}));
    // Names and contents of the books folder, compared at the end to show that Cancel left no
    // half-made book behind.
    const auto before = Files(installation.books);
    ShownChooser chooser;
    Click(chooser.form, "btBooka");
    chooser->BookList()->setCurrentRow(1);
    Click(chooser.form, "btBookb");
    chooser->NewBookName()->setText("old");
    std::string asked;
    // Has to be set up before GenNewBook, because the call does not return while the box is open.
    // The function runs during that time, reads the question and presses Cancel. No Questions
    // object stands in here, so the real box appears.
    WhenModal([&asked](QWidget* box) {
        for (QLabel* label : box->findChildren<QLabel*>())
            if (label->text().contains(QString::fromUtf8("覆盖"))) asked = platform::utf8_to_gbk(label->text().toStdString());
        window_kit::dispatchClick(box, "btCancel");
    });
    platform::NoticeRecorder notices;
    // Called directly and not through a button, so that the result 0 for a cancelled command can
    // be checked.
    EXPECT_EQ(chooser->GenNewBook(0), 0);
    EXPECT_EQ(asked, BookMessages::kOverwriteQuestion);
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(Files(installation.books), before);
    EXPECT_EQ(chooser->NewBookName()->selectedText(), "old");  // the name selected for a new one
}

// The hidden maintenance command: a word list of every catalogue book in the
// learner's folder, the last class highlighted at the end.
TEST(SelectBookForm, TheWordListsOfAllCatalogueBooks) {
    Application();
    // The catalogue has two classes with one book each. "2b0" is the first book of the second
    // class, so its words are written under that place and listed under the title "second".
    BookInstallation installation = MakeBookInstallation("word-lists-window", "####A\r\nfirst\r\n####B\r\nsecond\r\n");
    fixtures::write_book(installation.books.string(), "2b0", Words({"zebra"}));
    ShownChooser chooser;
    platform::NoticeRecorder notices;
    chooser->Command2_Click();
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_NE(ReadBytes(installation.learner / "first.txt").find("word00001"), std::string::npos);
    EXPECT_NE(ReadBytes(installation.learner / "second.txt").find("zebra"), std::string::npos);
    // Row 0 is the learner-made class, A is row 1 and B is row 2. The command walks through the
    // lists of the window itself, which leaves the last class highlighted.
    EXPECT_EQ(chooser->ClassList()->currentRow(), 2);
}

TEST(SelectBookForm, PresetAndResetGoThroughTheirDialogs) {
    Application();
    BookInstallation installation = MakeBookInstallation("preset-reset");
    fixtures::LearnerBook records;
    // Ten words of degree 1, so that the preset of 4 has something to change.
    records.tags.assign(10, 1);
    records.pages = {fixtures::learned_page(40000), fixtures::learned_page(40001)};
    fixtures::write_learner_book(installation.learner.string(), "1b0", records);
    ShownChooser chooser;
    ASSERT_TRUE(Enabled(chooser.form, "btRecover"));
    // Preset: degree 4 chosen, the question answered Yes.
    {
        Questions questions(true);
        platform::NoticeRecorder notices;
        // Set up before the click, since the dialog blocks it until it is answered. The position
        // in the list is the degree itself, so index 4 means degree 4.
        WhenModal([](QWidget* dialog) {
            dialog->findChild<QComboBox*>("cbdegree")->setCurrentIndex(4);
            window_kit::dispatchClick(dialog, "btOk");
        });
        Click(chooser.form, "btPresetDegree");
        EXPECT_EQ(KalvoGlobals::PresetDegreeChoice, 4);
        EXPECT_EQ(questions.asked, std::vector<std::string>{std::string(BookMessages::kPresetQuestion)});
        EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{std::string(BookMessages::kPresetDone)});
        const std::string tags = ReadBytes(installation.learner / "1b0.tag");
        // The header of 400 bytes and ten tags of 4 bytes each.
        ASSERT_EQ(tags.size(), 440u);
        // The last word's tag begins at 400 + 9 * 4 = 436 and holds 4 with its lowest byte first.
        // The length is given because the literal contains zero bytes.
        EXPECT_EQ(tags.substr(436), std::string("\x04\0\0\0", 4));
        EXPECT_TRUE(fs::exists(installation.learner / "1b0.pag"));  // learned pages stay learned
    }
    // Reset cancelled: nothing deleted, yet "btRecover" goes off.
    {
        platform::NoticeRecorder notices;
        WhenModal([](QWidget* dialog) { window_kit::dispatchClick(dialog, "btCancel"); });
        Click(chooser.form, "btRecover");
        // -1 stands for a dialog left without OK. The record files are untouched, although the
        // button goes off.
        EXPECT_EQ(KalvoGlobals::RecordResetChoice, -1);
        EXPECT_TRUE(fs::exists(installation.learner / "1b0.pag"));
        EXPECT_FALSE(Enabled(chooser.form, "btRecover"));
        EXPECT_TRUE(notices.notices.empty());
    }
    // Reset with the degrees: the dialog names the book, every "1b0.*" goes.
    chooser->BookList()->setCurrentRow(1);
    chooser->BookList()->setCurrentRow(0);
    ASSERT_TRUE(Enabled(chooser.form, "btRecover"));
    std::string label;
    WhenModal([&label](QWidget* dialog) {
        label = platform::utf8_to_gbk(dialog->findChild<QLabel*>("label1")->text().toStdString());
        // The cast relies on this click opening a RecoverBookForm; the box is ticked through its
        // checkbox group.
        auto* form = static_cast<RecoverBookForm*>(dialog);
        form->Checkboxes().ChangeSelection("ckDeleteDegree");
        window_kit::dispatchClick(dialog, "btOk");
    });
    Click(chooser.form, "btRecover");
    EXPECT_EQ(label, std::string(BookMessages::kResetLabelHead) + Gbk("四级词汇") + std::string(BookMessages::kResetLabelTail));
    // 1 means that the degrees go too, so the tag file is deleted along with the page file.
    // Without the tick the answer would be 0.
    EXPECT_EQ(KalvoGlobals::RecordResetChoice, 1);
    EXPECT_FALSE(fs::exists(installation.learner / "1b0.tag"));
    EXPECT_FALSE(fs::exists(installation.learner / "1b0.pag"));
    EXPECT_FALSE(Enabled(chooser.form, "btRecover"));
    // A book without words: neither command opens its dialog.
    chooser->ClassList()->setCurrentRow(0);
    // No WhenModal is set up for these two clicks. The message has to come before a dialog opens,
    // or the test would wait for an answer.
    platform::NoticeRecorder notices;
    Click(chooser.form, "btPresetDegree");
    Click(chooser.form, "btRecover");
    EXPECT_EQ(NoticeTexts(notices), (std::vector<std::string>{std::string(BookMessages::kNoWordsNoSense),
                                                              std::string(BookMessages::kNoWordsNoSense)}));
}

TEST(BookDialogs, OkSetsTheAnswerAndEveryOtherWayLeavesIt) {
    Application();
    MakeBookInstallation("dialogs");
    struct PresetCase {
        int pick;  // -1: the list untouched
        const char* button;
        int answer;
    };
    // OK with the list untouched gives 0, so the first degree is already selected when the dialog
    // opens. Cancel and the close button leave -1 in place even after a degree was picked.
    for (const PresetCase& c : {PresetCase{-1, "btOk", 0}, PresetCase{5, "btOk", 5}, PresetCase{3, "btCancel", -1},
                                PresetCase{3, "btWinClose", -1}}) {
        // The dialogs do not report a cancel themselves: -1 has to be set beforehand, and only OK
        // replaces it.
        KalvoGlobals::PresetDegreeChoice = -1;
        PresetDegreeForm dialog;
        // One entry for each degree from 0 to 5. The list cannot be edited, so the index stays a
        // valid degree.
        EXPECT_EQ(dialog.DegreeList()->count(), 6);
        EXPECT_FALSE(dialog.DegreeList()->isEditable());
        if (c.pick >= 0) dialog.DegreeList()->setCurrentIndex(c.pick);
        Click(&dialog, c.button);
        EXPECT_EQ(KalvoGlobals::PresetDegreeChoice, c.answer) << c.button << c.pick;
    }
    struct RecoverCase {
        int toggles;
        const char* button;
        int answer;
    };
    // The box starts empty, so one toggle gives 1 and two toggles are back at 0. A tick without OK
    // does not count.
    for (const RecoverCase& c : {RecoverCase{0, "btOk", 0}, RecoverCase{1, "btOk", 1}, RecoverCase{2, "btOk", 0},
                                 RecoverCase{1, "btWinClose", -1}, RecoverCase{1, "btCancel", -1}}) {
        KalvoGlobals::RecordResetChoice = -1;
        RecoverBookForm dialog;
        EXPECT_FALSE(dialog.Checkboxes().IsSelected("ckDeleteDegree"));
        for (int i = 0; i < c.toggles; ++i) dialog.Checkboxes().ChangeSelection("ckDeleteDegree");
        Click(&dialog, c.button);
        EXPECT_EQ(KalvoGlobals::RecordResetChoice, c.answer) << c.button << c.toggles;
    }
}

// The chooser and its dialogs on the demo installation, as a person sees them,
// saved in the test's home ("select_book.png", "preset_degree.png", "recover_book.png").
TEST(SelectBookForm, PicturesOnTheDemoInstallation) {
    Application();
    test_learner::PictureLearner demo;
    // A fatal failure inside the helper would leave only the helper. The macro notices it and ends
    // this test as well.
    ASSERT_NO_FATAL_FAILURE(test_learner::OpenPictureLearner(demo));
    // A skip also returns just from the function that asked for it, so the test has to look for it
    // and stop by itself.
    if (IsSkipped()) return;
    const auto& [home, root, skin] = demo;
    cmKalvoCommon::SaveUserSetting("DefaultBook", "1b0");
    {
        ShownChooser chooser;
        EXPECT_GT(chooser->ClassList()->count(), 1);
        EXPECT_EQ(chooser->Highlighted().id, "1b0");
        EXPECT_NE(chooser->WordCountText(), "0");
        chooser->NewBookName()->setText(QString::fromUtf8("我的新书"));
        QImage picture = chooser->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_TRUE(picture.save(QString::fromStdString((home / "select_book.png").string())));
        // A picture file behind the button shows that the skin was really loaded, which an image
        // that is merely not empty would not prove.
        EXPECT_NE(chooser->Interface()->GetButton("btLearnThis")->pictureFile(), "");
    }
    PresetDegreeForm preset;
    EXPECT_TRUE(preset.grab().toImage().save(QString::fromStdString((home / "preset_degree.png").string())));
    RecoverBookForm recover;
    recover.SetLabelText(std::string(BookMessages::kResetLabelHead) + Gbk("四级词汇") +
                         std::string(BookMessages::kResetLabelTail));
    auto* warning = recover.findChild<QLabel*>("imgWarning");
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->pixmap().isNull()) << "the reset dialog shows its icon";
    EXPECT_TRUE(recover.grab().toImage().save(QString::fromStdString((home / "recover_book.png").string())));
    // The skin root is shared by the whole process; it is emptied so that later tests do not draw
    // with the demo's pictures.
    window_kit::SetSkinRoot("");
}
