// The marking list offscreen over a word file of the installation: marks and
// their count, sorting, deleting marked words (whole or not at all), export,
// and the hand-overs to the recorder.
#include <csignal>
#include <sys/resource.h>

#include <QTest>
#include <QTreeWidget>

#include "card_fixture.h"
#include "platform/notify/recorder.h"
#include "platform/presence/presence.h"
#include "platform/text/gbk.h"
#include "programs/ferranquist/card_messages.h"
#include "platform/paths/paths.h"
#include "platform/settings/settings.h"
#include "programs/ferranquist/select_word_form.h"
#include "window-kit/click_dispatch.h"
#include "window-kit/control_identity.h"

namespace {

using namespace card_fixture;

// Literals in this source are UTF-8, while word files and notices hold GBK bytes. Expected file
// contents and messages go through here; texts read from a Qt widget are compared as QString
// instead.
std::string Gbk(const char* utf8) { return platform::utf8_to_gbk(utf8); }

// Ten words, the even ones with a meaning.
std::string TenWords() {
    // Deliberately out of order, so sorting visibly moves rows. Indexes 0, 2, 4, 6 and 8 get a
    // meaning line, so the text starts with kiwi, its meaning, then apple, then lemon.
    const char* words[] = {"kiwi", "apple", "lemon", "fig", "banana", "date", "grape", "cherry", "plum", "mango"};
    std::string text;
    for (int i = 0; i < 10; ++i) text += std::string(words[i]) + "\r\n" + (i % 2 == 0 ? Gbk("水果") + "\r\n" : "");
    return text;
}

std::vector<std::string> Words(const SelectWordForm& form) {
    std::vector<std::string> words;
    for (const CardWords::WordRow& row : form.Rows()) words.push_back(row.word);
    return words;
}

// Clears first, so exactly the given rows end up marked whatever was marked before. Row numbers
// are positions in the list as it stands, so after sorting they mean the sorted positions.
void Mark(SelectWordForm& form, std::initializer_list<int> rows) {
    form.btClear_Click();
    for (int row : rows) form.lsvWord()->topLevelItem(row)->setCheckState(0, Qt::Checked);
}

std::vector<std::string> NoticeTexts(const platform::NoticeRecorder& notices) {
    std::vector<std::string> texts;
    for (const platform::Notice& notice : notices.notices) texts.push_back(notice.text);
    return texts;
}

// Each test calls UseWordFile before it makes a form, because the constructor already loads the
// list from the word file.
class MarkingList : public Installation {};

TEST_F(MarkingList, OpensWithEveryWordMarkedAndKeepsItsCountWithTheRows) {
    UseWordFile(TenWords());
    SelectWordForm form;
    ASSERT_EQ(form.lsvWord()->topLevelItemCount(), 10);
    EXPECT_EQ(Mainbas::MarkedCount, 10);
    EXPECT_EQ(form.CountLabel(), Gbk("共10词， 标记了10词"));
    // Column 2 shows the row's number counted from 1, so the row at index 9 shows 10.
    EXPECT_EQ(form.lsvWord()->topLevelItem(9)->text(2), "10");
    EXPECT_EQ(form.lsvWord()->topLevelItem(0)->text(1), QString::fromUtf8("水果"));

    Mark(form, {1, 4, 7});  // as the learner ticks them
    EXPECT_EQ(Mainbas::MarkedCount, 3);
    // Reversing swaps each mark: 3 of 10 become 7, and row 1, ticked above, comes out unticked.
    form.btReverse_Click();
    EXPECT_EQ(Mainbas::MarkedCount, 7);
    EXPECT_EQ(form.CountLabel(), Gbk("共10词， 标记了7词"));
    EXPECT_EQ(form.lsvWord()->topLevelItem(1)->checkState(0), Qt::Unchecked);

    // Bulk marks act on the highlighted rows only.
    form.btClear_Click();
    EXPECT_EQ(Mainbas::MarkedCount, 0);
    for (int row : {2, 3, 5}) form.lsvWord()->topLevelItem(row)->setSelected(true);
    form.btBatSelect_Click();
    EXPECT_EQ(Mainbas::MarkedCount, 3);
    // Dropping the old highlight keeps rows 2 and 5 out of the next step. Of the newly highlighted
    // rows 3 and 4 only row 3 has a mark, so the count goes from 3 to 2; counting highlighted rows
    // instead of lost marks would give 1.
    form.lsvWord()->clearSelection();
    form.lsvWord()->topLevelItem(3)->setSelected(true);
    form.lsvWord()->topLevelItem(4)->setSelected(true);
    form.btBatDeSelect_Click();
    EXPECT_EQ(Mainbas::MarkedCount, 2);
    form.btSelectAll_Click();
    EXPECT_EQ(form.CountLabel(), Gbk("共10词， 标记了10词"));
}

TEST_F(MarkingList, TheTabShowsOneColumnOfButtonsAndTheMiddleIsTheMakingHalf) {
    UseWordFile("apple\r\n");
    SelectWordForm form;
    EXPECT_TRUE(form.MakingShown());
    // The two clicks are one pixel apart, on either side of the border: the last pixel above the
    // middle shows the other half, and the middle pixel itself already belongs to the making half.
    form.ImgTab_MouseDown(form.TabHeight() / 2 - 1);
    EXPECT_FALSE(form.MakingShown());
    form.ImgTab_MouseDown(form.TabHeight() / 2);
    EXPECT_TRUE(form.MakingShown());
}

TEST_F(MarkingList, DeletingFromASortedListRewritesTheFileInSortedOrder) {
    const fs::path file = UseWordFile(TenWords());
    SelectWordForm form;
    // The sort box, as the learner ticks it.
    QWidget* box = window_kit::controlByIndex(&form, "ImgCheckbox", 0);
    ASSERT_NE(box, nullptr);
    // A press without a release is enough, as the box acts on the press.
    QTest::mousePress(box, Qt::LeftButton);
    ASSERT_TRUE(form.Sorted());
    EXPECT_EQ(Words(form), (std::vector<std::string>{"apple", "banana", "cherry", "date", "fig", "grape", "kiwi",
                                                     "lemon", "mango", "plum"}));
    // Numbers follow the position and not the word: apple stood second in the file and now shows
    // 1.
    EXPECT_EQ(form.lsvWord()->topLevelItem(0)->text(2), "1");
    EXPECT_EQ(Mainbas::MarkedCount, 10) << "the marks stay";

    Mark(form, {0, 2, 9});  // apple, cherry, plum
    // Answers Yes to the question and records it, so no dialog waits for a person.
    platform::NoticeRecorder yes(platform::kAnswerYes);
    form.btDeleteWords_Click();
    ASSERT_EQ(yes.notices.size(), 1u);
    EXPECT_EQ(yes.notices[0].text, Gbk("您真的要从文件 ") + file.string() + Gbk(" 中删掉选中的这些单词？"));
    const std::string fruit = Gbk("水果");
    // The seven words left come out in sorted order, each with its own meaning line. Date, fig and
    // mango never had one, and plum's went with plum.
    EXPECT_EQ(Read(file), "banana\r\n" + fruit + "\r\ndate\r\nfig\r\ngrape\r\n" + fruit + "\r\nkiwi\r\n" + fruit +
                              "\r\nlemon\r\n" + fruit + "\r\nmango\r\n");
    EXPECT_EQ(form.lsvWord()->topLevelItemCount(), 7);
    EXPECT_EQ(Mainbas::MarkedCount, 0) << "a reload marks nothing";
    EXPECT_TRUE(form.Sorted());

    // Unsorting asks; No keeps the sorted list, Yes reloads the file's order.
    {
        platform::NoticeRecorder no(platform::kAnswerNo);
        QTest::mousePress(box, Qt::LeftButton);
        EXPECT_EQ(NoticeTexts(no), std::vector<std::string>{std::string(CardMessages::kUnsortQuestion)});
        EXPECT_TRUE(form.Sorted());
    }
}

// With one word marked, a failed rewrite must leave the bytes on disc, the ten rows and the mark
// as they were.
TEST_F(MarkingList, ADeletionThatCannotBeWrittenLeavesTheFileAndTheList) {
    const fs::path file = UseWordFile(TenWords());
    const std::string before = Read(file);
    SelectWordForm form;
    Mark(form, {0});
    platform::NoticeRecorder yes(platform::kAnswerYes);
    {
        // Writes beyond a few bytes fail while the limit holds.
        std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays, so an ordinary process may raise
        // the soft one again afterwards. With SIGXFSZ ignored, a write past the limit returns an
        // error instead of killing the test.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit tight = saved;
        // Eight bytes are far fewer than the nine remaining words need, so the rewrite is certain
        // to hit the limit.
        tight.rlim_cur = 8;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
        form.btDeleteWords_Click();
        // The limit holds for the whole process, so it is lifted before anything else is written.
        setrlimit(RLIMIT_FSIZE, &saved);
    }
    EXPECT_EQ(Read(file), before);
    EXPECT_EQ(form.lsvWord()->topLevelItemCount(), 10);
    EXPECT_EQ(Mainbas::MarkedCount, 1);
    // Two notices: the question answered with Yes, then the failure naming the file.
    ASSERT_EQ(yes.notices.size(), 2u);
    EXPECT_EQ(yes.notices[1].text, std::string(CardMessages::kRewriteFailedHead) + file.string() +
                                       std::string(CardMessages::kRewriteFailedTail));
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename(), "w.txt") << "no temporary file is left";
}

TEST_F(MarkingList, NothingMarkedOrNoRowsSayWhyAndChangeNothing) {
    const fs::path file = UseWordFile("apple\r\npear\r\n");
    SelectWordForm form;
    form.btClear_Click();
    platform::NoticeRecorder notices(platform::kAnswerYes);
    form.btDeleteWords_Click();
    form.btExport_Click();
    form.btPrintCards_Click();
    // Recording without word sounds stops at a notice window of its own, as a later test shows.
    // Installing them leaves the missing marks as the only reason to refuse.
    InstallWordSounds();
    form.btRecordMp3_Click();
    // One notice per click, in the order of the clicks. Deleting and exporting share a text;
    // printing and recording have their own.
    EXPECT_EQ(NoticeTexts(notices),
              (std::vector<std::string>{std::string(CardMessages::kNothingMarked), std::string(CardMessages::kNothingMarked),
                                        std::string(CardMessages::kNothingToPrint),
                                        std::string(CardMessages::kNothingToRecord)}));
    EXPECT_EQ(Read(file), "apple\r\npear\r\n");
    EXPECT_FALSE(fs::exists("tmplunportable.txt"));

    // A list of a file that is not there stays empty and says so.
    Mainbas::WordFileName = "missing.txt";
    // Emptied so the count below covers only what the second form says while it loads.
    notices.notices.clear();
    SelectWordForm empty;
    EXPECT_EQ(empty.lsvWord()->topLevelItemCount(), 0);
    ASSERT_EQ(notices.notices.size(), 1u);
    // A list without rows gets a different answer from a list with rows but no marks.
    empty.btDeleteWords_Click();
    EXPECT_EQ(notices.notices.back().text, CardMessages::kNothingToDelete);
}

TEST_F(MarkingList, ExportWritesTheMarkedWordsAndReplacesWithoutAsking) {
    const fs::path file = UseWordFile("apple\r\n" + Gbk("苹果") + "\r\npear\r\nplum\r\n");
    SelectWordForm form;
    Mark(form, {0, 2});
    std::string asked_folder, asked_name;
    // Stands in for the file dialog: it notes the folder and name offered and returns the word
    // file's own path, so the export overwrites the file the list came from.
    SelectWordForm::SetExportChooser([&](const std::string& folder, const std::string& name) {
        asked_folder = folder;
        asked_name = name;
        return file.string();  // the file's own name
    });
    platform::NoticeRecorder notices;
    form.btExport_Click();
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(asked_folder, Mainbas::WordFolder);
    EXPECT_EQ(asked_name, "w.txt");
    EXPECT_EQ(Read(file), "apple\r\n" + Gbk("苹果") + "\r\nplum\r\n");

    // An empty path means the dialog was cancelled. This function also replaces the one that
    // refers to this test's local strings, which would dangle once the test is over.
    SelectWordForm::SetExportChooser([](const std::string&, const std::string&) { return std::string(); });
    // The form still has apple and plum marked, so an export that went ahead would overwrite this
    // text and be noticed.
    Write(file, "kept\r\n");
    form.btExport_Click();
    EXPECT_EQ(Read(file), "kept\r\n") << "a cancelled dialog writes nothing";
}

TEST_F(MarkingList, TheRecorderGetsEachModesListAndArguments) {
    UseWordFile("apple\r\n" + Gbk("苹果") + "\r\npear\r\nplum\r\n" + Gbk("李子") + "\r\n");
    InstallWordSounds();
    WriteStubProgram(root_ / "talbrecht");
    SelectWordForm form;
    // Plum stays unmarked, so it must be missing from each list and the count passed on is 2.
    Mark(form, {0, 1});
    struct Case {
        const char* slot;
        const char* mode;
        std::string list;
    };
    // Two layouts: mp3 and tape give each word a second line for its meaning, left blank for pear,
    // which has none. The modes wav and mp3cd get the words alone.
    const Case cases[] = {
        {"btRecordMp3_Click", "mp3", "apple\r\n" + Gbk("苹果") + "\r\npear\r\n\r\n"},
        {"btRecordCD_Click", "wav", "apple\r\npear\r\n"},
        {"btRecordMp3cd_Click", "mp3cd", "apple\r\npear\r\n"},
        {"btRecordTape_Click", "tape", "apple\r\n" + Gbk("苹果") + "\r\npear\r\n\r\n"},
    };
    const std::string sounds = platform::to_suite_path(root_.string()) + "\\snd\\";
    for (const Case& c : cases) {
        // Without this, a case that started nothing could pass on the arguments left by the case
        // before.
        fs::remove(root_ / "talbrecht.args");
        platform::NoticeRecorder notices;
        ASSERT_TRUE(QMetaObject::invokeMethod(&form, c.slot));
        EXPECT_TRUE(notices.notices.empty()) << c.mode;
        // The arguments are the list's file name, the mode, the number of words and the sound
        // folder in the suite's backslash form with a closing backslash.
        EXPECT_EQ(Recorded(root_ / "talbrecht"),
                  (std::vector<std::string>{"tmplunportable.txt", c.mode, "2", sounds}))
            << c.mode;
        EXPECT_EQ(Read("tmplunportable.txt"), c.list) << c.mode;
    }
    // The buttons' Tags reach the same actions.
    fs::remove(root_ / "talbrecht.args");
    // The Tag is spelled Mp3Cd and the slot Mp3cd, so the dispatch has to bridge the difference in
    // case. Argument 1 is the mode.
    EXPECT_TRUE(window_kit::dispatchClick(&form, "btRecordMp3Cd"));
    EXPECT_EQ(Recorded(root_ / "talbrecht").at(1), "mp3cd");
}

TEST_F(MarkingList, AHandOverThatCannotBeWrittenOrARecorderThatIsMissingStartsNothing) {
    UseWordFile("apple\r\npear\r\n");
    InstallWordSounds();
    WriteStubProgram(root_ / "talbrecht");
    SelectWordForm form;
    // A folder that is not empty, under the hand-over file's name, can neither be opened for
    // writing nor be replaced by a file.
    fs::create_directories(root_ / "tmplunportable.txt" / "inside");
    platform::NoticeRecorder notices;
    form.btRecordCD_Click();
    form.btPrintWill_Click();
    EXPECT_EQ(NoticeTexts(notices), (std::vector<std::string>{std::string(CardMessages::kPortableFileFailed),
                                                              std::string(CardMessages::kPortableFileFailed)}));
    // A program started by mistake would need a moment to leave its arguments; checking at once
    // could pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(root_ / "talbrecht.args"));
    fs::remove_all(root_ / "tmplunportable.txt");

    // The list can be written again now, so the missing program is the only thing left to fail.
    fs::remove(root_ / "talbrecht");
    notices.notices.clear();
    form.btRecordCD_Click();
    EXPECT_EQ(NoticeTexts(notices), std::vector<std::string>{std::string(CardMessages::kRecorderMissing)});
    EXPECT_EQ(CardMessages::kRecorderMissing, Gbk("找不到程序“talbrecht”，请重新安装本软件。"));
}

TEST_F(MarkingList, TheCdButtonStartsTheRealRecorderOnItsList) {
    // The recorder is built beside the card program.
    const fs::path recorder = fs::path(std::getenv("KALVO_FERRANQUIST")).parent_path() / "talbrecht";
    if (!fs::exists(recorder)) GTEST_SKIP() << "no recorder beside " << std::getenv("KALVO_FERRANQUIST");
    UseWordFile("apple\r\npear\r\n");
    InstallWordSounds();
    Write(root_ / "snd" / "kalvocsnd.idx", "index");
    // The form starts the recorder from the installation folder, where the other tests put their
    // stub.
    fs::create_symlink(recorder, root_ / "talbrecht");
    SelectWordForm form;
    platform::NoticeRecorder notices;
    ASSERT_TRUE(window_kit::dispatchClick(&form, "btRecordCd"));
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(Read("tmplunportable.txt"), "apple\r\npear\r\n");
    // It holds its title while its recording window is open, and a close request ends it.
    bool started = false;
    // Waits at least ten seconds in all, 1000 rounds of 10 ms, and leaves as soon as the title is
    // held.
    for (int i = 0; i < 1000 && !started; ++i) {
        started = platform::presence::window_exists("talbrecht");
        if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(started);
    bool ended = false;
    for (int i = 0; i < 1000 && !ended; ++i) {
        // The request is repeated each round, so one that comes before the window can take it does
        // not decide the outcome.
        platform::presence::send_message("talbrecht", platform::presence::Message::Close);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ended = !platform::presence::window_exists("talbrecht");
    }
    EXPECT_TRUE(ended) << "the recording window took the close request";
}

TEST_F(MarkingList, WithoutWordSoundsTheNoticeWindowSaysSoAndNothingIsWritten) {
    UseWordFile("apple\r\n");
    // Without this setting the word sounds are not found. This notice is a modal window and not a
    // recorded one, so ModalTexts gathers its text while the click runs.
    platform::settings::remove("kalvo7", "User", "InstallPath");
    SelectWordForm form;
    const std::vector<std::string> texts = ModalTexts([&] { form.btRecordTape_Click(); });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("\xE6\x82\xA8\xE6\xB2\xA1\xE6\x9C\x89\xE6\x94\xBE\xE5\x85\x89\xE7\x9B\x98"), std::string::npos);  // 您没有放光盘
    EXPECT_FALSE(fs::exists("tmplunportable.txt"));
}

TEST_F(MarkingList, ClosingTheListOfTheCommandLineEndsTheProgram) {
    UseWordFile("apple\r\n");
    // No chooser exists here, as when the program starts with a word list. Closing the list
    // therefore ends the program, where with a chooser behind it the chooser would come back.
    auto* form = new SelectWordForm();
    form->show();
    EXPECT_EQ(ended_, 0);
    form->btWinClose_click();
    EXPECT_EQ(ended_, 1);
}

}  // namespace
