// The review window's word commands through the window: the pages handed to the
// desktop strip and to the card program (stub programs that record their folder
// and arguments), the batch deletion of a notebook's words, the editing of a word
// in its book and saving one word into a notebook.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "programs/kalvo/core/main_form.h"
#include "learning-data/caddock/records/book_library.h"
#include "platform/presence/presence.h"
#include "programs/common/functions.h"
#include "programs/kalvo/core/main_form_messages.h"
#include "programs/kalvo/core/tests/other_learner.h"
#include "programs/kalvo/review/batch_delete.h"
#include "programs/kalvo/review/delete_form.h"
#include "programs/kalvo/review/modi_word_form.h"
#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/review_messages.h"
#include "programs/kalvo/review/single_digest.h"
#include "programs/kalvo/review/single_digest_form.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "window-kit/control_identity.h"

namespace {

namespace M = ReviewMessages;

// Notebook n from its first page (the page a closing remembers is forgotten).
void StudyNotebook(int n) {
    StudyBook("note" + std::to_string(n), 0);
    // The key ends in the whole book id: for notebook 3 it is "NotebookStartPageNo" followed by
    // "note3". Storing "0" makes the review start at page 0, which the word numbers expected by
    // the tests rely on.
    cmKalvoCommon::SaveUserSetting("NotebookStartPageNonote" + std::to_string(n), "0");
    KalvoGlobals::CurBookTitle = Gbk("笔记本");
    // The notebook state is held in two places, the window's globals and caddock's own review
    // flag. Both are set here, with -1 meaning yes, so that they agree when the window opens.
    KalvoGlobals::IsNotebook = -1;
    KalvoGlobals::CurNotebookNo = n;
    caddock::vcSetReviewNoteBookFlag(-1);
}

// A program that writes its current folder and its arguments, one a line, into
// "<itself>.args" (whole, through a rename).
void WriteStubProgram(const fs::path& path) {
    fs::create_directories(path.parent_path());
    // pwd -P prints the folder with symbolic links resolved, so the tests compare it with
    // fs::canonical. The stream is a temporary and is closed at the end of this statement, so the
    // script is complete on disk before anything can start it.
    std::ofstream(path, std::ios::binary)
        << "#!/bin/sh\n"
           "{ pwd -P; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$0.args.tmp\" && mv \"$0.args.tmp\" "
           "\"$0.args\"\n";
    fs::permissions(path, fs::perms::owner_all);
}

// Returns the stub's folder first and then its arguments, one element each. With wait_for_it it
// polls up to 3000 times at 5 ms, about 15 seconds, because the started program runs on its own.
// The file's existence is enough to stop waiting, since the rename puts it there complete.
std::vector<std::string> Recorded(const fs::path& program, bool wait_for_it) {
    const fs::path args = program.string() + ".args";
    for (int i = 0; wait_for_it && i < 3000 && !fs::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(args));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Gives the messages in the order they came. Comparing the whole vector therefore checks that the
// expected message appeared and that no other one did.
std::vector<std::string> Texts(const platform::NoticeRecorder& notices) {
    std::vector<std::string> texts;
    for (const platform::Notice& notice : notices.notices) texts.push_back(notice.text);
    return texts;
}

// The range dialog answered with "All" ticked, or cancelled.
void AnswerRange(bool all, bool cancel = false, QString* prompt = nullptr) {
    // The answer has to be arranged before the button is pressed, because the command stays inside
    // the modal dialog until it is closed. The values are captured by copy since this function
    // returns before the dialog appears; whatever prompt points to must live until then.
    WhenModal([=](QWidget* modal) {
        auto* range = qobject_cast<RangeForm*>(modal);
        ASSERT_NE(range, nullptr);
        if (prompt)
            if (auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(modal, "Label1", 0))) *prompt = label->text();
        if (cancel) return range->btCancel_click();
        // Ticks "All" only when it is not ticked yet. A plain toggle would turn it off if the
        // dialog opened with it on.
        if (all && !range->AllTicked()) range->ToggleAll();
        range->btOk_click();
    });
}

// A dialog that should not come up is closed, and the test fails.
void RefuseAnyModal() {
    // The timer fires from the event loop, which also runs inside a modal dialog, so a dialog that
    // wrongly opens is closed and cannot hang the test. Callers end with a wait of 300 ms so that
    // the 200 ms timer fires within their own test and does not close a dialog of a later one.
    QTimer::singleShot(200, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a dialog came up: " << modal->objectName().toStdString();
            static_cast<QDialog*>(modal)->reject();
        }
    });
}

// Reads the bytes as 32-bit numbers in the machine's own byte order. Bytes left over after the
// last whole number are dropped: 10 bytes give 2 values. Tests that care about the exact length
// compare the vector's size.
std::vector<std::int32_t> Ints(const std::string& bytes) {
    std::vector<std::int32_t> values(bytes.size() / 4);
    std::memcpy(values.data(), bytes.data(), values.size() * 4);
    return values;
}

// The header's length in 32-bit numbers. The tag of word i stands at kTagHeader + i in what Ints
// returns, and the tests read the word's degree from its low three bits (& 7).
constexpr int kTagHeader = caddock::WordTagLayout::kHeaderWords;

// ---- The desktop strip ----

// An installation for the strip's hand-over: its task folder, a stub strip that
// records how it was started, and notebook n of `words` numbered words (the
// first at the degrees given) studied from its first page.
ReviewInstallation StripInstallation(const std::string& name, int n, int words,
                                     std::initializer_list<int> degrees = {}) {
    // The notebook's files and the stub are written before StudyNotebook makes the notebook
    // current, so a test only has to open the window. The caller has to keep the returned
    // installation, whose paths it needs for its checks.
    ReviewInstallation at = MakeReviewInstallation(name);
    fs::create_directories(at.root / "tmpfile");
    WriteNotebook(at, n, words, Degrees(words, degrees));
    WriteStubProgram(at.root / "orvenda");
    StudyNotebook(n);
    return at;
}

TEST(StripHandOver, WritesTheTaskFileAndTheWordListAndStartsTheStripInTheInstallationFolder) {
    // An installation folder holding blanks and quotes is one argument all the same.
    ReviewInstallation at = StripInstallation("strip \"hand\" over's", 3, 35, {2});
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    // Word 0 is written to disk with degree 2, so the 4 found in the tag file further down can
    // only come from this change.
    review->Session().SetWordDegree(0, 4);  // set now, on disk for the strip at once

    platform::NoticeRecorder notices;
    AnswerRange(true);
    ASSERT_TRUE(review->btFunction_Click("btOrvenda"));
    EXPECT_TRUE(notices.notices.empty());
    // Book id, GBK title, the count after a blank, each line ended by CR LF.
    EXPECT_EQ(ReadBytes(at.root / "tmpfile" / "tmpOrvendaFromKalvo.txt"), "note3\r\n" + Gbk("笔记本") + "\r\n 35\r\n");
    // The review starts at page 0 with "All" ticked, so the list holds every word from 0 to 34.
    std::vector<std::int32_t> words(35);
    for (int i = 0; i < 35; ++i) words[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(Ints(ReadBytes(at.learner / "ovtask.dat")), words);
    EXPECT_EQ(Ints(ReadBytes(at.learner / "note3.tag"))[kTagHeader] & 7, 4);
    const std::vector<std::string> recorded = Recorded(at.root / "orvenda", true);
    // Two lines mean the folder and a single argument. A command line split at the blanks or
    // quotes of the installation path would give more lines or another folder.
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0], fs::canonical(at.root).string());
    // The argument is relative to the installation folder, and its backslash is handed over as an
    // ordinary character.
    EXPECT_EQ(recorded[1], "tmpfile\\tmpOrvendaFromKalvo.txt");
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(at.learner)) << "the learner folder is current again";
}

// Another learner and book made current while the review window is open: what
// it hands over (the strip's word list and tags, a digested word) still goes to
// the learner and notebook the window was opened on.
TEST(StripHandOver, HandOversWriteToTheLearnerTheReviewWasOpenedOn) {
    ReviewInstallation at = MakeReviewInstallation("hand-over-opened-on");
    fs::create_directories(at.root / "tmpfile");
    WriteNotebook(at, 3, 35, Degrees(35, {2}));
    // The notebooks are created while the first learner is still current, so that notebook 7
    // exists in that learner's folder when the digest below stores into it.
    caddock::vcCreateNoteBook(20);
    WriteStubProgram(at.root / "orvenda");
    StudyNotebook(3);
    OpenReview review;
    // The switch comes after the window is open. From here on the current folder and the user
    // folder name the other learner, and a hand-over that relied on them would write into the
    // wrong place.
    const fs::path ann = MakeOtherLearnerCurrent(at.root);

    review->Session().SetWordDegree(0, 4);
    AnswerRange(true);
    ASSERT_TRUE(review->btFunction_Click("btOrvenda"));
    EXPECT_EQ(ReadBytes(at.root / "tmpfile" / "tmpOrvendaFromKalvo.txt"), "note3\r\n" + Gbk("笔记本") + "\r\n 35\r\n");
    EXPECT_EQ(Ints(ReadBytes(at.learner / "ovtask.dat")).size(), 35u);
    EXPECT_EQ(Ints(ReadBytes(at.learner / "note3.tag"))[kTagHeader] & 7, 4);

    // The click makes word 1 the current word, which is the one the digest command takes.
    QTest::mouseClick(review->Box(ReviewBox::Kind::Word, 1), Qt::LeftButton, {}, QPoint(5, 5));
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<SingleDigestForm*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->NotebookList()->setCurrentItem(dialog->NotebookList()->topLevelItem(7));
        // With the repeat check off, the word is stored without a question, so the dialog closes
        // at once.
        if (dialog->CheckRepeat()) dialog->ToggleCheckRepeat();
        dialog->btOk_click();
    });
    review->btFunction_Click("btDigest");
    // Handing over must not leave the first learner current as a side effect: the folder and the
    // user folder are still the other learner's afterwards.
    EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(ann));
    EXPECT_EQ(cmKalvoCommon::UserFolder(), "ann.KVR");
    EXPECT_TRUE(fs::is_empty(ann)) << "nothing written for the other learner";
    // The two calls below look in the current learner's folder and settings, unlike the file
    // checks above, which use full paths. The first learner therefore has to be made current again
    // before them.
    fs::current_path(at.learner);
    cmKalvoCommon::SetUserFolder("tom.KVR");
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note7"), 1);
    // The number is stored with a blank in front, like the word count in the strip's task file.
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("DefaultDigestNotebook", ""), " 7");
}

TEST(StripHandOver, FromALaterPageTheWordsAreCutAtTheEndOfTheList) {
    ReviewInstallation at = StripInstallation("strip-cut", 1, 12);
    OpenReview review;
    // Page 1 starts at word 7. Of the 12 words only 7 to 11 are left, so the hand-over has to
    // carry 5 words where a full page would have 7.
    review->hsPage_Change(1);
    AnswerRange(true);
    review->btFunction_Click("btOrvenda");
    EXPECT_EQ(ReadBytes(at.root / "tmpfile" / "tmpOrvendaFromKalvo.txt"), "note1\r\n" + Gbk("笔记本") + "\r\n 5\r\n");
    EXPECT_EQ(Ints(ReadBytes(at.learner / "ovtask.dat")), (std::vector<std::int32_t>{7, 8, 9, 10, 11}));
}

TEST(StripHandOver, CancellingStillWritesTheTagsAndNothingElse) {
    ReviewInstallation at = StripInstallation("strip-cancel", 2, 14);
    OpenReview review;
    review->Session().SetWordDegree(1, 5);
    AnswerRange(false, true);
    review->btFunction_Click("btOrvenda");
    // The degree set in the window is on disk although the range dialog was cancelled, so writing
    // the tags does not depend on the answer.
    EXPECT_EQ(Ints(ReadBytes(at.learner / "note2.tag"))[kTagHeader + 1] & 7, 5);
    EXPECT_FALSE(fs::exists(at.learner / "ovtask.dat"));
    EXPECT_FALSE(fs::exists(at.root / "tmpfile" / "tmpOrvendaFromKalvo.txt"));
    // A stub started by mistake would need a moment to write its file. Without this pause the
    // check below could pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(at.root / "orvenda.args"));
}

TEST(StripHandOver, ARunningStripIsRefusedBeforeTheRangeDialog) {
    ReviewInstallation at = StripInstallation("strip-running", 2, 7);
    OpenReview review;
    std::error_code error;
    // Registering under the strip's title makes it look as if the strip were running. The
    // registration has to stay in scope until the button has been pressed.
    auto strip = platform::presence::Registration::create(M::kStripTitle, error);
    ASSERT_NE(strip, nullptr) << error.message();
    platform::NoticeRecorder notices;
    RefuseAnyModal();
    review->btFunction_Click("btOrvenda");
    EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(M::kStripRunning)});
    EXPECT_FALSE(fs::exists(at.learner / "ovtask.dat"));
    QTest::qWait(300);
}

TEST(StripHandOver, AnUnwritableTaskFolderGivesTheMessageAndStartsNothing) {
    ReviewInstallation at = MakeReviewInstallation("strip-unwritable");
    // A plain file in the folder's place makes every write below it fail for any user, root
    // included, which taking away permissions would not do.
    std::ofstream(at.root / "tmpfile") << "not a folder";
    WriteNotebook(at, 2, 7, Degrees(7));
    WriteStubProgram(at.root / "orvenda");
    StudyNotebook(2);
    OpenReview review;
    platform::NoticeRecorder notices;
    AnswerRange(true);
    review->btFunction_Click("btOrvenda");
    EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(M::kStripHandOverFailed)});
    // The pause gives a wrongly started stub time to leave its record before its absence is
    // checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(at.root / "orvenda.args"));
}

TEST(StripHandOver, AMissingStripGetsTheMainWindowsMessage) {
    ReviewInstallation at = MakeReviewInstallation("strip-missing");
    fs::create_directories(at.root / "tmpfile");
    WriteNotebook(at, 2, 7, Degrees(7));
    // No stub is written in this test, so the command has no program to start. The task folder
    // exists, which keeps a failed hand-over from being the reason for the message.
    StudyNotebook(2);
    OpenReview review;
    platform::NoticeRecorder notices;
    AnswerRange(true);
    review->btFunction_Click("btOrvenda");
    EXPECT_EQ(Texts(notices), std::vector<std::string>{ProgramMissingText("orvenda")});
}

// ---- The card program ----

TEST(CardHandOver, TheCardProgramGetsTheListOfThePagesAndAnInstallPathWithoutItsSeparatorIsFound) {
    ReviewInstallation at = MakeReviewInstallation("cards \"quoted\" path");
    fs::create_directories(at.root / "tmpfile");
    WriteBookOfPages(at, "1b0", 10, 2);
    StudyBook("1b0", 0, {0, 1});
    const fs::path cards = at.root.parent_path() / "cards program";
    // This folder lies beside the installation folder, so it is cleared here; a stub or record
    // left by an earlier run would spoil the checks below.
    fs::remove_all(cards);
    OpenReview review;
    {
        // With no install path the message has to come before any range dialog, which
        // RefuseAnyModal watches for. The block ends this recorder before the second half makes
        // its own.
        ProgramSettings::Save("Ferranquist", "User", "InstallPath", "");
        platform::NoticeRecorder notices;
        RefuseAnyModal();
        review->btFunction_Click("btFerranquist");
        EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(MainFormMessages::kCardProgramMissing)});
        QTest::qWait(300);
    }
    WriteStubProgram(cards / "ferranquist");
    ProgramSettings::Save("Ferranquist", "User", "InstallPath", cards.string());  // no final '/'
    // Page 1 of the ten words starts at word 7, so the list has to hold words 7 to 9 and nothing
    // from page 0.
    review->hsPage_Change(1);
    platform::NoticeRecorder notices;
    QString prompt;
    AnswerRange(true, false, &prompt);
    review->btFunction_Click("btFerranquist");
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(prompt, QString::fromUtf8("请输入要制作的页数:"));
    const std::vector<std::string> recorded = Recorded(cards / "ferranquist", true);
    // The first line is the stub's folder. The task folder, with its final separator, and the file
    // name follow as two separate arguments.
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[1], at.root.string() + "/tmpfile/");
    EXPECT_EQ(recorded[2], "tmpferranquist.txt");
    const std::string list = ReadBytes(at.root / "tmpfile" / "tmpferranquist.txt");
    EXPECT_EQ(list.find("word00006"), std::string::npos) << "only the pages from the current one";
    // rfind from position 0 finds the text only at the very start, so this checks that word 7 is
    // the first line of the list.
    EXPECT_EQ(list.rfind("word00007\r\n", 0), 0u);
    EXPECT_NE(list.find("word00009\r\n"), std::string::npos);
    // Empties the install path again, so the stub's folder does not stay behind in the settings.
    ProgramSettings::Save("Ferranquist", "User", "InstallPath", "");
}

// ---- Batch deletion ----

TEST(BatchDelete, PageCountsAndWhatTheyMark) {
    // The fields are the current page, its first word's position, the number of pages and the
    // number of words. Another row of the table, {4, 28, 5, 33}, is page 4 starting at 4 * 7 = 28.
    const review::DeleteScope five{0, 0, 5, 35};
    struct Case {
        review::DeleteScope scope;
        bool all;
        const char* typed;
        bool accepted;
        int largest, first, count, next_page;
    };
    // The largest accepted number is the pages left from the current one: 5 - 4 = 1 on the last
    // page. The count is cut at the end of the list, 33 - 28 = 5 words there. The next page
    // follows the marked ones but stops at the last page, so 5 pages from page 0 lead to page 4. A
    // refused answer marks nothing and leaves the page alone.
    const Case cases[] = {
        {five, false, "2", true, 5, 0, 14, 2},          // 2 of 5 pages from page 0
        {five, false, "5", true, 5, 0, 35, 4},          // to the end: the scroll bar's last page
        {five, false, "2.5", true, 5, 0, 14, 2},        // halves to the even number
        {five, false, "0", false, 5, 0, 0, 0},
        {five, false, "6", false, 5, 0, 0, 0},
        {five, false, "x", false, 5, 0, 0, 0},
        {{4, 28, 5, 33}, false, "1", true, 1, 28, 5, 4},  // the last page, short
        {{4, 28, 5, 33}, false, "2", false, 1, 0, 0, 4},
        {{2, 14, 5, 35}, true, "", true, 3, 0, 35, 2},    // all: the whole list, the page stays
    };
    for (const Case& c : cases) {
        const review::DeleteAnswer answer = review::AnswerDelete(c.scope, c.all, c.typed);
        EXPECT_EQ(answer.accepted, c.accepted) << c.typed;
        EXPECT_EQ(answer.largest, c.largest) << c.typed;
        // The third argument is the highest page the scroll bar can reach, 4 for five pages.
        const review::DeleteMarking marking = review::MarkingOf(c.scope, answer, c.scope.review_page_count - 1);
        EXPECT_EQ(marking.first, c.first) << c.typed;
        EXPECT_EQ(marking.count, c.count) << c.typed;
        EXPECT_EQ(marking.next_page, c.next_page) << c.typed;
    }
}

// The delete dialog answered with the option and the typed text.
void AnswerDelete(const char* option, const char* typed, bool cancel = false, std::vector<std::string>* refused = nullptr) {
    WhenModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<DeleteForm*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The option is chosen by the same name that the DeleteMode setting stores afterwards.
        dialog->ChooseOption(option);
        dialog->TotalBox()->setText(typed);
        if (cancel) return dialog->btCancel_click();
        if (refused) {
            // This recorder takes only the messages given while OK is handled. A refused number
            // leaves the dialog open, and it then has to be cancelled, or the command that opened
            // it would not return.
            platform::NoticeRecorder notices;
            dialog->btOk_click();
            *refused = Texts(notices);
            if (dialog->isVisible()) dialog->btCancel_click();
            return;
        }
        dialog->btOk_click();
    });
}

// The numbers are word numbers in the book and not positions in the list under review. The two
// differ as soon as a filter is set.
std::vector<int> Marked(review::ReviewSession& session) {
    std::vector<int> marked;
    for (int word = 0; word < session.WordCount(); ++word)
        if (session.MarkedForDeletion(word)) marked.push_back(word);
    return marked;
}

// Both ends are included, so Range(7, 9) gives 7, 8 and 9. A last below first gives an empty
// vector.
std::vector<int> Range(int first, int last) {
    std::vector<int> range;
    for (int i = first; i <= last; ++i) range.push_back(i);
    return range;
}

TEST(BatchDelete, TwoOfFivePagesAreMarkedAndTheSaveKeepsExactlyTheOthersWithTheirTags) {
    ReviewInstallation at = MakeReviewInstallation("delete-pages");
    // Each word gets its number modulo 6 as its degree, so tags that slip against their words
    // during the save show up as wrong values.
    std::vector<caddock::WordTag> tags(35);
    for (int i = 0; i < 35; ++i) tags[static_cast<std::size_t>(i)] = static_cast<caddock::WordTag>(i % 6);
    WriteNotebook(at, 4, 35, tags);
    StudyNotebook(4);
    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    AnswerDelete("DeleteRange", "2");
    review->btFunction_Click("btBatDelete");
    // Two pages from page 0 are words 0 to 13, and the window moves on to page 2, the first page
    // without marks.
    EXPECT_EQ(Marked(review->Session()), Range(0, 13));
    EXPECT_EQ(review->Session().CurPage(), 2);
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("DeleteMode", ""), "DeleteRange");
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("DeletePages", ""), "2");

    review->SaveAllResults();
    std::vector<std::int32_t> offsets;
    // Up to here the words were only marked; the save removes the 14 marked ones from the book.
    // The count is asserted because the loop below reads 21 offsets.
    ASSERT_EQ(caddock::vcOpenBookIdxAndReturnNum("note4"), 21);
    ASSERT_EQ(caddock::vcReadBookIndex(offsets), 0);
    caddock::vcCloseBookIdx();
    ASSERT_GE(caddock::vcOpenBookLib("note4"), 0);
    for (int i = 0; i < 21; ++i) {
        std::string word;
        caddock::vcGetEnglishWordFromBook(offsets[static_cast<std::size_t>(i)], word);
        char expected[16];
        std::snprintf(expected, sizeof expected, "word%05d", i + 14);
        // Word i of the saved notebook was word i + 14 before. The text read from the library is
        // cut at its first NUL before it is compared.
        EXPECT_EQ(comFunctions::CutAtNul(word), expected);
    }
    caddock::vcCloseBookLib();
    const std::vector<std::int32_t> saved = Ints(ReadBytes(at.learner / "note4.tag"));
    // The exact size shows that the tags of the deleted words are gone as well. The first tag kept
    // belongs to old word 14, whose degree is 14 % 6 = 2.
    ASSERT_EQ(saved.size(), static_cast<std::size_t>(kTagHeader + 21));
    for (int i = 0; i < 21; ++i) EXPECT_EQ(saved[static_cast<std::size_t>(kTagHeader + i)] & 7, (i + 14) % 6) << i;
}

TEST(BatchDelete, AllMarksOnlyTheFilteredWordsAndCancelMarksNothing) {
    ReviewInstallation at = MakeReviewInstallation("delete-all");
    WriteNotebook(at, 5, 10, Degrees(10, {0, 3, 1, 5, 4, 2, 0, 3, 1, 2}));
    StudyNotebook(5);
    OpenReview review;
    AnswerDelete("DeleteRange", "1", true);
    review->btFunction_Click("btBatDelete");
    EXPECT_TRUE(Marked(review->Session()).empty());
    EXPECT_FALSE(review->Session().DeletionsMade());

    // Leaves only the words of degree 3 to 5 in the list: 1, 3, 4 and 7. "All" then marks these
    // book words, not positions 0 to 3, and the filtered-out words stay unmarked.
    review->Session().SelectWords(3, 5, 0, 5);
    review->DisplayReviewPage();
    AnswerDelete("DeleteAll", "");
    review->btFunction_Click("btBatDelete");
    EXPECT_EQ(Marked(review->Session()), (std::vector<int>{1, 3, 4, 7}));
    EXPECT_TRUE(review->Session().DeletionsMade());
}

TEST(BatchDelete, OnTheLastPageOnlyOnePageIsAcceptedAndTheMessageNamesOne) {
    ReviewInstallation at = MakeReviewInstallation("delete-last");
    WriteNotebook(at, 6, 10, Degrees(10));
    StudyNotebook(6);
    OpenReview review;
    // With ten words page 1 is the last and holds words 7 to 9. Only one page can be deleted from
    // here, so 2 is refused with the number 1 in the message.
    review->hsPage_Change(1);
    std::vector<std::string> refused;
    AnswerDelete("DeleteRange", "2", false, &refused);
    review->btFunction_Click("btBatDelete");
    EXPECT_EQ(refused, std::vector<std::string>{std::string(M::kDeletePagesBad) + "1"});
    EXPECT_TRUE(Marked(review->Session()).empty());
    // The refused text is what the box shows the next time.
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("DeletePages", ""), "2");
    AnswerDelete("DeleteRange", "1");
    review->btFunction_Click("btBatDelete");
    EXPECT_EQ(Marked(review->Session()), Range(7, 9));
    // There is no page after the marked one, so the window stays on page 1.
    EXPECT_EQ(review->Session().CurPage(), 1);
}

// ---- Editing a word ----

// The edit dialog with the texts typed and saved.
void AnswerEdit(const QString& word, const QString& meaning, QString* opened_word = nullptr,
                QString* opened_meaning = nullptr) {
    WhenModal([=](QWidget* modal) {
        auto* dialog = qobject_cast<ModiWordForm*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The opening texts are read before they are typed over, so a test can check what the
        // dialog took from the book. The pointers have to stay valid until the command returns.
        if (opened_word) *opened_word = dialog->WordBox()->text();
        if (opened_meaning) *opened_meaning = dialog->MeanBox()->toPlainText();
        dialog->WordBox()->setText(word);
        dialog->MeanBox()->setPlainText(meaning);
        dialog->btModify_click();
        // An edit that is refused leaves the dialog open. Cancelling it lets the command return to
        // the test.
        if (dialog->isVisible()) dialog->btCancel_click();
    });
}

// Cuts length bytes out of the library from the offset an index entry gives. An offset past the
// end of the file makes substr throw, so a wrong index entry fails the test.
std::string Record(const fs::path& library, std::int64_t offset, std::size_t length) {
    return ReadBytes(library).substr(static_cast<std::size_t>(offset), length);
}

TEST(WordEdit, TwoEditsAppendTwoRecordsAndTheWordShowsTheSecond) {
    ReviewInstallation at = MakeReviewInstallation("edit-twice");
    WriteBookOfPages(at, "1b0", 7, 1);
    StudyBook("1b0", 0, {0});
    OpenReview review;
    const fs::path library = at.books / "1b0.lib";
    QTest::mouseClick(review->Box(ReviewBox::Kind::Word, 2), Qt::LeftButton, {}, QPoint(5, 5));
    // Edits append to the library, so its size before the edit is the offset where the new record
    // has to start.
    const std::int64_t before = static_cast<std::int64_t>(fs::file_size(library));

    // A meaning on two lines keeps its first.
    AnswerEdit("wordy", QString::fromUtf8("冗长的\n第二行"));
    review->btFunction_Click("btModify");
    const std::int32_t first = review->Session().BookIndex()[2];
    EXPECT_EQ(first, before);
    // The book's pronunciation stays; only the meaning's first line is stored.
    const std::string appended = ReadBytes(library).substr(static_cast<std::size_t>(before));
    // A record runs from one $ to the next: the word, the pronunciation in square brackets, then
    // the meaning in GBK. The checks look at both ends and leave the unchanged pronunciation
    // between them open.
    EXPECT_EQ(appended.rfind("$wordy[", 0), 0u) << appended;
    EXPECT_TRUE(appended.ends_with("]" + Gbk("冗长的") + "$")) << appended;
    const std::int64_t after_first = static_cast<std::int64_t>(fs::file_size(library));
    EXPECT_EQ(review->Session().IndexEdited(), 1);
    EXPECT_EQ(review->CurWordText(), "wordy");

    QString opened_word, opened_meaning;
    AnswerEdit("wordier", QString::fromUtf8("更冗长的"), &opened_word, &opened_meaning);
    review->btFunction_Click("btModify");
    // The second dialog shows the texts of the first edit, so it reads the appended record and not
    // the old one.
    EXPECT_EQ(opened_word, "wordy");
    EXPECT_EQ(opened_meaning, QString::fromUtf8("冗长的"));
    const std::int32_t second = review->Session().BookIndex()[2];
    EXPECT_EQ(second, after_first) << "the second record starts where the first ended";
    EXPECT_EQ(Record(library, second, 9), "$wordier[");
    // The session keeps its own library size, which has to follow each append to stay equal to the
    // file's.
    EXPECT_EQ(review->Session().LibrarySize(), static_cast<std::int32_t>(fs::file_size(library)));
    EXPECT_EQ(review->CurWordText(), "wordier");
    std::string shown;
    // The page rows hold offsets of their own beside the book index. Reading through the row shows
    // that it was moved to the new record too.
    caddock::vcGetEnglishWordFromBook(review->Session().PageRows()[2].offset, shown);
    EXPECT_EQ(comFunctions::CutAtNul(shown), "wordier");

    // An empty meaning keeps the dialog open with its message, and changes nothing.
    platform::NoticeRecorder notices;
    AnswerEdit("word", "   ");
    review->btFunction_Click("btModify");
    EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(M::kEditMissing)});
    EXPECT_EQ(review->Session().BookIndex()[2], second);

    // Typed separators cannot split the record or cut the word.
    const std::size_t end = fs::file_size(library);
    // $ and [ mark the parts of a record, so each is replaced by a blank: "wo$r[d" is stored as
    // "wo r d". Exactly two $ may be left, the record's own first and last.
    AnswerEdit("wo$r[d", "a$b");
    review->btFunction_Click("btModify");
    const std::string cleaned = ReadBytes(library).substr(end);
    EXPECT_EQ(std::count(cleaned.begin(), cleaned.end(), '$'), 2) << cleaned;
    EXPECT_EQ(cleaned.rfind("$wo r d[", 0), 0u) << cleaned;
    EXPECT_EQ(review->CurWordText(), "wo r d");
}

TEST(WordEdit, ALibraryThatCannotBeAppendedToLeavesTheIndexAndTheEditMark) {
    ReviewInstallation at = MakeReviewInstallation("edit-refused");
    WriteBookOfPages(at, "1b0", 7, 1);
    StudyBook("1b0", 0, {0});
    OpenReview review;
    AnswerEdit("wordy", QString::fromUtf8("冗长的"));
    review->btFunction_Click("btModify");
    // A successful edit comes first so that the edit mark is already set. The failing edit below
    // must neither clear it nor change the index, which is copied on the next line for the
    // comparison.
    ASSERT_EQ(review->Session().IndexEdited(), 1);
    const std::vector<std::int32_t> index = review->Session().BookIndex();
    // Appends fail whoever runs the test (a device that is always full).
    const fs::path library = at.books / "1b0.lib";
    const fs::path kept = at.books / "1b0.lib.kept";
    fs::rename(library, kept);
    // /dev/full can be opened, but each write to it fails as on a full disk. The real library is
    // only renamed, so its contents are kept for the end of the test.
    fs::create_symlink("/dev/full", library);
    platform::NoticeRecorder notices;
    QTest::mouseClick(review->Box(ReviewBox::Kind::Word, 3), Qt::LeftButton, {}, QPoint(5, 5));
    AnswerEdit("other", QString::fromUtf8("别的"));
    review->btFunction_Click("btModify");
    EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(M::kEditNotSaved)});
    EXPECT_EQ(review->Session().BookIndex(), index);
    EXPECT_EQ(review->Session().IndexEdited(), 1) << "the first edit is still written at the closing";
    // Removing the path deletes only the link. The real library then gets its name back and is
    // opened again, so that reading no longer goes through the device.
    fs::remove(library);
    fs::rename(kept, library);
    caddock::vcOpenBookLib("1b0");
}

// ---- One word into a notebook ----

TEST(SingleDigest, TheStudiedNotebookIsRefusedAndTheChoicesAreRemembered) {
    ReviewInstallation at = MakeReviewInstallation("digest");
    WriteNotebook(at, 3, 7, Degrees(7));
    caddock::vcCreateNoteBook(20);
    StudyNotebook(3);
    OpenReview review;
    QTest::mouseClick(review->Box(ReviewBox::Kind::Word, 1), Qt::LeftButton, {}, QPoint(5, 5));

    cmKalvoCommon::SaveUserSetting("DefaultDigestNotebook", "25");
    std::vector<std::string> refused;
    // Starts at a value that differs from the expected 0, so a dialog that never came up is
    // noticed.
    int opened_on = -2;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<SingleDigestForm*>(modal);
        ASSERT_NE(dialog, nullptr);
        opened_on = dialog->SelectedNotebook();
        // Item 3 is the notebook under study. The refusal has to leave the dialog open, because
        // the same dialog is then used to choose notebook 7.
        dialog->NotebookList()->setCurrentItem(dialog->NotebookList()->topLevelItem(3));
        {
            platform::NoticeRecorder notices;
            dialog->btOk_click();
            refused = Texts(notices);
        }
        ASSERT_TRUE(dialog->isVisible());
        dialog->NotebookList()->setCurrentItem(dialog->NotebookList()->topLevelItem(7));
        if (dialog->CheckRepeat()) dialog->ToggleCheckRepeat();
        dialog->btOk_click();
    });
    review->btFunction_Click("btDigest");
    EXPECT_EQ(opened_on, 0) << "a stored number outside 0-19 opens on the first notebook";
    EXPECT_EQ(refused, std::vector<std::string>{std::string(M::kDigestStudied)});
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note7"), 1);
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("DefaultDigestNotebook", ""), " 7");
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("MakeNoteNoRepeat", ""), "0");
    // The setting is stored as " 7", and reading it back has to ignore the blank.
    EXPECT_EQ(review::DefaultDigestNotebook(), 7);
    EXPECT_FALSE(review::DefaultCheckRepeat());

    // Unticked, the same word goes in twice; ticked, the question comes first.
    EXPECT_EQ(review::CheckDigest(7, 3, false, "word00001"), review::DigestCheck::Store);
    ASSERT_TRUE(review::StoreDigest(7, "word00001", Gbk("释义"), "[]"));
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note7"), 2);
    // The repeat is found although the case differs. Storing into the studied notebook is refused
    // even with the repeat check off, and a studied notebook of -1 means there is none, so
    // notebook 3 is then allowed.
    EXPECT_EQ(review::CheckDigest(7, 3, true, "WORD00001"), review::DigestCheck::Repeated);
    EXPECT_EQ(review::CheckDigest(3, 3, false, "word00001"), review::DigestCheck::Studied);
    EXPECT_EQ(review::CheckDigest(3, -1, true, "nothing"), review::DigestCheck::Store);

    // Answering No to the question stores nothing and keeps the dialog open.
    bool still_open = false;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<SingleDigestForm*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->SelectedNotebook(), 7);
        if (!dialog->CheckRepeat()) dialog->ToggleCheckRepeat();
        {
            // This recorder also answers the question, here with No. It covers only the press of
            // OK, so its one message has to be the question about the repeated word.
            platform::NoticeRecorder no(platform::kAnswerNo);
            dialog->btOk_click();
            ASSERT_EQ(Texts(no), std::vector<std::string>{std::string(M::kDigestRepeat)});
        }
        still_open = dialog->isVisible();
        dialog->btCancel_click();
    });
    review->btFunction_Click("btDigest");
    EXPECT_TRUE(still_open);
    // The count is still 2, one word from the dialog and one from StoreDigest, so the refused
    // repeat added nothing.
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note7"), 2);
}

}  // namespace
