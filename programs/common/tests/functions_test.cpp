// The common routines: arguments, centring, dates, shuffles, file tests, the
// sentence program's folder, running a program, and the copy with its outcomes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "common/system/registry.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "platform/notify/notify.h"
#include "platform/clock/clock.h"
#include "platform/process/process.h"
#include "platform/settings/registry.h"
#include "platform/ui/events.h"

namespace fs = std::filesystem;
using comFunctions::CopyOutcome;
using comFunctions::CopyScope;

namespace {

// Makes the parent folders first, because an ofstream does not create them. Binary mode keeps line
// ends as given, and the unnamed stream closes at the end of the statement, so the bytes are
// written before the code under test looks at the file.
void write_file(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads the raw bytes. A file that cannot be opened yields an empty string rather than an error,
// so a test that cares about existence has to check it separately.
std::string read_file(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// One command line, the number of the wanted argument counted from 1, and the text expected for
// it.
struct ArgCase {
    const char* line;
    int n;
    const char* expected;
};

TEST(CommandArgTest, BlanksSeparateAndQuotesGroup) {
    // A single blank ends an argument, so "a  b" splits into "a", "" and "b". Blanks at the outer
    // ends are dropped first, or "tom.KVR" in the selector line would not be number 2. A number
    // below 1 or past the last argument gives an empty string, the same result as an empty
    // argument.
    const ArgCase cases[] = {
        {"a  b", 1, "a"},
        {"a  b", 2, ""},  // two blanks give an empty argument
        {"a  b", 3, "b"},
        {"a  b", 4, ""},
        {"\"C:\\Program Files\\k.exe\" y", 1, "C:\\Program Files\\k.exe"},
        {"\"C:\\Program Files\\k.exe\" y", 2, "y"},
        {"\"abc", 1, "ab"},  // no closing quote: first and last characters go
        {"  selector tom.KVR  ", 2, "tom.KVR"},
        {"", 1, ""},
        {"x", 0, ""},
        {"x", -1, ""},
    };
    for (const ArgCase& c : cases)
        EXPECT_EQ(comFunctions::GetCommandArg(c.line, c.n), c.expected) << "[" << c.line << "] " << c.n;

    // SetCommandArgs stores the list that the one-argument GetCommandArg reads. With four entries
    // stored, number 5 is past the end and comes back empty.
    comFunctions::SetCommandArgs({"digest", "tom.KVR", "3", "tmpdictdigest.txt"});
    EXPECT_EQ(comFunctions::GetCommandArg(1), "digest");
    EXPECT_EQ(comFunctions::GetCommandArg(4), "tmpdictdigest.txt");
    EXPECT_EQ(comFunctions::GetCommandArg(5), "");
    const char* argv[] = {"kalvo", "selector", "tom.KVR", nullptr};
    comFunctions::SetCommandArgs(3, argv);
    EXPECT_EQ(comFunctions::GetCommandArg(1), "selector") << "the program's own name is not an argument";
    // The stored arguments are shared by the whole process, so they are emptied for the tests that
    // follow.
    comFunctions::SetCommandArgs({});
}

TEST(SmallRoutinesTest, CutCentreAndDates) {
    using namespace std::string_literals;
    // The s suffix makes a std::string with its full length. A plain literal would already end at
    // the NUL, and there would be nothing left to cut.
    EXPECT_EQ(comFunctions::CutAtNul("word\0rest"s), "word");
    EXPECT_EQ(comFunctions::CutAtNul("\0"s), "");
    EXPECT_EQ(comFunctions::CutAtNul("\xC4\xE3"), "\xC4\xE3");  // 你

    // The window's half is taken from the area's half, each rounded down on its own: 400 - 305 / 2
    // is 400 - 152 = 248.
    EXPECT_EQ(comFunctions::CenteredTopLeft({0, 0, 800, 800}, {386, 305}), QPoint(207, 248));
    // Both halves lose their fraction here: 801 / 2 is 400 and 3 / 2 is 1, giving 399; downwards
    // it is 300 - 1 = 299.
    EXPECT_EQ(comFunctions::CenteredTopLeft({0, 0, 801, 601}, {3, 3}), QPoint(399, 299)) << "halves round down";
    // The area's own corner is added: 100 + 400 - 100 = 400 and 50 + 300 - 50 = 300.
    EXPECT_EQ(comFunctions::CenteredTopLeft({100, 50, 800, 600}, {200, 100}), QPoint(400, 300));

    // Serial 2 is the first day of 1900, which puts day 0 at 30 December 1899. Month and day are
    // padded to two digits.
    EXPECT_EQ(comFunctions::FormatDateDotted(2), "1900.01.01");
    EXPECT_EQ(comFunctions::FormatDateDotted(platform::day_serial(2026, 12, 9)), "2026.12.09");
}

TEST(SmallRoutinesTest, ShufflesArePermutationsOfTheFirstEntries) {
    std::vector<std::int32_t> indexes(10);
    std::iota(indexes.begin(), indexes.end(), 0);
    std::set<std::vector<std::int32_t>> orders_of_two;
    for (int run = 0; run < 50; ++run) {
        // The shuffle works in place and the vector is not reset between runs. The first six
        // entries must therefore still hold 0 to 5 after repeated shuffles, with the entries
        // behind them untouched.
        comFunctions::ShuffleIndexes(indexes, 6);
        std::vector<std::int32_t> first(indexes.begin(), indexes.begin() + 6);
        std::sort(first.begin(), first.end());
        EXPECT_EQ(first, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(indexes[6], 6);
        EXPECT_EQ(indexes[9], 9);
        // The pair starts from the same order in each run, so finding both orders shows that the
        // shuffle sometimes swaps and sometimes does not. With a fair shuffle, fifty runs miss one
        // of the orders about once in 2^49.
        std::vector<std::int32_t> two = {0, 1};
        comFunctions::ShuffleIndexes(two, 2);
        orders_of_two.insert(two);
    }
    EXPECT_EQ(orders_of_two.size(), 2u) << "a two-word list is shuffled too";
    comFunctions::ShuffleIndexes(indexes, 99);  // a count past the array stays inside it
}

TEST(SmallRoutinesTest, WaitingKeepsTheEventPumpRunning) {
    int pumped = 0;
    // The pump refers to a local counter, so the previous one must be put back before this test
    // returns.
    platform::EventPump previous = platform::set_event_pump([&pumped] { ++pumped; });
    // The steady clock cannot be set back or forward, so a change of system time during the wait
    // does not disturb the measurement.
    auto start = std::chrono::steady_clock::now();
    comFunctions::WaitFor(30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
    EXPECT_GT(pumped, 0);
    platform::set_event_pump(std::move(previous));
}

// Gives a test its own empty folder and removes it afterwards. The process id and the test name
// are both part of the folder name, so test processes running side by side do not share files.
class FileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("kalvo_modules_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that broke off may have left a folder under the same name, and its files
        // would upset the counts and the existence checks.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        std::error_code ignored;
        // Write permission on the folder is restored before the removal, since entries cannot be
        // deleted from a folder the owner may not write to. The error_code overloads keep a failed
        // clean-up from throwing.
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root_, ignored);
    }
    std::string at(const std::string& relative) const { return (root_ / relative).string(); }
    fs::path root_;
};

using FileTests = FileFixture;

TEST_F(FileTests, ExistsAndForcedDelete) {
    write_file(at("plain.txt"), "x");
    write_file(at("locked.txt"), "x");
    // Replacing the permissions with owner read alone makes the file read-only. It must still
    // count as existing, and the forced delete must still remove it.
    fs::permissions(at("locked.txt"), fs::perms::owner_read, fs::perm_options::replace);
    write_file(at(".hidden"), "x");
    fs::create_directories(at("folder"));

    EXPECT_TRUE(comFunctions::FileExists(at("plain.txt")));
    // The name on disk is in lower case, so on a case-sensitive file system this needs a search of
    // the folder rather than a direct look-up.
    EXPECT_TRUE(comFunctions::FileExists(at("PLAIN.TXT"))) << "names match without regard to case";
    EXPECT_TRUE(comFunctions::FileExists(at("locked.txt")));
    EXPECT_FALSE(comFunctions::FileExists(at(".hidden")));
    EXPECT_FALSE(comFunctions::FileExists(at("folder")));
    EXPECT_FALSE(comFunctions::FileExists(at("missing.txt")));
    EXPECT_FALSE(comFunctions::FileExists(""));

    comFunctions::DeleteFileForced(at("locked.txt"));
    EXPECT_FALSE(fs::exists(at("locked.txt")));
    // A missing file and a folder are both passed over without an exception; the test would fail
    // on one.
    comFunctions::DeleteFileForced(at("missing.txt"));
    comFunctions::DeleteFileForced(at("folder"));
    EXPECT_TRUE(fs::is_directory(at("folder"))) << "folders are never deleted";
}

// A folder that never got its data tells the learner how to make it; one whose
// files exist but cannot be read keeps the program's own message.
TEST_F(FileTests, DictionariesThatCannotOpenForWantOfDataSaySo) {
    const std::string_view broken = "broken";
    // The folder exists but is empty. A folder that does not exist at all, checked below, counts
    // as missing data in the same way.
    EXPECT_TRUE(comFunctions::InstallationDataMissing(root_.string()));
    EXPECT_EQ(comFunctions::DictionariesFailedMessage(root_.string(), broken), comFunctions::kNoInstallationData);
    EXPECT_TRUE(comFunctions::InstallationDataMissing(at("not-made")));
    // Either sign is enough by itself: an empty DictLib folder here, and after its removal an
    // empty bookindex.txt. What they hold is not looked at, so damaged data keeps the caller's own
    // message.
    fs::create_directories(at("DictLib"));
    EXPECT_FALSE(comFunctions::InstallationDataMissing(root_.string()));
    EXPECT_EQ(comFunctions::DictionariesFailedMessage(root_.string(), broken), broken);
    fs::remove(at("DictLib"));
    write_file(at("bookindex.txt"), "");
    EXPECT_FALSE(comFunctions::InstallationDataMissing(root_.string()));
}

TEST(SentenceProgramTest, TheFolderComesFromTheRegistryValue) {
    // The value may remain from an earlier test or run, so it is deleted before the answer for a
    // missing value, an empty path, is checked.
    brambix::vcDeleteKeyValue(platform::settings::kCurrentUser, "Software\\Tarvinsoft\\Sentavo", "InstallPath");
    EXPECT_EQ(comFunctions::GetSentenceProgramPath(), "");
    // A return of 0 means the value was written. ASSERT stops here otherwise, since the next check
    // would have nothing to read.
    ASSERT_EQ(brambix::vcWriteKeyValueString(platform::settings::kCurrentUser, "Software\\Tarvinsoft\\Sentavo",
                                             "InstallPath", "/opt/sentavo/"),
              0);
    EXPECT_EQ(comFunctions::GetSentenceProgramPath(), "/opt/sentavo/");
}

TEST(RunAndWaitTest, TheExitCodeOrAFailure) {
    // These are the standard Unix commands that do nothing but exit with 0 and 1, so the result is
    // the child's own exit code.
    EXPECT_EQ(comFunctions::RunAndWait("true", {}), 0);
    EXPECT_EQ(comFunctions::RunAndWait("false", {}), 1);
    EXPECT_EQ(comFunctions::RunAndWait("/no/such/program", {}), platform::kProgramMissing);
}

using CopyTests = FileFixture;

TEST_F(CopyTests, APatternCopiesTheMatchingFilesOnly) {
    write_file(at("learner/a.tag"), "tags");
    write_file(at("learner/note0"), "index");
    write_file(at("learner/sub/deep.txt"), "not copied");
    std::vector<std::pair<int, int>> steps;
    comFunctions::CopyProgress progress;
    progress.on_progress = [&steps](int done, int total) { steps.emplace_back(done, total); };

    // The source mixes a folder name in the wrong case with a backslash and a pattern, and still
    // has to be found. As on Windows, *.* also matches names without a dot, such as note0.
    EXPECT_EQ(comFunctions::CopyFiles(at("LEARNER") + "\\*.*", at("backup"), progress), CopyOutcome::Copied);
    EXPECT_EQ(read_file(at("backup/a.tag")), "tags");
    EXPECT_EQ(read_file(at("backup/note0")), "index");
    EXPECT_FALSE(fs::exists(at("backup/sub")));
    // Progress is reported once before the first file and again after each one. The total counts
    // the matching files only, so the subfolder does not raise it to 3.
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));

    write_file(at("bdclib/zj1.lib"), "mine");
    write_file(at("bdclib/1b1.lib"), "installed");
    EXPECT_EQ(comFunctions::CopyFiles(at("bdclib") + "\\zj*.*", at("backup/bdclib")), CopyOutcome::Copied);
    EXPECT_TRUE(fs::exists(at("backup/bdclib/zj1.lib")));
    EXPECT_FALSE(fs::exists(at("backup/bdclib/1b1.lib")));
}

TEST_F(CopyTests, OneFileGoesToItsNewPathOrIntoAFolder) {
    write_file(at("usernote.mdb"), "notes");
    // The target does not exist yet, so it is taken as the new file's full path and its parent
    // folders are made.
    EXPECT_EQ(comFunctions::CopyFiles(at("usernote.mdb"), at("b/usernote/usernote.mdb")), CopyOutcome::Copied);
    EXPECT_EQ(read_file(at("b/usernote/usernote.mdb")), "notes");
    // The copy above has turned b/usernote into a folder, so this time the target is a place to
    // put the file, under its own name. The order of the two copies matters: without the first,
    // the same target would be taken for a file name.
    EXPECT_EQ(comFunctions::CopyFiles(at("usernote.mdb"), at("b/usernote")), CopyOutcome::Copied);
    EXPECT_EQ(read_file(at("b/usernote/usernote.mdb")), "notes");
}

TEST_F(CopyTests, AnUnwritableTargetOrAMissingSourceFails) {
    write_file(at("src/a.txt"), "a");
    write_file(at("plainfile"), "I am a file");
    // A path below a regular file cannot be made, even by root.
    EXPECT_EQ(comFunctions::CopyFiles(at("src") + "\\*.*", at("plainfile/backup")), CopyOutcome::Failed);
    EXPECT_EQ(comFunctions::CopyFiles(at("src/a.txt"), at("plainfile/a.txt")), CopyOutcome::Failed);
    EXPECT_EQ(read_file(at("plainfile")), "I am a file");
    // A missing file, a pattern in a missing folder and an empty source all count as failures, not
    // as a copy of nothing.
    EXPECT_EQ(comFunctions::CopyFiles(at("nothing/here.txt"), at("dst")), CopyOutcome::Failed);
    EXPECT_EQ(comFunctions::CopyFiles(at("nothing") + "\\*.*", at("dst")), CopyOutcome::Failed);
    EXPECT_EQ(comFunctions::CopyFiles("", at("dst")), CopyOutcome::Failed);
}

TEST_F(CopyTests, RegularFilesOnlyLeavesLinksAndSteppingNamesOut) {
    write_file(at("outside/secret"), "secret");
    write_file(at("src/plain.tag"), "plain");
    // On Unix a backslash is an ordinary character, so this makes a single file in src whose name
    // contains "..\..\". Read with backslashes as separators, the name would lead out of the
    // target folder.
    write_file(at("src/..\\..\\escape.tag"), "climbing");
    write_file(at("src/sub/deep.tag"), "deep");
    fs::create_symlink(at("outside/secret"), at("src/link.tag"));
    fs::create_directory_symlink(at("outside"), at("src/linkdir"));
    for (CopyScope scope : {CopyScope::FilesOnly, CopyScope::RegularFilesOnly}) {
        // The target is emptied for each scope; otherwise link.tag from the first round would
        // still be there in the second.
        fs::remove_all(at("dst"));
        // Entries that the scope leaves out do not count as failures: the result is Copied in both
        // rounds.
        EXPECT_EQ(comFunctions::CopyFiles(at("src") + "\\*.*", at("dst"), {}, scope), CopyOutcome::Copied);
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(at("dst"))) names.insert(entry.path().filename().string());
        if (scope == CopyScope::FilesOnly)
            EXPECT_TRUE(names.contains("link.tag")) << "a link counts as the file it names";
        else
            EXPECT_EQ(names, std::set<std::string>{"plain.tag"});
    }
    // Named alone, a link or a folder is refused.
    EXPECT_EQ(comFunctions::CopyFiles(at("src/link.tag"), at("one/x.tag"), {}, CopyScope::RegularFilesOnly),
              CopyOutcome::Failed);
    EXPECT_EQ(comFunctions::CopyFiles(at("src/linkdir"), at("one"), {}, CopyScope::RegularFilesOnly),
              CopyOutcome::Failed);
    // A refused source leaves no trace: the target folder is not even created.
    EXPECT_FALSE(fs::exists(at("one")));
    // The same target works with a plain file, so the refusals above come from the kind of source
    // and not from the path.
    EXPECT_EQ(comFunctions::CopyFiles(at("src/plain.tag"), at("one/x.tag"), {}, CopyScope::RegularFilesOnly),
              CopyOutcome::Copied);
    EXPECT_EQ(read_file(at("one/x.tag")), "plain");
}

TEST_F(CopyTests, ACancelBreaksTheCopyOffBetweenWholeFiles) {
    write_file(at("src/1.txt"), std::string(10000, '1'));
    write_file(at("src/2.txt"), std::string(10000, '2'));
    write_file(at("src/3.txt"), std::string(10000, '3'));
    int asked = 0;
    comFunctions::CopyProgress progress;
    // Answers yes on the second question only. The first file is already complete by then and
    // stays, while the second never appears under its name. The checks also need the files to be
    // copied in name order, which a directory listing does not promise by itself.
    progress.cancelled = [&asked] { return ++asked == 2; };
    EXPECT_EQ(comFunctions::CopyFiles(at("src") + "\\*.txt", at("dst"), progress), CopyOutcome::Aborted);
    EXPECT_EQ(read_file(at("dst/1.txt")), std::string(10000, '1'));
    EXPECT_FALSE(fs::exists(at("dst/2.txt")));
    EXPECT_FALSE(fs::exists(at("dst/3.txt")));
    int leftovers = 0;
    // Adds one for each entry that is not 1.txt, so a partly written file would be noticed
    // whatever its name.
    for (const auto& entry : fs::directory_iterator(at("dst"))) leftovers += entry.path().filename() != "1.txt";
    EXPECT_EQ(leftovers, 0) << "no temporary file is left behind";
}

}  // namespace

namespace {

TEST(SectionedFileTest, TitlesAndTheLinesOfOneSection) {
    const std::string catalogue = "before\r\n####CET\r\n  1b1 \r\n\r\n1b2\r\n####TOEFL\r\n2b1\r\n####\r\n";
    // A line starting with #### opens a section and the rest of it is the title, so a bare ####
    // gives an empty title that still counts as a section.
    EXPECT_EQ(comFunctions::SectionTitles(catalogue), (std::vector<std::string>{"CET", "TOEFL", ""}));
    // Section 0 is the text before the first title, so section n belongs to title n counted from
    // 1. Lines are trimmed, and a blank line inside a section is kept as an empty entry.
    EXPECT_EQ(comFunctions::SectionLines(catalogue, 0), (std::vector<std::string>{"before"}));
    EXPECT_EQ(comFunctions::SectionLines(catalogue, 1), (std::vector<std::string>{"1b1", "", "1b2"}));
    EXPECT_EQ(comFunctions::SectionLines(catalogue, 2), (std::vector<std::string>{"2b1"}));
    // A number past the last section gives an empty list instead of an error.
    EXPECT_TRUE(comFunctions::SectionLines(catalogue, 9).empty());
    std::vector<std::string> list = {"kept"};
    comFunctions::LoadSectionTitles("/no/such/bookindex.txt", list);
    EXPECT_EQ(list, std::vector<std::string>{"kept"}) << "a missing file adds nothing";
}

TEST(NotebookListTest, NamesCountsAndTheRememberedRow) {
    // 20 is the first number past the last row. It falls back to row 0, as do negative numbers, an
    // empty value and text that is not a number.
    const std::pair<const char*, int> remembered[] = {{"19", 19}, {"0", 0}, {"5", 5}, {"25", 0},
                                                      {"-3", 0},  {"", 0},  {"x", 0}, {"20", 0}};
    for (const auto& [value, row] : remembered) EXPECT_EQ(comFunctions::NotebookRowToSelect(value), row) << value;

    fs::path folder = fs::temp_directory_path() / ("kalvo_notebooks_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // The count comes from the file's size at four bytes a word: 12 / 4 = 3.
    write_file(folder / "note2", std::string(12, '\0'));  // three words
    const fs::path previous = fs::current_path();
    // The notebook files are looked for in the working folder, so the test moves there for the
    // call. It moves back before the folder is removed and before the ASSERT below, which would
    // leave the test early.
    fs::current_path(folder);
    cmKalvoCommon::SetUserFolder("nbk.KVR");
    // Setting and file numbers count from 0 and labels from 1, so book3 names row 3, shown as
    // "4.", and note2 belongs to row 2.
    cmKalvoCommon::SaveUserSetting("book3", "\xB5\xA5\xB4\xCA");  // 单词
    std::vector<comFunctions::NotebookRow> rows = comFunctions::NotebookRows();
    fs::current_path(previous);
    cmKalvoCommon::SetUserFolder("");
    fs::remove_all(folder);

    ASSERT_EQ(rows.size(), 20u);
    // A notebook without a saved name gets a numbered default. Row 6 has a fixed name of its own
    // instead.
    EXPECT_EQ(rows[0].label, "1.\xB5\xDA 1 \xB1\xCA\xBC\xC7\xB1\xBE");  // 1.第 1 笔记本
    EXPECT_EQ(rows[2].word_count, 3);
    EXPECT_EQ(rows[3].label, "4.\xB5\xA5\xB4\xCA");
    EXPECT_EQ(rows[6].label, "7.\xC1\xD9\xCA\xB1\xB1\xCA\xBC\xC7\xB1\xBE");  // 7.临时笔记本
    EXPECT_EQ(rows[0].word_count, 0);
}

TEST(SentenceHandOffTest, TheDigestFileOrTheQuestion) {
    // The three parts become one line each. The line break inside the third is turned into two
    // blanks, one for each of its characters, so the result stays at three lines.
    EXPECT_EQ(comFunctions::SentenceDigestText("I [like] it.", "\xCE\xD2", "like    v. x\r\ny"),
              "I [like] it.\r\n\xCE\xD2\r\nlike    v. x  y\r\n");

    std::vector<platform::Notice> notices;
    platform::Notifier previous = platform::set_notifier([&notices](const platform::Notice& n) {
        notices.push_back(n);
        // Answering no ends the exchange at the question, so the test only has to check what was
        // asked.
        return platform::kAnswerNo;
    });
    // The registry value decides which way the hand-off goes. Without it the learner is asked a
    // question and the result is NotInstalled.
    brambix::vcDeleteKeyValue(platform::settings::kCurrentUser, "Software\\Tarvinsoft\\Sentavo", "InstallPath");
    EXPECT_EQ(comFunctions::HandOffExampleSentence("a", "b", "c"), comFunctions::SentenceHandOff::NotInstalled);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].buttons, platform::NoticeButtons::YesNo);
    EXPECT_TRUE(notices[0].text.ends_with("\xb5\xc4\xbd\xe9\xc9\xdc\xc2\xf0\xa3\xbf"));  // ...的介绍吗？

    fs::path folder = fs::temp_directory_path() / ("kalvo_sentavo_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    brambix::vcWriteKeyValueString(platform::settings::kCurrentUser, "Software\\Tarvinsoft\\Sentavo", "InstallPath",
                                   folder.string() + "/");
    EXPECT_EQ(comFunctions::HandOffExampleSentence("a", "b", "c"), comFunctions::SentenceHandOff::Started);
    EXPECT_EQ(read_file(folder / "DigestFile.txt"), "a\r\nb\r\nc\r\n");
    // The count is still 1 from the first call: with a folder registered, the hand-off writes the
    // digest file and asks nothing.
    EXPECT_EQ(notices.size(), 1u);
    brambix::vcDeleteKeyValue(platform::settings::kCurrentUser, "Software\\Tarvinsoft\\Sentavo", "InstallPath");
    // The notifier holds a reference to the local list, so it has to be replaced before the list
    // goes out of scope.
    platform::set_notifier(std::move(previous));
    fs::remove_all(folder);
}

}  // namespace
