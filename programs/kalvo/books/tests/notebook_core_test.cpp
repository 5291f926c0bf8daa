// The notebook manager's commands without their windows, on a learner's folder:
// sorting with the tags following their words, copying and merging, importing a
// word file, adding typed words, and the study state the manager saves and puts back.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "learning-data/caddock/notebooks/notebook_messages.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "programs/common/settings.h"
#include "programs/kalvo/books/notebook_commands.h"
#include "programs/kalvo/books/notebook_manager.h"
#include "programs/kalvo/books/notebook_messages.h"
#include "programs/kalvo/books/tests/notebook_fixture.h"
#include "programs/kalvo/core/globals.h"

namespace {

namespace Messages = NotebookMessages;
using NotebookCommands::PairOutcome;
using NotebookCommands::StoreOutcome;

// Takes message constants and Gbk(...) results side by side. The views of such temporaries hold
// until the end of the full expression, and the texts are copied into strings before that.
std::vector<std::string> Strings(std::initializer_list<std::string_view> texts) {
    return std::vector<std::string>(texts.begin(), texts.end());
}

// Sorting is checked through both sides: the words come in the expected order and each brings its
// own tag, while the file that holds the records does not change.
TEST(NotebookSort, TheWordsTakeTheirTagsIntoTheNewOrder) {
    BookInstallation installation = MakeBookInstallation("sort");
    // Every word has a different tag, so a tag that stayed in its old place would show.
    const std::vector<NoteWord> words = {{"cat", 1}, {"running", 2}, {"sing", 3}, {"Apple", 4}, {"bee", 5}};
    struct Case {
        const char* tag;
        std::vector<NoteWord> expected;
    };
    const Case cases[] = {
        {"Normal", {{"Apple", 4}, {"bee", 5}, {"cat", 1}, {"running", 2}, {"sing", 3}}},
        // by the word read backwards: eeb, elppa, gninnur, gnis, tac
        {"Inverse", {{"bee", 5}, {"Apple", 4}, {"running", 2}, {"sing", 3}, {"cat", 1}}},
    };
    for (const Case& c : cases) {
        // Written afresh for each case, because the sort works in place and would otherwise start
        // from the order of the case before.
        WriteNotebook(installation.learner, 3, words);
        // Kept to show that sorting only rearranges the index and the tags; the records in the
        // library stay byte for byte where they were.
        const std::string library = ReadBytes(installation.learner / "note3.lib");
        Notices notices;
        EXPECT_TRUE(NotebookCommands::SortNotebook(3, NotebookCommands::SortKindOf(c.tag))) << c.tag;
        EXPECT_EQ(ReadNotebook(installation.learner, 3), c.expected) << c.tag;
        // The start of the tag file is a header of 400 bytes that has to survive the sort; only
        // the tags after it may move.
        EXPECT_EQ(ReadBytes(installation.learner / "note3.tag").substr(0, 400), TagHeader()) << c.tag;
        EXPECT_EQ(ReadBytes(installation.learner / "note3.lib"), library) << c.tag;
        EXPECT_EQ(notices.Texts(), Strings({Messages::kSorted})) << c.tag;
        // The command leaves the sorted notebook as the current one, which is why the manager has
        // to restore the study when it closes.
        EXPECT_EQ(KalvoGlobals::CurBook, "note3");
        EXPECT_EQ(KalvoGlobals::CurNotebookNo, 3);
    }
    // At random: some order of the same words, each with its own tag.
    WriteNotebook(installation.learner, 3, Numbered("w", 40));
    Notices notices;
    // No order can be expected here, so the checks below are that each word kept its tag and that
    // none was lost or doubled.
    ASSERT_TRUE(NotebookCommands::SortNotebook(3, NotebookCommands::SortKindOf("Random")));
    std::vector<NoteWord> sorted = ReadNotebook(installation.learner, 3);
    ASSERT_EQ(sorted.size(), 40u);
    // The fixture ties the tag to the number in the word, so it can be worked out from the word
    // alone: "w17" must have 17 % 6 = 5, wherever it landed.
    for (const NoteWord& w : sorted) EXPECT_EQ(w.tag, std::stoul(w.word.substr(1)) % 6) << w.word;
    // Compares the numbers and not the texts, since as text "w10" would come before "w2".
    std::sort(sorted.begin(), sorted.end(), [](const NoteWord& a, const NoteWord& b) {
        return std::stoi(a.word.substr(1)) < std::stoi(b.word.substr(1));
    });
    EXPECT_EQ(sorted, Numbered("w", 40));
}

TEST(NotebookSort, ANotebookOutOfStepOrUnreadableIsRefusedAndKeptByteForByte) {
    BookInstallation installation = MakeBookInstallation("sort-refused");
    const fs::path& learner = installation.learner;
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string_view message;
        platform::NoticeIcon icon;
    };
    // Each case breaks one of the notebook's three files. The first appends one 32-bit value, so
    // three words face four tags, and a sort could no longer tell which tag belongs to which word.
    const Case cases[] = {
        {"a tag more than words", [&] { WriteBytes(learner / "note5.tag", ReadBytes(learner / "note5.tag") + Word32(3)); },
         Messages::kTagReadError, platform::NoticeIcon::Error},
        {"no library", [&] { fs::remove(learner / "note5.lib"); }, Messages::kLibraryOpenError,
         platform::NoticeIcon::None},
        {"no index", [&] { fs::remove(learner / "note5"); }, Messages::kIndexOpenError, platform::NoticeIcon::Warning},
        {"no tags", [&] { fs::remove(learner / "note5.tag"); }, Messages::kTagReadError, platform::NoticeIcon::Error},
    };
    for (const Case& c : cases) {
        // Makes the notebook whole again, so that each case has its own damage only.
        WriteNotebook(learner, 5, {{"zebra", 1}, {"ant", 2}, {"moth", 3}});
        c.damage();
        // Taken after the damage: the comparison is with the broken state, as a refused sort must
        // neither repair nor worsen it.
        const std::vector<std::string> before = NotebookFiles(learner, 5);
        KalvoGlobals::IsNotebook = 0;
        Notices notices;
        EXPECT_FALSE(NotebookCommands::SortNotebook(5, 0)) << c.what;
        EXPECT_EQ(NotebookFiles(learner, 5), before) << c.what;
        // An assertion, because the next lines read the first notice.
        ASSERT_EQ(notices.shown.size(), 1u) << c.what;
        EXPECT_EQ(notices.shown[0].text, c.message) << c.what;
        EXPECT_EQ(notices.shown[0].icon, c.icon) << c.what;
        EXPECT_EQ(caddock::vcSetReviewNoteBookFlag(0), 0) << c.what;  // the study's paths again
    }
}

// Goes through both answers to the question and then the two refusals, always on the same pair of
// notebooks, so that any write to the target shows in its bytes.
TEST(NotebookCopy, TheTargetBecomesTheSourceAfterTheQuestion) {
    BookInstallation installation = MakeBookInstallation("copy");
    const fs::path& learner = installation.learner;
    WriteNotebook(learner, 1, Numbered("src", 5));
    WriteNotebook(learner, 3, Numbered("old", 12));
    const std::vector<std::string> target = NotebookFiles(learner, 3);
    // A number that fits neither notebook (5 and 12 words), so a command that stored its own count
    // here would be noticed.
    KalvoGlobals::CurWordCount = 77;
    {
        Notices notices({false});  // No: the target stays
        EXPECT_EQ(NotebookCommands::CopyNotebook(1, 3), PairOutcome::kDeclined);
        EXPECT_EQ(notices.Texts(), Strings({Gbk("第4个笔记本的原有内容将丢失，继续吗？")}));
        EXPECT_EQ(notices.shown[0].buttons, platform::NoticeButtons::YesNo);
        EXPECT_EQ(NotebookFiles(learner, 3), target);
    }
    {
        Notices notices;
        EXPECT_EQ(NotebookCommands::CopyNotebook(1, 3), PairOutcome::kDone);
        // All the files of the target equal the source's, so the tags are copied along with the
        // words.
        EXPECT_EQ(NotebookFiles(learner, 3), NotebookFiles(learner, 1));
        EXPECT_EQ(ReadNotebook(learner, 3), Numbered("src", 5));
        EXPECT_EQ(caddock::vcGetNotebookWordNum("note3"), 5);
    }
    EXPECT_EQ(KalvoGlobals::CurWordCount, 77);  // the study's count is not the dialog's
    // Refusals: the same notebook at once; an empty source after the question.
    Notices notices;
    EXPECT_EQ(NotebookCommands::CopyNotebook(0, 0), PairOutcome::kSameNotebook);
    // Notebook 9 was not written by this test and has no words. The loss of the target is asked
    // about first, and only then is the empty source found.
    EXPECT_EQ(NotebookCommands::CopyNotebook(9, 3), PairOutcome::kNoWords);
    EXPECT_EQ(notices.Texts(), Strings({Messages::kCopySame, Gbk("第4个笔记本的原有内容将丢失，继续吗？"),
                                        Messages::kCopyNoWords}));
    // Still the words of the earlier copy: although the question was answered with Yes, the
    // refusal came before anything was overwritten.
    EXPECT_EQ(ReadNotebook(learner, 3), Numbered("src", 5));
}

TEST(NotebookCopy, AFailedCopyIsToldAndKeepsTheTarget) {
    BookInstallation installation = MakeBookInstallation("copy-failed");
    const fs::path& learner = installation.learner;
    WriteNotebook(learner, 1, Numbered("src", 5));
    WriteNotebook(learner, 3, Numbered("old", 2));
    fs::remove(learner / "note3.tag");
    fs::create_directory(learner / "note3.tag");  // a tag file that cannot be replaced
    // Only these two are read one by one, as the tag file's name now belongs to a directory.
    const std::vector<std::string> index_and_library = {ReadBytes(learner / "note3"), ReadBytes(learner / "note3.lib")};
    Notices notices;
    // The question is answered with Yes, so the failure comes from the write itself and not from a
    // refusal beforehand.
    EXPECT_EQ(NotebookCommands::CopyNotebook(1, 3), PairOutcome::kFailed);
    EXPECT_EQ(notices.Texts(), Strings({Gbk("第4个笔记本的原有内容将丢失，继续吗？"),
                                        caddock::detail::NotebookMessages::kIndexWriteError}));
    EXPECT_EQ(notices.shown.back().icon, platform::NoticeIcon::Error);
    // The copy failed on one file of three. The other two must still be the old ones, or the words
    // and the tags of the target would no longer belong together.
    EXPECT_EQ((std::vector<std::string>{ReadBytes(learner / "note3"), ReadBytes(learner / "note3.lib")}),
              index_and_library);
    fs::remove(learner / "note3.tag");
}

// Merges twice, with the source kept and with it emptied, and then tries the pairs that are
// refused without a question.
TEST(NotebookMerge, TheSourceWordsFollowTheTargetsWithTheirTags) {
    BookInstallation installation = MakeBookInstallation("merge");
    const fs::path& learner = installation.learner;
    for (bool empty_source : {false, true}) {
        // Both are rewritten in each round, because a merge lengthens the target and the second
        // round empties the source.
        WriteNotebook(learner, 3, Numbered("s", 10));
        WriteNotebook(learner, 5, Numbered("t", 4));
        Notices notices;
        EXPECT_EQ(NotebookCommands::MergeNotebook(3, 5, empty_source), PairOutcome::kDone);
        // The expected order is the target's 4 words and then the source's 10, each group in its
        // own order, 14 in all.
        std::vector<NoteWord> expected = Numbered("t", 4);
        for (const NoteWord& w : Numbered("s", 10)) expected.push_back(w);
        EXPECT_EQ(ReadNotebook(learner, 5), expected) << empty_source;
        EXPECT_EQ(caddock::vcGetNotebookWordNum("note3"), empty_source ? 0 : 10) << empty_source;
        EXPECT_TRUE(notices.shown.empty());  // no question is asked
    }
    // Refused: the same notebook, an empty source, an empty target.
    WriteNotebook(learner, 3, Numbered("s", 10));
    WriteNotebook(learner, 6, {});
    const std::vector<std::string> before = NotebookFiles(learner, 3);
    Notices notices;
    // Asked to empty the source as well: if the same notebook were let through, the words would be
    // removed from the very notebook they were merged into.
    EXPECT_EQ(NotebookCommands::MergeNotebook(3, 3, true), PairOutcome::kSameNotebook);
    EXPECT_EQ(NotebookCommands::MergeNotebook(6, 3, false), PairOutcome::kNoWords);
    // The source is to be emptied here too, so the comparison of notebook 3 below shows that a
    // refused merge does not empty it.
    EXPECT_EQ(NotebookCommands::MergeNotebook(3, 6, true), PairOutcome::kNoWords);
    EXPECT_EQ(notices.Texts(), Strings({Messages::kMergeSame, Messages::kMergeNoWords, Messages::kMergeNoWords}));
    EXPECT_EQ(NotebookFiles(learner, 3), before);
    EXPECT_EQ(ReadNotebook(learner, 6), std::vector<NoteWord>{});
}

TEST(NotebookMerge, AFailedMergeIsToldAndKeepsBothNotebooks) {
    BookInstallation installation = MakeBookInstallation("merge-failed");
    const fs::path& learner = installation.learner;
    WriteNotebook(learner, 3, Numbered("s", 3));
    WriteNotebook(learner, 5, Numbered("t", 2));
    // The index and the tags still list three words, so the notebook does not look empty and the
    // merge only fails when it needs the records.
    fs::remove(learner / "note3.lib");  // the source's records are gone
    const std::vector<std::string> source = NotebookFiles(learner, 3), target = NotebookFiles(learner, 5);
    Notices notices;
    // With the emptying asked for: the source may be cleared only after its words have arrived in
    // the target.
    EXPECT_EQ(NotebookCommands::MergeNotebook(3, 5, true), PairOutcome::kFailed);
    EXPECT_EQ(notices.Texts(), Strings({caddock::detail::NotebookMessages::kMergeLibraryError}));
    EXPECT_EQ(NotebookFiles(learner, 3), source);
    EXPECT_EQ(NotebookFiles(learner, 5), target);
}

// Sets up an import into notebook 2 and runs it with a viewer that only records. The word file has
// five entries, of which three can be stored and two have no meaning, and the tests count on these
// numbers.
class NotebookImport : public ::testing::Test {
protected:
    void SetUp() override {
        installation_ = MakeBookInstallation("import");
        OpenFixtureDictionaries(installation_.root);
        // ImportWordFile takes no notebook, so the words go to the one made current here.
        caddock::vcSetCurNoteBook("note2");
        // apple and pear find a meaning, book brings its own, "qzx" and "look around" find none.
        WriteBytes(installation_.root / "words.txt",
                   "apple\r\nbook\r\n" + Gbk("一本书") + "\r\npear\r\nqzx\r\nlook around\r\n");
    }
    // Runs one import, checks its outcome and returns how often the viewer was called. "count" is
    // the number of words the caller says the notebook has, as a dialog would pass it on. The
    // blanks around the path are on purpose: the import has to cut them off before it opens the
    // file.
    int Import(NotebookCommands::ImportMode mode, int count, NotebookCommands::ImportOutcome expected) {
        viewed_.clear();
        auto outcome = NotebookCommands::ImportWordFile(" " + (installation_.root / "words.txt").string() + " ", mode,
                                                        count, [this](const std::string& path) { viewed_.push_back(path); });
        EXPECT_EQ(outcome, expected);
        return static_cast<int>(viewed_.size());
    }
    BookInstallation installation_;
    // The paths handed to the viewer by the latest import; emptied at the start of each one.
    std::vector<std::string> viewed_;
};

TEST_F(NotebookImport, TheCountIsToldAndTheWordsWithoutMeaningAreShown) {
    using Mode = NotebookCommands::ImportMode;
    using Outcome = NotebookCommands::ImportOutcome;
    const fs::path& learner = installation_.learner;
    WriteNotebook(learner, 2, {{"old", 4}, {"older", 5}});
    {
        Notices notices;
        // Two words are there and three are added, which makes the count of 5 passed to the next
        // imports.
        EXPECT_EQ(Import(Mode::kAppend, 2, Outcome::kImported), 1);
        EXPECT_EQ(notices.Texts(), Strings({Gbk("文件里的3个单词成功存入笔记本。")}));
        // A bare file name, to be found in the learner's folder, which is the current one.
        EXPECT_EQ(viewed_, std::vector<std::string>{"nomeanword.txt"});
        EXPECT_EQ(ReadBytes(learner / "nomeanword.txt"),
                  Gbk("以下单词或词组找不到词义，未被添加进笔记本。请自行添加词义后，另存为其他文件，再进行装入。") +
                      "\r\nqzx\r\nlook around\r\n");
        // Words already there keep their place and their tags; the new ones follow in file order
        // with tag 0.
        EXPECT_EQ(ReadNotebook(learner, 2), (std::vector<NoteWord>{{"old", 4}, {"older", 5}, {"apple", 0}, {"book", 0},
                                                                   {"pear", 0}}));
    }
    // Overwrite on a notebook with words asks first; Cancel keeps it and the dialog.
    const std::vector<std::string> before = NotebookFiles(learner, 2);
    {
        Notices notices({false});
        EXPECT_EQ(Import(Mode::kOverwrite, 5, Outcome::kDeclined), 0);
        EXPECT_EQ(notices.Texts(), Strings({Messages::kOverwriteQuestion}));
        EXPECT_EQ(notices.shown[0].buttons, platform::NoticeButtons::OkCancel);
        EXPECT_EQ(NotebookFiles(learner, 2), before);
    }
    {
        Notices notices;
        EXPECT_EQ(Import(Mode::kOverwrite, 5, Outcome::kImported), 1);
        EXPECT_EQ(notices.Texts(), Strings({Messages::kOverwriteQuestion, Gbk("文件里的3个单词成功存入笔记本。")}));
        // Three and not eight: the five words from before are replaced.
        EXPECT_EQ(ReadNotebook(learner, 2).size(), 3u);
    }
    // An empty notebook is written afresh without a question, whatever the option.
    WriteNotebook(learner, 2, {});
    for (Mode mode : {Mode::kAppend, Mode::kOverwrite}) {
        Notices notices;
        // The count passed is 0 in both rounds, although the second finds the three words of the
        // first. No question comes then either, so it is the caller's count that decides whether
        // to ask.
        Import(mode, 0, Outcome::kImported);
        EXPECT_EQ(notices.Texts(), Strings({Gbk("文件里的3个单词成功存入笔记本。")}));
        EXPECT_EQ(ReadNotebook(learner, 2).size(), 3u);
    }
}

// The desktop's viewer (a stub opener on the PATH that keeps what it was handed)
// gets the list of words without meanings in UTF-8; the list itself stays GBK.
TEST_F(NotebookImport, TheViewerReadsTheListOfWordsWithoutMeaningsAsUtf8) {
    // The stub writes into "received", which lies outside the learner's folder and so cannot be
    // mistaken for the list itself.
    const fs::path bin = installation_.root / "bin", received = installation_.root / "received.txt";
    fs::create_directories(bin);
    {
        // In a block of its own so that the script is written out and closed before it is run.
        std::ofstream opener(bin / "xdg-open");
        // Copies to a ".part" name and then renames it. The final name appears only when the
        // content is complete, so the waiting below cannot read half a file.
        opener << "#!/bin/sh\ncp \"$1\" '" << received.string() << ".part' && mv '" << received.string() << ".part' '"
               << received.string() << "'\n";
    }
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    const std::string old_path = std::getenv("PATH");
    // The stub's folder goes in front so that it is found before an installed opener; the old path
    // stays behind it because the script needs cp and mv.
    setenv("PATH", (bin.string() + ":" + old_path).c_str(), 1);
    {
        Notices notices;
        EXPECT_EQ(NotebookCommands::ImportWordFile((installation_.root / "words.txt").string(),
                                                   NotebookCommands::ImportMode::kAppend, 0,
                                                   NotebookCommands::ShowGbkTextInViewer),
                  NotebookCommands::ImportOutcome::kImported);
    }
    // PATH belongs to the whole process, so the stub must not be found by later tests.
    setenv("PATH", old_path.c_str(), 1);
    // The opener is a separate process that may finish after the import has returned. Waits in
    // steps of 20 ms, at most 150 times, so about 3 seconds, and then lets the comparison below
    // fail.
    for (int i = 0; i < 150 && !fs::exists(received); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string heading = "以下单词或词组找不到词义，未被添加进笔记本。请自行添加词义后，另存为其他文件，再进行装入。";
    EXPECT_EQ(ReadBytes(received), heading + "\r\nqzx\r\nlook around\r\n");
    // The same text in the other encoding: the conversion was made for the viewer on a copy and
    // did not rewrite the learner's list.
    EXPECT_EQ(ReadBytes(installation_.learner / "nomeanword.txt"), Gbk(heading.c_str()) + "\r\nqzx\r\nlook around\r\n");
}

TEST_F(NotebookImport, NoViewerWhenEveryWordHasAMeaningAndNothingWithoutTheMeaningLibrary) {
    using Mode = NotebookCommands::ImportMode;
    using Outcome = NotebookCommands::ImportOutcome;
    const fs::path& learner = installation_.learner;
    // A list from an earlier import has to go when the new one has nothing to list, or its words
    // would seem to belong to this import.
    WriteBytes(learner / "nomeanword.txt", "left by an earlier import");
    WriteBytes(installation_.root / "words.txt", "apple\r\npear\r\n");
    {
        Notices notices;
        EXPECT_EQ(Import(Mode::kAppend, 0, Outcome::kImported), 0);
        EXPECT_EQ(notices.Texts(), Strings({Gbk("文件里的2个单词成功存入笔记本。")}));
        EXPECT_FALSE(fs::exists(learner / "nomeanword.txt"));
    }
    // No file name: its message only. No meaning library: its message, the notebook untouched.
    const std::vector<std::string> before = NotebookFiles(learner, 2);
    // Removed after a successful import, so the failure below also shows that the library is
    // looked for again at the next one.
    fs::remove(installation_.root / "dictlib" / "wm20000.idx");
    Notices notices;
    // Blanks alone count as no name. The empty viewer can be passed because this import ends
    // before there is anything to show.
    EXPECT_EQ(NotebookCommands::ImportWordFile("   ", Mode::kAppend, 2, {}), Outcome::kNoFile);
    EXPECT_EQ(Import(Mode::kAppend, 2, Outcome::kFailed), 0);
    EXPECT_EQ(notices.Texts(), Strings({Messages::kNoFileChosen, Messages::kMeaningLibraryError}));
    EXPECT_EQ(NotebookFiles(learner, 2), before);
}

// Each case starts with "apple" alone in notebook 4, so a count of 1 afterwards means that nothing
// was stored and 2 that the word was.
TEST(NotebookAddWords, TheRepeatRuleAndTheFirstMeaningLineDecideWhatIsStored) {
    BookInstallation installation = MakeBookInstallation("add-words");
    OpenFixtureDictionaries(installation.root);
    using Mode = NotebookCommands::RepeatMode;
    struct Case {
        const char* what;
        const char* word;
        const char* meaning;  // UTF-8
        Mode mode;
        // Answers for the repeat question, in order; empty where no question is expected.
        std::vector<bool> answers;
        StoreOutcome outcome;
        int questions;
        int words_after;
    };
    // The first row shows that a repeat is recognised whatever its case. The new word " book " is
    // stored without being asked about. In "  \nn.梨" the blank first line decides, so nothing is
    // stored although the second line has a meaning.
    const Case cases[] = {
        {"NoAdd, present in another case", "APPLE", "n.苹果", Mode::kNoAdd, {}, StoreOutcome::kSkipped, 0, 1},
        {"Ask, No", "apple", "n.苹果", Mode::kAsk, {false}, StoreOutcome::kSkipped, 1, 1},
        {"Ask, Yes", "apple", "n.苹果", Mode::kAsk, {true}, StoreOutcome::kStored, 1, 2},
        {"Add, present", "apple", "n.苹果", Mode::kAdd, {}, StoreOutcome::kStored, 0, 2},
        {"Ask, new word", " book ", "n.书\nmore", Mode::kAsk, {}, StoreOutcome::kStored, 0, 2},
        {"an empty first line", "pear", "  \nn.梨", Mode::kAdd, {}, StoreOutcome::kNothing, 0, 1},
        {"an empty word", "  ", "n.梨", Mode::kAdd, {}, StoreOutcome::kNothing, 0, 1},
    };
    for (const Case& c : cases) {
        WriteNotebook(installation.learner, 4, {});
        // Put there directly through caddock and not through StoreWord, so the starting word does
        // not depend on the rules under test.
        ASSERT_EQ(caddock::vcFullAppendNotebook("note4", "apple", Gbk("苹果"), "[x]"), 0);
        Notices notices(c.answers);
        EXPECT_EQ(NotebookCommands::StoreWord(4, c.word, Gbk(c.meaning), c.mode), c.outcome) << c.what;
        EXPECT_EQ(static_cast<int>(notices.shown.size()), c.questions) << c.what;
        // Looks at the first notice only when one is expected, since the list is empty otherwise.
        if (c.questions) EXPECT_EQ(notices.shown[0].text, Messages::kAlreadyThere) << c.what;
        EXPECT_EQ(caddock::vcGetNotebookWordNum("note4"), c.words_after) << c.what;
    }
    // The record: the word as typed less its blanks, the dictionary's pronunciation ("[]"
    // when it has none) and the first meaning line only; its tag 0.
    WriteNotebook(installation.learner, 4, {});
    // The line ends with a carriage return as well as a line feed; neither may reach the record.
    ASSERT_EQ(NotebookCommands::StoreWord(4, " book ", Gbk("n.书\r\nmore"), Mode::kAdd), StoreOutcome::kStored);
    ASSERT_EQ(NotebookCommands::StoreWord(4, "Qzx", Gbk("自造"), Mode::kAdd), StoreOutcome::kStored);
    // One "$" opens the library and each record ends with another: "book", its pronunciation in
    // brackets and its meaning, then "Qzx" with empty brackets.
    EXPECT_EQ(ReadBytes(installation.learner / "note4.lib"), "$book[buk]n." + Gbk("书") + "$Qzx[]" + Gbk("自造") + "$");
    EXPECT_EQ(ReadNotebook(installation.learner, 4), (std::vector<NoteWord>{{"book", 0}, {"Qzx", 0}}));
}

TEST(NotebookAddWords, AWordOrAnExpressionIsLookedUpInItsDictionary) {
    BookInstallation installation = MakeBookInstallation("look-up");
    OpenFixtureDictionaries(installation.root);
    // "typed" tells whether there was anything to look up and "found" whether a dictionary had it,
    // so blanks alone can be told from an unknown word.
    struct Case {
        const char* typed;
        bool typed_text;
        bool found;
        const char* meaning_start;  // UTF-8
    };
    // A blank inside or in front makes the text an expression, while blanks at the end do not:
    // "apple  " is still found as a word.
    const Case cases[] = {
        {"apple", true, true, "n.苹果"},
        {"apple  ", true, true, "n.苹果"},
        {"look up", true, true, "v.查找"},
        {" look", true, false, ""},  // a leading blank: an expression, and "look" is none
        {"qzx", true, false, ""},
        {"   ", false, false, ""},
    };
    for (const Case& c : cases) {
        const NotebookCommands::LookUp look_up = NotebookCommands::LookUpMeaning(c.typed);
        EXPECT_EQ(look_up.typed, c.typed_text) << c.typed;
        EXPECT_EQ(look_up.found, c.found) << c.typed;
        // Every text starts with an empty one, so for the rows that find nothing only the two
        // flags above are decisive.
        EXPECT_TRUE(look_up.meaning.starts_with(Gbk(c.meaning_start))) << c.typed << ": " << look_up.meaning;
    }
    // Every line of a meaning the dictionary gives.
    EXPECT_NE(NotebookCommands::LookUpMeaning("apple").meaning.find(Gbk("苹果树")), std::string::npos);
    // The line is cut at its end and loses its outer blanks; a text without a line end is taken
    // whole.
    EXPECT_EQ(NotebookCommands::FirstMeaningLine("  n.x  \r\nmore"), "n.x");
    EXPECT_EQ(NotebookCommands::FirstMeaningLine("only"), "only");
}

// Plays the manager's visit without a window: Open saves the study and raises the flags,
// MakeCurrent does what a command does to it, RestoreStudy brings it back and CloseFlags settles
// the flags, in this order.
TEST(NotebookStudy, LeavingPutsTheStudyBackWithAFreshCountAndTheFlags) {
    BookInstallation installation = MakeBookInstallation("study");
    const fs::path& learner = installation.learner;
    LearnerSettings learner_settings("tom.KVR");
    // One letter for each notebook in order, read straight from tom's own section; "?" marks a
    // flag that is missing.
    auto flags = [&] {
        std::string all;
        for (int n = 0; n < 20; ++n) all += learner_settings.Get(LearnerSettings::NotebookInUseKey(n), "?").substr(0, 1);
        return all;
    };
    // A book studied: the state comes back as it was, every flag "no".
    KalvoGlobals::CurBook = "1b0";
    KalvoGlobals::CurWordCount = 10;
    // The returned value is the only record of the study from before, so it has to be kept until
    // RestoreStudy.
    NotebookManager::SavedStudy saved = NotebookManager::Open();
    EXPECT_EQ(flags(), std::string(20, 'y'));
    NotebookManager::MakeCurrent(6);
    NotebookManager::RestoreStudy(saved);
    // Comes after RestoreStudy because the flags follow the study that was put back: false for a
    // book, with every flag "n", and true below, where notebook 3 keeps its "y".
    EXPECT_FALSE(NotebookManager::CloseFlags());
    EXPECT_EQ(KalvoGlobals::CurBook, "1b0");
    EXPECT_EQ(KalvoGlobals::CurWordCount, 10);
    EXPECT_EQ(flags(), std::string(20, 'n'));
    // Notebook 3 studied and changed meanwhile: counted afresh, its flag "yes" again.
    WriteNotebook(learner, 3, Numbered("w", 8));
    // -1 is the value a choice of a notebook stores here; 0 means that a book is studied.
    KalvoGlobals::IsNotebook = -1;
    KalvoGlobals::CurBook = "note3";
    KalvoGlobals::CurNotebookNo = 3;
    KalvoGlobals::CurWordCount = 8;
    saved = NotebookManager::Open();
    NotebookManager::MakeCurrent(9);
    // Shrinks the notebook after the study was saved with 8 words, so the saved count and the real
    // one differ and the 2 below must come from the files.
    WriteNotebook(learner, 3, Numbered("w", 2));
    NotebookManager::RestoreStudy(saved);
    EXPECT_TRUE(NotebookManager::CloseFlags());
    EXPECT_EQ(KalvoGlobals::CurBook, "note3");
    EXPECT_EQ(KalvoGlobals::CurNotebookNo, 3);
    EXPECT_EQ(KalvoGlobals::CurWordCount, 2);
    EXPECT_EQ(flags(), "nnnynnnnnnnnnnnnnnnn");
    KalvoGlobals::IsNotebook = 0;
}

TEST(NotebookStudy, ChoosingAndNaming) {
    MakeBookInstallation("choose");
    struct NumberCase {
        int n;
        int expected;
    };
    // The first and the last notebook, through the name and back to the number.
    for (const NumberCase& c : {NumberCase{0, 0}, NumberCase{19, 19}}) {
        EXPECT_EQ(NotebookManager::NotebookNumberOf(NotebookManager::NotebookName(c.n)), c.expected);
    }
    // Only the exact spelling of a valid name counts: a number past 19, none at all, a leading
    // zero, text after the number, a book's name and a longer name that merely ends like one all
    // give -1.
    for (const char* other : {"note20", "note", "note03", "note1x", "1b0", "zjnote1"})
        EXPECT_EQ(NotebookManager::NotebookNumberOf(other), -1) << other;
    {
        Notices notices;
        // -1 stands for no selected row, and the next call passes a row that shows 0 words. Both
        // stop with a message before any part of the study changes.
        EXPECT_FALSE(NotebookManager::ChooseNotebook(-1, 5, "x"));
        EXPECT_FALSE(NotebookManager::ChooseNotebook(4, 0, "x"));
        EXPECT_EQ(notices.Texts(), Strings({Messages::kChooseANotebook, Messages::kNoWordsInNotebook}));
        EXPECT_EQ(notices.shown[0].icon, platform::NoticeIcon::Warning);
        EXPECT_EQ(KalvoGlobals::IsNotebook, 0);
        EXPECT_EQ(KalvoGlobals::CurBook, "");
    }
    // Takes the number, the count as shown and the label, and stores them as the study without
    // reading the files; this test never wrote notebook 12, and the count is 7 all the same.
    ASSERT_TRUE(NotebookManager::ChooseNotebook(12, 7, "13.x"));
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("CurrentNoteBook", ""), " 12");
    EXPECT_EQ(KalvoGlobals::CurBook, "note12");
    EXPECT_EQ(KalvoGlobals::CurBookTitle, "13.x");
    EXPECT_EQ(KalvoGlobals::CurWordCount, 7);
    EXPECT_EQ(KalvoGlobals::IsNotebook, -1);
    // A notebook has no units, so the mark that an earlier book may have left is cleared.
    EXPECT_EQ(KalvoGlobals::BookHasUnits, 0);
    EXPECT_EQ(caddock::vcSetReviewNoteBookFlag(0), 0);
    KalvoGlobals::IsNotebook = 0;
    // A name keeps what is inside its outer blanks, an empty one too.
    EXPECT_EQ(NotebookManager::SaveNotebookName(2, "  " + Gbk("我的 单词") + " "), Gbk("我的 单词"));
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("book2", ""), Gbk("我的 单词"));
    EXPECT_EQ(NotebookManager::SaveNotebookName(2, "   "), "");
    // The fallback "default" would appear if the empty name had not been stored.
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("book2", "default"), "");
    // Set by saving a name, an empty one included.
    EXPECT_EQ(KalvoGlobals::NotebookRenamed, -1);
    EXPECT_EQ(NotebookManager::RowLabel(2, ""), "3.");
}

}  // namespace
