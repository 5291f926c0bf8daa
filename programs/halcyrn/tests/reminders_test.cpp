// The reminders at a fixed clock: day numbers, re-test record names (against
// caddock's own reading of them), and the two timers of the launcher's object
// over an installation folder with stub "kalvo" and "zumbrevalt" programs that
// record their arguments and folder.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <QApplication>
#include <QSignalSpy>
#include <QTimer>

#include "learning-data/caddock/records/retests.h"
#include "platform/clock/clock.h"
#include "platform/notify/recorder.h"
#include "platform/presence/presence.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "platform/text/gbk.h"
#include "programs/halcyrn/halcyrn_main_form.h"
#include "programs/halcyrn/messages.h"
#include "programs/halcyrn/reminders.h"

namespace fs = std::filesystem;
using namespace Oldfunctions;
using namespace std::chrono_literals;

namespace {

const std::string kTitle = "\xCB\xC4\xBC\xB6\xB4\xCA\xBB\xE3";  // 四级词汇
// The day serial, two more than the day number 38238 that DayNumberOf gives for the same date.
constexpr int kDay = 38240;                                      // 2004-09-10

// Freezes the suite's clock at this local time. It stands still until the next call or until
// set_fixed_now(std::nullopt), so a test moves time forward only by calling At again.
void At(int day, int hour, int minute) {
    platform::LocalDateTime when = platform::from_day_serial(day);
    when.hour = hour;
    when.minute = minute;
    platform::set_fixed_now(when);
}

// Builds the twelve digits a record name begins with: day 38240 at 10:30 gives "000382401030". The
// buffer of 16 holds them and the closing zero.
std::string Stamp(int day, int hour, int minute) {
    char text[16];
    std::snprintf(text, sizeof text, "%08d%02d%02d", day, hour, minute);
    return text;
}

TEST(DayNumbers, CountFromTheFirstDayOf1900) {
    struct Case {
        int year, month, day, number;
    };
    // The cases sit around the century rule. 1900-03-01 is 31 + 28 = 59, so 1900 has no leap day;
    // 2000 has one, which puts 36583 and 36584 on either side of it; and 2100 has none again.
    const Case cases[] = {{1900, 1, 1, 0},     {1900, 3, 1, 59},     {2004, 9, 10, 38238}, {2000, 2, 29, 36583},
                          {2000, 3, 1, 36584}, {2100, 3, 1, 73108}, {2004, 12, 31, 38350}};
    for (const Case& c : cases) {
        EXPECT_EQ(DayNumberOf(c.year, c.month, c.day), c.number) << c.year << "-" << c.month << "-" << c.day;
        // The serial the rest of the suite counts, two days on.
        EXPECT_EQ(DayNumberOf(c.year, c.month, c.day) + 2, platform::day_serial(c.year, c.month, c.day));
    }
    At(kDay, 0, 5);  // just after local midnight: the local date counts
    EXPECT_EQ(TodayDayNumber(), 38238);
    // The fixed time is shared by the whole process, so it is released here. This test has no
    // fixture to do it.
    platform::set_fixed_now(std::nullopt);
}

TEST(RetestRecordNames, TheLauncherReadsThemAsCaddockDoes) {
    struct Case {
        std::string name, book;
        bool belongs;
    };
    // The stamp is cut from the front and the three delay digits from the end, and what remains
    // must fit the book. Letter case does not matter, a letter among the stamp's digits or a
    // two-digit delay spoils the name, and an empty book id owns no record.
    const Case cases[] = {
        {Stamp(kDay, 10, 30) + "1b1-" + kTitle + "006.tes", "1b1", true},
        {Stamp(kDay, 10, 30) + "1b10-" + kTitle + "006.tes", "1b1", false},
        {Stamp(kDay, 10, 30) + "1b10-" + kTitle + "006.tes", "1b10", true},
        {Stamp(kDay, 10, 30) + "1B1-x006.TES", "1b1", true},
        {Stamp(kDay, 10, 30) + "1b1006.tes", "1b1", false},  // a catalogue book's record has its title
        {Stamp(kDay, 10, 30) + "zjab006.tes", "zjab", true},
        {Stamp(kDay, 10, 30) + "zjabc006.tes", "zjab", false},
        {Stamp(kDay, 10, 30) + "zjab-x006.tes", "zjab", false},
        {"38240a0301b1-x006.tes", "1b1", false},
        {Stamp(kDay, 10, 30) + "1b1-x06.tes", "1b1", false},
        {Stamp(kDay, 10, 30) + "1b1-x006.txt", "1b1", false},
        {"1b1-006.tes", "1b1", false},
        {Stamp(kDay, 10, 30) + "1b1-x006.tes", "", false},
    };
    for (const Case& c : cases) {
        // Both readers are run on the same names, because the launcher and caddock each have their
        // own parser. A change to one that the other does not follow fails here.
        EXPECT_EQ(IsRetestRecordOf(c.name, c.book), c.belongs) << c.name << " of " << c.book;
        EXPECT_EQ(caddock::is_retest_record_of(c.name, c.book), c.belongs) << c.name << " of " << c.book;
    }
}

TEST(RetestRecordNames, ARecordIsDueOnceItsHoursExceedItsDelay) {
    const auto record = ParseRetestRecordName(Stamp(kDay, 10, 59) + "1b1-x006.tes");
    // Parsing returns an optional, which must hold a record before its fields are read.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->day, kDay);
    EXPECT_EQ(record->hour, 10);
    EXPECT_EQ(record->delay, 6);
    EXPECT_FALSE(RetestRecordIsDue(*record, kDay, 16));  // 16:59: six hours, not more
    // Minutes do not count: 17 - 10 = 7 exceeds 6, although only six hours and one minute have
    // passed since 10:59.
    EXPECT_TRUE(RetestRecordIsDue(*record, kDay, 17));
    const auto late = ParseRetestRecordName(Stamp(kDay - 1, 23, 0) + "1b1-x006.tes");
    ASSERT_TRUE(late);
    // Across midnight the day adds 24 hours: 24 + 5 - 23 = 6 is not more than the delay of 6,
    // while at 6 o'clock it is 7.
    EXPECT_FALSE(RetestRecordIsDue(*late, kDay, 5));
    EXPECT_TRUE(RetestRecordIsDue(*late, kDay, 6));
}

TEST(ReviewMessages, PagesUnitsAndNothing) {
    // The text is spelled out as GBK bytes, so any change in wording, spacing or punctuation shows
    // up.
    EXPECT_EQ(ReviewMessage(kTitle, 3),
              "\xBD\xF1\xCC\xEC\xC4\xFA\xD3\xD0\xA1\xB6" + kTitle +
                  "\xA1\xB7\xCA\xE9\xD6\xD0\xB5\xC4 3 \xD2\xB3\xD0\xE8\xD2\xAA\xB8\xB4\xCF\xB0,"
                  "\xC7\xEB\xC6\xF4\xB6\xAF\xA1\xB6Kalvo\xA1\xB7\xBD\xF8\xD0\xD0\xB5\xA5\xB4\xCA\xB8\xB4\xCF\xB0");
    // The sign only selects the unit wording. The number itself is printed without it, as 3.
    EXPECT_EQ(ReviewMessage(kTitle, -3),
              "\xBD\xF1\xCC\xEC\xC4\xFA\xD3\xD0\xA1\xB6" + kTitle +
                  "\xA1\xB7\xCA\xE9\xD6\xD0\xB5\xC4 3 \xB8\xF6\xB5\xA5\xD4\xAA\xD0\xE8\xD2\xAA\xB8\xB4\xCF\xB0,"
                  "\xC7\xEB\xC6\xF4\xB6\xAF\xA1\xB6Kalvo\xA1\xB7\xBD\xF8\xD0\xD0\xB5\xA5\xB4\xCA\xB8\xB4\xCF\xB0");
    EXPECT_EQ(ReviewMessage(kTitle, 0), "");
}

// KALVO_HOME, the account's installation folder, for one scope.
class ScopedKalvoHome {
public:
    explicit ScopedKalvoHome(const fs::path& folder) {
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // may no longer be valid afterwards.
        if (const char* before = std::getenv("KALVO_HOME")) before_ = before;
        setenv("KALVO_HOME", folder.c_str(), 1);
    }
    ~ScopedKalvoHome() { setenv("KALVO_HOME", before_.c_str(), 1); }

private:
    std::string before_;
};

// An installation folder of the main program with a learner "li.ming" whose
// current book is "1b1", and stub programs in a folder of their own.
class Reminders : public testing::Test {
protected:
    void SetUp() override {
        // Each test works in a folder named after itself, emptied at the start, so what a failed
        // run leaves behind stays readable until that test runs again.
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        root_ = fs::path(std::getenv("HOME")) / "reminders" / test;
        fs::remove_all(root_);
        install_ = root_ / "kalvo7";
        stubs_ = root_ / "bin";
        // Creates the installation folder as well, as the parent of the learner's folder.
        fs::create_directories(learner_folder());
        fs::create_directories(stubs_);
        // The stub stands in for the selector: $2 is the learner's folder and $5 the file for its
        // choice. The path is relative, so the file lands in the right place only when the stub
        // runs in the installation folder. Its 12 bytes are counted as 3 in the tests below. A
        // file "hang" beside the stub makes it sleep first.
        WriteStub("kalvo", "kalvo.log",
                  "if [ -e \"" + (stubs_ / "hang").string() + "\" ]; then sleep 30; fi\n"
                  "printf 'abcdefghijkl' > \"$2/$5\"\n");
        WriteStub("zumbrevalt", "zumbrevalt.log", "");
        platform::settings::save("kalvo7", "User", "InstallPath", install_.string() + "/");
        Learner("li.ming");
        platform::settings::save("kalvo7", "li.ming.KVR", "DefaultBook", "1b1");
        platform::settings::save("kalvo7", "li.ming.KVR", "DefaultBookChineseName", kTitle);
        // The settings outlast a single test, so a reminder switched off by one would silence the
        // next. With the values absent the daily check runs, as most tests here need.
        for (auto name : {HalcyrnTexts::kAutoRemindSetting, HalcyrnTexts::kAutoStartSetting})
            platform::settings::registry_delete(platform::settings::kCurrentUser, HalcyrnTexts::kLauncherKey, name);
        At(kDay, 9, 0);
    }
    void TearDown() override {
        platform::set_fixed_now(std::nullopt);
        std::error_code error;
        // Leaves the test's folder, which the timers or EnterInstallation may have made current
        // and which a later run deletes. With the error code a failure here does not throw.
        fs::current_path(root_.parent_path(), error);
    }

    void WriteStub(const std::string& name, const std::string& log, const std::string& body) const {
        const fs::path path = stubs_ / name;
        const std::string log_path = (stubs_ / log).string();
        // The log is written under a ".tmp" name and then renamed, so a reader that waits for the
        // file to appear never sees half of it. The extra body runs after that. The stream is a
        // temporary and closes at the end of the statement, so the script is complete before it
        // can be started.
        std::ofstream(path) << "#!/bin/sh\n{ pwd -P; for a in \"$@\"; do echo \"$a\"; done; } > \"" << log_path
                            << ".tmp\"\nmv \"" << log_path << ".tmp\" \"" << log_path << "\"\n"
                            << body;
        // Gives the owner the right to execute, without which the script could not be started as a
        // program.
        fs::permissions(path, fs::perms::owner_all);
    }
    // Changes only the registered name. The folder and the book settings stay those of "li.ming".
    static void Learner(const std::string& name) { platform::settings::save("kalvo7", "User", "name", name); }
    fs::path learner_folder() const { return install_ / "li.ming.KVR"; }
    // The lines a stub recorded: its folder, then its arguments; empty when it did not run.
    std::vector<std::string> Log(const std::string& name) const {
        // A missing file leaves the stream failed, so the loop reads nothing and the result is
        // empty.
        std::ifstream in(stubs_ / name);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The test does not hold the started quiz, so it polls for the log for up to ten seconds. An
    // empty result means the program never recorded anything.
    std::vector<std::string> WaitForLog(const std::string& name) const {
        for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
            if (fs::exists(stubs_ / name)) return Log(name);
            std::this_thread::sleep_for(20ms);
        }
        return {};
    }
    std::string Mark() const {
        // Read in binary so that the CR LF ending can be compared byte for byte.
        std::ifstream in(install_ / "tmpfile" / "ReviewMark.txt", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A re-test record of the given GBK name, named on disk in UTF-8 as caddock names it.
    void Record(const std::string& name) const {
        std::ofstream(learner_folder() / platform::gbk_to_utf8(name)) << "abcd";
    }
    // The reminders' own routines read the current folder, which the timers make the installation.
    void EnterInstallation() const { fs::current_path(install_); }

    std::unique_ptr<THalcyrnMainForm> Launcher(std::chrono::milliseconds limit = 60s) const {
        // The stub folder is given as the only place for programs, so neither the test program's
        // own folder nor the installation is searched. A new object stands for a new start of the
        // launcher.
        return std::make_unique<THalcyrnMainForm>(THalcyrnMainForm::Options{"", {stubs_.string()}, limit});
    }
    // One daily check of a new launcher run: the count it ended with, or nullopt
    // when it did not run the selector.
    std::optional<int> DailyCheck(std::chrono::milliseconds limit = 60s) const {
        // The spy is attached before the timer routine is called, so no result can be missed.
        auto launcher = Launcher(limit);
        QSignalSpy checked(launcher.get(), &THalcyrnMainForm::ReviewChecked);
        launcher->TimerReviewTimer();
        // This is also true for a check without a learner: it ends with 0 through the same signal,
        // although no selector is started. Only a check that is not made at all gives nullopt.
        if (!launcher->ReviewSelectorRunning()) return std::nullopt;
        // Waiting runs the event loop, through which the result arrives. A check that takes longer
        // than 20 seconds also gives nullopt.
        if (!checked.wait(20000)) return std::nullopt;
        return checked.front().front().toInt();
    }

    fs::path root_, install_, stubs_;
};

TEST_F(Reminders, TheDailyCheckTellsTheDuePagesOnceADay) {
    platform::NoticeRecorder notices;
    EXPECT_EQ(DailyCheck(), 3);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].caption, "TarvinHalcyrn");
    EXPECT_EQ(notices.notices[0].text, ReviewMessage(kTitle, 3));
    // The selector ran in the installation folder, its arguments one each.
    EXPECT_EQ(Log("kalvo.log"), (std::vector<std::string>{fs::canonical(install_).string(), "selector", "li.ming.KVR",
                                                          "1b1", "NormalAuto", "1b1.sel"}));
    EXPECT_EQ(Mark(), "38240\r\n");
    EXPECT_TRUE(fs::exists(learner_folder() / "1b1.sel"));  // left in place

    // A second run of the launcher on the same day says nothing.
    fs::remove(stubs_ / "kalvo.log");
    // Nearly fifteen hours after the first check, but still the same day serial.
    At(kDay, 23, 59);
    EXPECT_EQ(DailyCheck(), std::nullopt);
    EXPECT_FALSE(fs::exists(stubs_ / "kalvo.log"));
    EXPECT_EQ(notices.notices.size(), 1u);

    // Without the mark the check runs again; so it does the next day.
    fs::remove(install_ / "tmpfile" / "ReviewMark.txt");
    EXPECT_EQ(DailyCheck(), 3);
    // Two minutes after the previous check. The change of date counts, not the time that has
    // passed.
    At(kDay + 1, 0, 1);
    EXPECT_EQ(DailyCheck(), 3);
    EXPECT_EQ(Mark(), "38241\r\n");
    // One notice for the first check, one after the mark was deleted and one for the next day. The
    // refused check added none.
    EXPECT_EQ(notices.notices.size(), 3u);
}

TEST_F(Reminders, ABookLearnedByUnitsCountsUnits) {
    // The empty file "1b1.dir" is enough to make this a book learned by units, so its presence
    // decides and not its content. The stub's choice is the same 12 bytes, now counted as -3.
    std::ofstream(learner_folder() / "1b1.dir") << "";
    platform::NoticeRecorder notices;
    EXPECT_EQ(DailyCheck(), -3);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, ReviewMessage(kTitle, -3));
    EXPECT_EQ(Log("kalvo.log").at(4), "UnitAuto");
}

TEST_F(Reminders, NothingDueShowsNothing) {
    // Replaces the stub from SetUp with one that runs and records but writes no selection file,
    // which counts as 0.
    WriteStub("kalvo", "kalvo.log", "");  // chooses nothing
    platform::NoticeRecorder notices;
    EXPECT_EQ(DailyCheck(), 0);
    EXPECT_TRUE(notices.notices.empty());
}

TEST_F(Reminders, WithoutALearnerTheDayIsMarkedAndNothingShown) {
    platform::NoticeRecorder notices;
    // None of these can serve as a learner. The second would lead out of the installation if it
    // were used as a folder name.
    for (const std::string name : {"230026", "../elsewhere", ""}) {
        // The mark is written in every round, even without a learner, so it has to go before the
        // next name can be checked.
        fs::remove(install_ / "tmpfile" / "ReviewMark.txt");
        Learner(name);
        EXPECT_EQ(DailyCheck(), 0) << name;
        EXPECT_EQ(Mark(), "38240\r\n") << name;
        EXPECT_EQ(HasDueRetest(), -1) << name;
    }
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_FALSE(fs::exists(stubs_ / "kalvo.log"));
}

TEST_F(Reminders, ABookWithoutATitleIsNamedByItsId) {
    platform::settings::remove("kalvo7", "li.ming.KVR", "DefaultBookChineseName");
    platform::NoticeRecorder notices;
    EXPECT_EQ(DailyCheck(), 3);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, ReviewMessage("1b1", 3));
}

TEST_F(Reminders, RemindersOffOrNoInstallationDoNothing) {
    platform::NoticeRecorder notices;
    // At 9:00 this record is 23 hours old with a delay of 6, so it is due throughout the test.
    // Only the switch, and later the missing installation, holds the quiz back.
    Record(Stamp(kDay - 1, 10, 0) + "1b1-x006.tes");
    platform::settings::registry_write_text(platform::settings::kCurrentUser, HalcyrnTexts::kLauncherKey, "AutoRemind",
                                            "0");
    auto launcher = Launcher();
    EXPECT_FALSE(launcher->AutoRemindChecked);
    launcher->TimerReviewTimer();
    EXPECT_TRUE(launcher->TimerReview.isActive());  // asks again two minutes later
    EXPECT_FALSE(launcher->TimerReminderTimer());

    // Written while the launcher object lives on. The next tick must notice it without a restart,
    // which the stopped timer below shows.
    platform::settings::registry_write_text(platform::settings::kCurrentUser, HalcyrnTexts::kLauncherKey, "AutoRemind",
                                            "1");
    // A stored folder that is gone, and no installation folder of this account either.
    platform::settings::save("kalvo7", "User", "InstallPath", (root_ / "missing").string() + "/");
    // Closes the fallback as well. The stored path is already gone, and this account's folder
    // would otherwise be used in its place.
    ScopedKalvoHome no_home(root_ / "none");
    launcher->TimerReviewTimer();
    EXPECT_FALSE(launcher->TimerReview.isActive());  // once per run, even when it found no installation
    EXPECT_FALSE(launcher->ReviewSelectorRunning());
    EXPECT_FALSE(launcher->TimerReminderTimer());
    // Without an installation there is nowhere to put the mark, so the day stays unchecked for a
    // later start.
    EXPECT_FALSE(fs::exists(install_ / "tmpfile"));
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_FALSE(fs::exists(stubs_ / "kalvo.log"));
    EXPECT_FALSE(fs::exists(stubs_ / "zumbrevalt.log"));
}

// A stored folder that is gone is not believed: this account's installation
// folder stands for it (a fresh home has no stored value at all).
TEST_F(Reminders, AStoredFolderThatIsGoneGivesWayToThisAccountsInstallation) {
    platform::NoticeRecorder notices;
    platform::settings::save("kalvo7", "User", "InstallPath", (root_ / "missing").string() + "/");
    ScopedKalvoHome home(install_);
    EXPECT_EQ(DailyCheck(), 3);
    // Second case: no stored value at all instead of one that points nowhere. The mark from the
    // first check is deleted so that the day can be checked again.
    platform::settings::remove("kalvo7", "User", "InstallPath");
    fs::remove(install_ / "tmpfile" / "ReviewMark.txt");
    EXPECT_EQ(DailyCheck(), 3);
}

TEST_F(Reminders, AHungSelectorIsEndedWhileTheLauncherKeepsAnswering) {
    std::ofstream(stubs_ / "hang") << "";
    platform::NoticeRecorder notices;
    // The limit of 1.5 seconds is far below the stub's 30 seconds of sleep, so the launcher has to
    // end the selector itself.
    auto launcher = Launcher(1500ms);
    QSignalSpy checked(launcher.get(), &THalcyrnMainForm::ReviewChecked);
    bool answered = false;
    // This fires only if the event loop turns, so it tells a launcher that waits in the background
    // from one that blocks.
    QTimer::singleShot(100, [&answered] { answered = true; });
    const auto started = std::chrono::steady_clock::now();
    launcher->TimerReviewTimer();
    ASSERT_TRUE(checked.wait(20000));
    EXPECT_TRUE(answered);  // other events ran while the selector hung
    // Ten seconds lies well between the limit and the full sleep, leaving room for a slow machine
    // without accepting a selector that ran to its end.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    EXPECT_EQ(checked.front().front().toInt(), 0);
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(Mark(), "38240\r\n");  // the day is done
}

TEST_F(Reminders, ADueRecordOfTheBookStartsTheQuiz) {
    Record(Stamp(kDay, 10, 59) + "1b1-" + kTitle + "006.tes");
    auto launcher = Launcher();
    // HasDueRetest looks in the current folder, and it is called here before any timer has changed
    // to the installation.
    EnterInstallation();
    At(kDay, 16, 59);
    // 16 - 10 = 6 hours is not more than the delay of 6. One minute later the hour is 17 and the
    // record is due.
    EXPECT_EQ(HasDueRetest(), 0);
    EXPECT_FALSE(launcher->TimerReminderTimer());
    At(kDay, 17, 0);
    EXPECT_EQ(HasDueRetest(), 1);
    EXPECT_TRUE(launcher->TimerReminderTimer());
    EXPECT_EQ(WaitForLog("zumbrevalt.log"), (std::vector<std::string>{fs::canonical(install_).string(), "AutoTest"}));
}

TEST_F(Reminders, RecordsOfOtherBooksStartNothing) {
    // These records are more than two days old with a delay of six hours, so nothing but the book
    // id keeps them from being due. "1b10" begins with "1b1", and "2b1" differs in its first
    // character.
    Record(Stamp(kDay - 2, 10, 0) + "1b10-" + kTitle + "006.tes");
    Record(Stamp(kDay - 2, 10, 0) + "2b1-" + kTitle + "006.tes");
    // Contains the book id but no stamp in front, so it is not read as a record at all.
    Record("notes-1b1-006.tes");
    At(kDay, 17, 0);
    auto launcher = Launcher();
    EnterInstallation();
    EXPECT_EQ(HasDueRetest(), 0);
    EXPECT_FALSE(launcher->TimerReminderTimer());
    // A quiz started by mistake would write its log a little later, so the test waits before it
    // looks for the file.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(fs::exists(stubs_ / "zumbrevalt.log"));
}

TEST_F(Reminders, NoSecondQuizWhileOneRuns) {
    Record(Stamp(kDay - 1, 10, 0) + "1b1-x006.tes");
    auto launcher = Launcher();
    {
        std::error_code error;
        // Registers a running quiz under the name "Zumbrevalt" without starting a program. The
        // registration ends with the enclosing block.
        auto quiz = platform::presence::Registration::create("Zumbrevalt", error);
        ASSERT_TRUE(quiz) << error.message();
        EnterInstallation();
        // The record is due even now, so the refusal on the next line comes from the running quiz
        // and not from the record.
        EXPECT_EQ(HasDueRetest(), 1);
        EXPECT_FALSE(launcher->TimerReminderTimer());
    }
    EXPECT_TRUE(launcher->TimerReminderTimer());  // twenty minutes later, with the quiz gone
    // Index 0 is the folder, so the program's first argument is at index 1.
    EXPECT_EQ(WaitForLog("zumbrevalt.log").at(1), "AutoTest");
}

}  // namespace
