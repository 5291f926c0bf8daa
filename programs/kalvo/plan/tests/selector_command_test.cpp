// `kalvo selector <folder> <book> <mode> <file>` as the tray program runs it: a
// process of its own, without a display, on a small installation, with the
// clock fixed through KALVO_NOW. It writes the due pages (or units) and never
// the records.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "learning-data/fixtures/book_fixture.h"
#include "platform/settings/settings.h"

// Starts the built program as a child process for each question and judges it by its exit code,
// its standard error and the bytes of the files it leaves. SetUp makes a fresh installation, the
// test writes the learner's records into it, and RunKalvo ties the child to that folder and to a
// fixed day through its environment. The records are dated relative to kToday while the child
// takes its day from kNow, so the two constants must name the same day.
extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace fixtures = caddock::fixtures;

constexpr caddock::DaySerial kToday = 45000;  // 2023-03-15
constexpr const char* kNow = "KALVO_NOW=2023-03-15 09:30";

// Read as binary because the result files hold zero bytes. A file that can't be opened gives an
// empty string, so the tests ask fs::exists when absence matters.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// An exit code of -1 means that the program did not start or was ended by a signal.
struct ProcessRun {
    int exit_code = -1;
    std::string errors;  // standard error
};

// Runs the program with the arguments, its environment without a display.
ProcessRun RunKalvo(const fs::path& root, const std::vector<std::string>& arguments) {
    std::vector<std::string> environment;
    // Copies the environment without the display variables and without earlier KALVO values, which
    // are added anew below so that the child never sees two of one name. The names are matched at
    // the start and include "=", so WAYLAND_DISPLAY needs its own entry. The goto leaves the inner
    // loop and skips the whole entry, which a continue there could not do.
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        for (const char* dropped : {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "KALVO_HOME=", "KALVO_NOW="})
            if (entry.rfind(dropped, 0) == 0) goto next;
        environment.push_back(entry);
    next:;
    }
    environment.push_back("KALVO_HOME=" + root.string());
    environment.push_back(kNow);
    const fs::path errors = root / "stderr.txt";
    // SetUp has already required this variable; a string can't be built from a null pointer.
    std::vector<std::string> argv_texts{std::getenv("KALVO_BINARY")};
    argv_texts.insert(argv_texts.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv, envp;
    // The pointers refer into the strings, so both lists must be complete before this: a later
    // push_back could move the texts. Each array ends with a null pointer, as posix_spawn expects.
    for (std::string& text : argv_texts) argv.push_back(text.data());
    argv.push_back(nullptr);
    for (std::string& text : environment) envp.push_back(text.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's standard error to a file, which is read only after waitpid, when the child
    // has finished writing.
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ProcessRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.errors = ReadBytes(errors);
    return run;
}

class SelectorCommand : public ::testing::Test {
protected:
    fs::path root = fs::path(std::getenv("HOME")) / "installation";
    fs::path learner = root / "tom.KVR";

    void SetUp() override {
        ASSERT_NE(std::getenv("KALVO_BINARY"), nullptr);
        fs::remove_all(root);
        fs::create_directories(root / "bdclib");
        fs::create_directories(learner);
        fixtures::write_book((root / "bdclib").string(), "1b0", fixtures::numbered_words(24));
        platform::settings::save("kalvo7", "User", "name", "tom");
        // Settings left under this learner, such as own intervals, would change which pages are
        // due.
        platform::settings::remove_section("kalvo7", "tom.KVR");
    }
    void WritePages(const std::vector<caddock::PageTag>& pages) {
        fixtures::LearnerBook records;
        records.pages = pages;
        fixtures::write_learner_book(learner.string(), "1b0", records);
    }
    ProcessRun Select(const char* mode) { return RunKalvo(root, {"selector", "tom.KVR", "1b0", mode, "1b0.sel"}); }
};

// With the built-in intervals 0, 1, 4, page 0 has had its first review and its second falls today.
// Page 1 has had two and waits until day 4, two days from now. Page 2 was learned ten days ago and
// never reviewed, and page 3 is not learned.
TEST_F(SelectorCommand, WritesTheDuePagesAndLeavesTheRecords) {
    WritePages({fixtures::learned_page(kToday - 1, {kToday - 1}), fixtures::learned_page(kToday - 2, {kToday - 2, kToday - 1}),
                fixtures::learned_page(kToday - 10), caddock::PageTag{}});
    const std::string records = ReadBytes(learner / "1b0.pag");
    const ProcessRun run = Select("NormalAuto");
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    // Pages 0 (due today) and 2 (overdue), as 32-bit little-endian numbers.
    EXPECT_EQ(ReadBytes(learner / "1b0.sel"), std::string("\0\0\0\0\2\0\0\0", 8));
    EXPECT_EQ(ReadBytes(learner / "1b0.pag"), records);
}

TEST_F(SelectorCommand, NothingDueLeavesNoFile) {
    WritePages({fixtures::learned_page(kToday - 2, {kToday - 2, kToday - 1})});
    // A file from an earlier run must disappear as well, or the caller would take the old choice
    // for today's.
    std::ofstream(learner / "1b0.sel") << "old choice";
    const ProcessRun run = Select("NormalAuto");
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_FALSE(fs::exists(learner / "1b0.sel"));
}

TEST_F(SelectorCommand, TheManualChoiceWithoutADisplayChoosesNothing) {
    // The page is due today, so the missing file comes from the manual mode and not from an empty
    // choice.
    WritePages({fixtures::learned_page(kToday)});
    const ProcessRun run = Select("NormalManual");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.errors.find("display"), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(learner / "1b0.sel"));
}

TEST_F(SelectorCommand, AUnitBookAnswersWithItsDueUnits) {
    fixtures::write_book((root / "bdclib").string(), "1b1", fixtures::numbered_words(21),
                         {fixtures::make_unit("Unit 1", 0, 7), fixtures::make_unit("Unit 2", 7, 7),
                          fixtures::make_unit("Unit 3", 14, 7)});
    fixtures::LearnerBook records;
    records.units = {fixtures::make_unit("Unit 1", 0, 7), fixtures::make_unit("Unit 2", 7, 7),
                     fixtures::make_unit("Unit 3", 14, 7)};
    records.units[0].head = fixtures::learned_page(kToday - 2, {kToday - 2, kToday - 1});  // due in two days
    // Its second review was due one day after learning, so it is three days late.
    records.units[1].head = fixtures::learned_page(kToday - 4, {kToday - 4});              // overdue
    ASSERT_TRUE(fixtures::write_learner_book(learner.string(), "1b1", records));
    const std::string units = ReadBytes(learner / "1b1.dir");

    ProcessRun run = RunKalvo(root, {"selector", "tom.KVR", "1b1", "UnitAuto", "1b1.sel"});
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // would stop.
    EXPECT_EQ(ReadBytes(learner / "1b1.sel"), std::string("\1\0\0\0", 4));
    // All learned units count here, due or not; the third has no learning record and stays out.
    run = RunKalvo(root, {"selector", "tom.KVR", "1b1", "UnitAll", "1b1.sel"});
    EXPECT_EQ(run.exit_code, 0) << run.errors;
    EXPECT_EQ(ReadBytes(learner / "1b1.sel"), std::string("\0\0\0\0\1\0\0\0", 8));
    // The tray program's question never records a review.
    EXPECT_EQ(ReadBytes(learner / "1b1.dir"), units);
}

TEST_F(SelectorCommand, RefusedArgumentsEndWithTwo) {
    WritePages({fixtures::learned_page(kToday)});
    // The page is due, so an accepted run would have something to write. The name leads out of the
    // learner's folder to the place checked below.
    const ProcessRun run = RunKalvo(root, {"selector", "tom.KVR", "1b0", "NormalAuto", "../1b0.sel"});
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_FALSE(fs::exists(root / "1b0.sel"));
}

}  // namespace
