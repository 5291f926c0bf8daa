// The strip's start on fixture installations, offscreen: in this process each
// refusal with its message and the two ways to a book (the main program's
// task, the silent chooser); as a process of its own, a refusal, a command
// line of blanks, a notebook task and a second start while the title is held.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>

#include "platform/folders/folders.h"
#include "platform/notify/recorder.h"
#include "platform/presence/presence.h"
#include "programs/orvenda/messages.h"
#include "programs/orvenda/ov_main.h"
#include "programs/orvenda/tests/fixture.h"

namespace {

// The notice texts are copied out, as the recorder that caught them ends with the call of Start.
struct Started {
    OvMain::StartResult result;
    std::vector<std::string> notices;
};

// Runs one start inside this process and undoes what would reach into the next one, so that tests
// can call it repeatedly. The state read through Strip() stays as Main left it, and the tests
// check it afterwards.
Started Start(const std::vector<std::string>& arguments) {
    // Has to exist before Main runs, since it is what catches the notices of a refusal.
    platform::NoticeRecorder recorder;
    Started started;
    started.result = OvMain::Main(arguments);
    for (const platform::Notice& notice : recorder.notices) started.notices.push_back(notice.text);
    // Gives the instance title back. While it is held, the next start in this process would count
    // as a second instance.
    OvMain::InstanceRegistration.reset();
    OvMain::RemovePronFont();
    return started;
}

// Writes the three lines the strip expects, ended by CR LF: book, title in GBK, word count. The
// count is passed as text and goes into the file unchanged.
void WriteTask(const StripInstallation& made, const char* book, const char* count) {
    WriteBytes(made.root / "tmpfile" / "tmpOrvendaFromKalvo.txt",
               std::string(book) + "\r\n" + Gbk("我的笔记") + "\r\n" + count + "\r\n");
}

// The notebook is an ordinary book file, note3, with four numbered words in the learner's folder.
void WriteNotebook3(const StripInstallation& made) {
    fixtures::write_book(made.learner.string(), "note3", fixtures::numbered_words(4));
}

TEST(StripStart, EachRefusalEndsWithItsMessage) {
    Application();
    // Each row takes a complete installation, damages one thing through spoil and names the single
    // message that must follow.
    struct Case {
        const char* name;
        std::function<void(const StripInstallation&)> spoil;
        std::vector<std::string> arguments;
        std::string_view message;
    };
    // The first row also creates the folder 230026.kvr, so the refusal comes from the name and not
    // from a missing folder. Likewise the task file outside the installation exists and is well
    // formed: only its place is wrong. The row for book 7b7 has a readable task file, so there the
    // book itself is what is missing.
    const Case cases[] = {
        {"no learner, even with such a folder",
         [](const StripInstallation& made) {
             ProgramSettings::Save("kalvo7", "User", "name", "230026");
             fs::create_directories(made.root / "230026.kvr");
         },
         {}, OvMessages::kNoLearner},
        {"learner folder gone", [](const StripInstallation& made) { fs::remove_all(made.learner); }, {},
         OvMessages::kNoLearner},
        {"a name that cannot be a folder",
         [](const StripInstallation&) { ProgramSettings::Save("kalvo7", "User", "name", "../tom"); }, {},
         OvMessages::kNoLearner},
        {"no bdclib", [](const StripInstallation& made) { fs::remove_all(made.books); }, {},
         OvMessages::kNotBesideKalvo},
        {"no dictionaries", [](const StripInstallation& made) { fs::remove_all(made.root / "dictlib"); }, {},
         OvMessages::kDictionaryBroken},
        {"an unreadable task file", [](const StripInstallation&) {}, {"tmpfile\\missing.txt"},
         OvMessages::kBookUnopenable},
        {"a task file outside the installation",
         [](const StripInstallation& made) { WriteBytes(made.root.parent_path() / "task.txt", "1b0\r\nt\r\n0\r\n"); },
         {"..\\task.txt"}, OvMessages::kBookUnopenable},
        {"a task naming a book that is not there",
         [](const StripInstallation& made) { WriteTask(made, "7b7", "0"); }, {"tmpfile\\tmpOrvendaFromKalvo.txt"},
         OvMessages::kBookUnopenable},
    };
    for (const Case& c : cases) {
        // Built anew for each row, because spoil removes folders or changes the stored learner
        // name.
        const StripInstallation made = MakeStripInstallation("start-refusal");
        c.spoil(made);
        const Started started = Start(c.arguments);
        EXPECT_FALSE(started.result.ready) << c.name;
        EXPECT_EQ(started.result.exit_code, 1) << c.name;
        // Comparing the whole list also rules out a second notice after the first refusal.
        EXPECT_EQ(started.notices, std::vector<std::string>{std::string(c.message)}) << c.name;
    }
}

TEST(StripStart, ASecondStartThatCannotRaiseTheFirstSaysSo) {
    Application();
    MakeStripInstallation("start-second");
    std::error_code error;
    // The test itself plays the first strip by holding the title for as long as this object lives.
    auto running = platform::presence::Registration::create(OvMessages::kInstanceTitle, error);
    ASSERT_TRUE(running) << error.message();
    // The first strip holds its title but no longer answers.
    fs::remove(fs::path(platform::runtime_folder_path()) /
               (platform::presence::title_stem(OvMessages::kInstanceTitle) + ".sock"));
    // The title is still taken, but with its socket file removed the message to raise the window
    // cannot arrive. The second start therefore has to tell the user itself.
    const Started started = Start({});
    EXPECT_EQ(started.result.exit_code, 1);
    EXPECT_EQ(started.notices, std::vector<std::string>{std::string(OvMessages::kSecondInstance)});
    // Start resets the registration of its own run; that must not release a title held by someone
    // else.
    EXPECT_TRUE(platform::presence::window_exists(OvMessages::kInstanceTitle));  // still the first one's
}

TEST(StripStart, ATaskNamingANotebookOpensItInNotebookMode) {
    Application();
    const StripInstallation made = MakeStripInstallation("start-notebook");
    WriteNotebook3(made);
    WriteTask(made, "note3", "2");
    // The group size is stored in pages under the book's name. A page has 7 words, so 3 pages give
    // the 21 expected below.
    cmKalvoCommon::SaveUserSetting("note3GroupPageNum", "3");
    // The path is relative to the installation and uses backslashes, the form in which the task
    // reaches the command line.
    const Started started = Start({"tmpfile\\tmpOrvendaFromKalvo.txt"});
    ASSERT_TRUE(started.result.ready);
    EXPECT_TRUE(started.notices.empty());
    const StripState& s = Strip();
    EXPECT_EQ(s.CurBook, "note3");
    EXPECT_EQ(s.CurBookTitle, Gbk("我的笔记"));
    EXPECT_TRUE(s.IsNotebook);
    // The count comes from the third line of the task file, not from the notebook, which has four
    // words.
    EXPECT_EQ(s.TaskWordCount, 2);
    EXPECT_EQ(s.GroupWordCount, 21);
    // The folder name is the learner's name with .kvr added.
    EXPECT_EQ(s.UserFolder, "tom.kvr");
    // Main leaves the process in the learner's folder, and that outlasts the call.
    EXPECT_EQ(fs::current_path(), made.learner);
    EXPECT_EQ(s.DegreeMin, 0);
    EXPECT_EQ(s.DegreeMax, 5);
}

TEST(StripStart, WithoutACommandLineTheSilentChooserGivesTheBook) {
    Application();
    MakeStripInstallation("start-chooser");
    // An empty argument list means no task, so the book comes from the chooser and the task count
    // stays 0.
    const Started started = Start({});
    ASSERT_TRUE(started.result.ready);
    const StripState& s = Strip();
    EXPECT_EQ(s.CurBook, "1b0");
    EXPECT_EQ(s.CurBookTitle, Gbk("四级词汇"));
    EXPECT_FALSE(s.IsNotebook);
    EXPECT_EQ(s.TaskWordCount, 0);
    // Five pages of 7 words. The range starts at word 0, so its last word is 0 + 35 - 1 = 34, as
    // checked below.
    EXPECT_EQ(s.GroupWordCount, 35);
    EXPECT_EQ(s.StayTime, 2000);  // the settings are read
    EXPECT_EQ(s.RangeEnd, 34);
}

struct ProgramRun {
    // Stays -1 when the program did not start, had to be killed or ended too early, so a test
    // expecting 0 or 1 fails in those cases.
    int exit_code = -1;
    bool raised = false;  // it took a message to raise its window
    std::string error;  // standard error, GBK
};

// For starts that end by themselves, such as refusals. The callers have already checked that
// ORVENDA_BINARY is set.
ProgramRun RunOrvenda(const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromLocal8Bit(std::getenv("ORVENDA_BINARY")), arguments);
    ProgramRun run;
    // False after 60 seconds or when the program could not be started. The second wait lets the
    // killed process go before the QProcess object is destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exit_code = process.exitCode();
    run.error = process.readAllStandardError().toStdString();
    return run;
}

// Runs the strip until it shows its window, then ends it as the session's end
// does; its unload saves the settings.
ProgramRun RunStripUntilEnded(const QStringList& arguments) {
    QProcess process;
    process.start(QString::fromLocal8Bit(std::getenv("ORVENDA_BINARY")), arguments);
    ProgramRun run;
    // Waits up to 300 * 20 ms, about 6 seconds, for the title to appear. waitForFinished serves as
    // the pause between two looks.
    for (int i = 0; i < 300 && !platform::presence::window_exists(OvMessages::kInstanceTitle); ++i)
        process.waitForFinished(20);
    // The title is held from the start; the window follows after the book is open.
    process.waitForFinished(1500);
    // A strip that has already ended at this point has failed, whatever its exit code; the -1 in
    // run says so.
    if (process.state() != QProcess::Running) return run;
    // A second start would raise it: the strip takes the message and runs on.
    run.raised = platform::presence::send_message(OvMessages::kInstanceTitle, platform::presence::Message::Activate);
    process.waitForFinished(300);
    // Looks again after 300 ms: the strip has to survive the message, not merely accept it.
    if (process.state() != QProcess::Running) return run;
    // On Unix this sends SIGTERM. An exit code of 0 afterwards needs a strip that reacts to it and
    // ends in the normal way.
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // After a crash exitCode() has no meaning, so that case is reported as -1 too.
    run.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.error = process.readAllStandardError().toStdString();
    return run;
}

TEST(StripProcess, StartsAndRefusesAsAProgram) {
    if (!std::getenv("ORVENDA_BINARY")) GTEST_SKIP() << "ORVENDA_BINARY is not set";
    Application();
    const StripInstallation made = MakeStripInstallation("process");
    WriteNotebook3(made);
    WriteTask(made, "note3", "0");

    // Blanks only: the silent chooser's book; the strip runs until the session ends.
    ProgramRun run = RunStripUntilEnded({"   "});
    EXPECT_EQ(run.exit_code, 0) << run.error;
    EXPECT_TRUE(run.raised);
    // Read from the settings store after the strip has ended, so these values show that its unload
    // saved them. The key is named after the book, which also proves that the chooser's 1b0 was
    // open.
    EXPECT_EQ(platform::settings::get("orvenda7", "BdcSettings", "1b0StartWordNo", ""), " 0");
    EXPECT_EQ(platform::settings::get("orvenda7", "BdcSettings", "StayTime", ""), " 2000");

    // Uses the task file written at the top of the test. The first strip has ended by now, so the
    // title is free again.
    run = RunStripUntilEnded({"tmpfile\\tmpOrvendaFromKalvo.txt"});
    EXPECT_EQ(run.exit_code, 0) << run.error;
    // This key exists only if the strip was on the notebook when it saved.
    EXPECT_EQ(platform::settings::get("orvenda7", "BdcSettings", "note3StartWordNo", ""), " 0");

    ProgramSettings::Save("kalvo7", "User", "name", "230026");
    // As in the refusals above, the folder exists, so only the learner name can be the reason.
    fs::create_directories(made.root / "230026.kvr");
    run = RunOrvenda({});
    EXPECT_EQ(run.exit_code, 1);
    // Standard error carries the notice as UTF-8 text.
    EXPECT_NE(run.error.find(platform::gbk_to_utf8(OvMessages::kNoLearner)), std::string::npos) << run.error;
    ProgramSettings::Save("kalvo7", "User", "name", "tom");
}

TEST(StripProcess, ASecondStartRaisesTheFirstAndEnds) {
    if (!std::getenv("ORVENDA_BINARY")) GTEST_SKIP() << "ORVENDA_BINARY is not set";
    Application();
    MakeStripInstallation("process-second");
    std::error_code error;
    // Here the registration is left intact, so the message from the second start can arrive.
    auto running = platform::presence::Registration::create(OvMessages::kInstanceTitle, error);
    ASSERT_TRUE(running) << error.message();
    const ProgramRun run = RunOrvenda({});
    EXPECT_EQ(run.exit_code, 1);
    // Raising the first strip replaces the notice: the second start ends with code 1 and says
    // nothing about it.
    EXPECT_EQ(run.error.find(platform::gbk_to_utf8(OvMessages::kSecondInstance)), std::string::npos) << run.error;
    EXPECT_EQ(run.error.find("ready"), std::string::npos) << run.error;
    // Read only after the other process has ended, so the message has waited here in the meantime.
    // Exactly one Activate is expected.
    EXPECT_EQ(running->receive(), std::vector<platform::presence::Message>{platform::presence::Message::Activate});
}

}  // namespace
