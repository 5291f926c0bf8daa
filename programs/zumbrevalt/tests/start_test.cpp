// The quiz's start: the task file's lines, each refusal with its message and
// the three command lines, in this process; as a process of its own on a
// fixture installation, offscreen: AutoTest's due record, the estimate ended at
// its question count, a task file named like the keyword in other letters, a
// second start and no learner.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>

#include "platform/folders/folders.h"
#include "platform/notify/recorder.h"
#include "platform/presence/presence.h"
#include "programs/zumbrevalt/quiz_main.h"
#include "programs/zumbrevalt/tests/fixture.h"

namespace {

struct Started {
    KalvoTestMain::StartResult result;
    std::vector<std::string> notices;
};

// Runs the program's start in this process and collects its messages; the recorder must exist
// before Main, which reports a refusal as a notice. Main's lasting effects are undone afterwards,
// so that tests can call this repeatedly.
Started Start(const std::vector<std::string>& arguments) {
    platform::NoticeRecorder recorder;
    Started started;
    started.result = KalvoTestMain::Main(arguments);
    for (const platform::Notice& notice : recorder.notices) started.notices.push_back(notice.text);
    // Gives the instance title back; while it is held, the next Start would be refused as a second
    // instance.
    KalvoTestMain::InstanceRegistration.reset();
    KalvoTestMain::RemovePronFont();
    return started;
}

TEST(QuizTask, LinesAreReadsOfAtMost89Bytes) {
    Application();
    const QuizInstallation made = MakeQuizInstallation("task");
    struct Case {
        const char* name;
        std::string text;
        std::string book, title;
    };
    // 89 + 10 = 99 bytes. The first read takes the 89 letters as the book, which is too long for
    // an id and becomes empty; the second read takes "tail of it" as the title, so the line after
    // it is not reached.
    const std::string long_line = std::string(89, 'b') + "tail of it";
    // An unusable book id is emptied while the title is still read. Blanks around the id are cut
    // off, and 64 bytes is still an accepted length. The NUL case passes its length explicitly,
    // because the literal would otherwise end at the first NUL.
    const Case cases[] = {
        {"two lines", "  3b1 \r\n" + Gbk("三级词汇") + "\r\n", "3b1", Gbk("三级词汇")},
        // Its first 89 bytes are too long for a book id.
        {"a line of 99 bytes goes on in the next read", long_line + "\r\nnot read\r\n", "", "tail of it"},
        {"a book id of 64 bytes", std::string(64, 'b') + "\r\nT\r\n", std::string(64, 'b'), "T"},
        {"a book id leading out of the learner folder", "..\\..\\outside\\victim\\book\r\nT\r\n", "", "T"},
        {"a book id with a slash", "bdclib/3b1\r\nT\r\n", "", "T"},
        {"a book id that is no GBK", "3b1\xFF\r\nT\r\n", "", "T"},
        {"cut at a NUL", std::string("3b1\0xx\r\nT\0y\r\n", 12), "3b1", "T"},
        {"empty", "", "", ""},
    };
    for (const Case& c : cases) {
        WriteBytes(made.root / "tmpfile" / "tmpThinkMeanTest.txt", c.text);
        const KalvoTestMain::QuizTask task = KalvoTestMain::ReadQuizTask(made.root.string(), "tmpfile\\tmpThinkMeanTest.txt");
        EXPECT_EQ(task.book, c.book) << c.name;
        EXPECT_EQ(task.title, c.title) << c.name;
    }
    // This file exists and holds a valid task, so the empty book below comes from the path leading
    // out of the root and not from a missing file.
    WriteBytes(made.root.parent_path() / "outside.txt", "3b1\r\nT\r\n");
    EXPECT_EQ(KalvoTestMain::ReadQuizTask(made.root.string(), "..\\outside.txt").book, "");
    EXPECT_EQ(KalvoTestMain::ReadQuizTask(made.root.string(), "tmpfile\\missing.txt").book, "");
}

TEST(QuizStart, CommandLinesAndRefusals) {
    Application();
    {
        const QuizInstallation made = MakeQuizInstallation("start-modes");
        WriteBytes(made.root / "tmpfile" / "tmpThinkMeanTest.txt", "zj1\r\n" + Gbk("中学") + "\r\n");
        WriteBytes(made.root / "autotest", "3b12\r\nT\r\n");
        struct Case {
            std::vector<std::string> arguments;
            QuizModes mode;
            std::string book, title;
        };
        // The keywords match in their exact letters only: "AutoTest" takes the learner's current
        // book and no title, while "autotest" is read as a task file in the root and gives the
        // book and title written there.
        const Case cases[] = {
            {{"AutoTest"}, QuizModes::AutoTest, "3b1", ""},
            {{"Evaluate"}, QuizModes::Estimate, "note50", std::string(ZbMessages::kEstimateTitle)},
            {{"tmpfile\\tmpThinkMeanTest.txt"}, QuizModes::TaskFile, "zj1", Gbk("中学")},
            {{"autotest"}, QuizModes::TaskFile, "3b12", "T"},  // another case: a file's name
        };
        // The cases share one installation; Start releases the instance title after each, so the
        // next can register it.
        for (const Case& c : cases) {
            const Started started = Start(c.arguments);
            ASSERT_TRUE(started.result.ready) << c.arguments[0];
            EXPECT_TRUE(started.notices.empty()) << c.arguments[0];
            EXPECT_EQ(Quiz().QuizMode, c.mode) << c.arguments[0];
            EXPECT_EQ(Quiz().CurBook, c.book) << c.arguments[0];
            EXPECT_EQ(Quiz().CurBookTitle, c.title) << c.arguments[0];
            EXPECT_EQ(Quiz().UserFolder, "tom.kvr");
            EXPECT_EQ(fs::current_path(), made.learner);
        }
    }
    struct Refusal {
        const char* name;
        // The change made to an otherwise good installation before the start, so that the refusal
        // has this one cause.
        std::function<void(const QuizInstallation&)> spoil;
        std::string_view message;
    };
    const Refusal refusals[] = {
        {"no learner, even with such a folder",
         [](const QuizInstallation& made) {
             ProgramSettings::Save("kalvo7", "User", "name", "230026");
             fs::create_directories(made.root / "230026.kvr");
         },
         ZbMessages::kNoLearner},
        {"the learner's folder deleted", [](const QuizInstallation& made) { fs::remove_all(made.learner); },
         ZbMessages::kNoLearner},
    };
    for (const Refusal& r : refusals) {
        // Made anew for each refusal, since `spoil` changes the learner's settings or removes his
        // folder.
        const QuizInstallation made = MakeQuizInstallation("start-refusal");
        r.spoil(made);
        const Started started = Start({"AutoTest"});
        EXPECT_FALSE(started.result.ready) << r.name;
        EXPECT_EQ(started.notices, std::vector<std::string>{std::string(r.message)}) << r.name;
    }
    MakeQuizInstallation("start-second");
    std::error_code error;
    // Stands in for a quiz already running. The registration has to live until the last check,
    // which shows that the refused start did not take the title away from its holder.
    auto running = platform::presence::Registration::create(ZbMessages::kInstanceTitle, error);
    ASSERT_TRUE(running) << error.message();
    const Started second = Start({"AutoTest"});
    EXPECT_FALSE(second.result.ready);
    EXPECT_EQ(second.notices, std::vector<std::string>{std::string(ZbMessages::kSecondInstance)});
    EXPECT_TRUE(platform::presence::window_exists(ZbMessages::kInstanceTitle));
}

struct ProgramRun {
    // Stays -1 when the program has to be killed, so a check for 0 or 1 fails then.
    int exit_code = -1;
    std::string error;  // standard error, UTF-8
    bool held_title = false;
};

// Runs the program; once its first window is open (`ready` appears on its
// standard error), checks that it holds the title and asks it to close.
ProgramRun RunZumbrevalt(const QStringList& arguments, const std::string& ready = "set-up window open") {
    QProcess process;
    process.start(QString::fromLocal8Bit(std::getenv("ZUMBREVALT_BINARY")), arguments);
    ProgramRun run;
    QElapsedTimer clock;
    clock.start();
    // Output is read in steps of up to 200 ms for at most a minute. It is added to one string, so
    // a ready text split between two reads is still found.
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 60000) {
        process.waitForReadyRead(200);
        run.error += process.readAllStandardError().toStdString();
        // As long as the title has not been seen held, each pass looks again and repeats the
        // request to close; after that no further request is sent.
        if (run.error.find(ready) != std::string::npos && !run.held_title) {
            run.held_title = platform::presence::window_exists(ZbMessages::kInstanceTitle);
            platform::presence::send_message(ZbMessages::kInstanceTitle, platform::presence::Message::Close);
        }
    }
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    // Collects what the program wrote between the last read and its end, such as the message of a
    // start that was refused quickly.
    run.error += process.readAllStandardError().toStdString();
    run.exit_code = process.exitCode();
    return run;
}

TEST(QuizProcess, StartsListsAndRefusesAsAProgram) {
    if (!std::getenv("ZUMBREVALT_BINARY")) GTEST_SKIP() << "ZUMBREVALT_BINARY is not set";
    Application();
    const QuizInstallation made = MakeQuizInstallation("process");
    platform::set_fixed_now(At(2, 8, 0));
    WriteRecord("3b1", "三级词汇", 2, 1, 0, {0, 1});  // due from 07:00
    WriteRecord("3b1", "三级词汇", 2, 5, 0, {2});     // due from 11:00
    WriteBytes(made.root / "autotest", "3b12\r\nT\r\n");
    // The clock fixed above counts in this process alone; the started program inherits the
    // environment and takes the same time, 08:00, from there.
    setenv("KALVO_NOW", "2026-03-02 08:00", 1);

    ProgramRun run = RunZumbrevalt({"AutoTest"});
    EXPECT_EQ(run.exit_code, 0) << run.error;
    EXPECT_TRUE(run.held_title) << run.error;
    // At 08:00 the record of 01:00 has been due for an hour and that of 05:00 is not due yet,
    // hence one record.
    EXPECT_NE(run.error.find("set-up window open on 3b1 with 1 record(s)"), std::string::npos) << run.error;
    EXPECT_FALSE(platform::presence::window_exists(ZbMessages::kInstanceTitle)) << "given up at the end";

    run = RunZumbrevalt({"autotest"});
    EXPECT_EQ(run.exit_code, 0) << run.error;
    // The other spelling opens the task file and with it "3b12", a book for which no record was
    // written.
    EXPECT_NE(run.error.find("set-up window open on 3b12 with 0 record(s)"), std::string::npos) << run.error;

    {
        std::error_code error;
        auto running = platform::presence::Registration::create(ZbMessages::kInstanceTitle, error);
        ASSERT_TRUE(running) << error.message();
        run = RunZumbrevalt({"AutoTest"});
        EXPECT_EQ(run.exit_code, 1);
        // The message texts are GBK and the program's standard error is UTF-8, so the text is
        // converted before the search.
        EXPECT_NE(run.error.find(platform::gbk_to_utf8(ZbMessages::kSecondInstance)), std::string::npos) << run.error;
        EXPECT_EQ(run.error.find("set-up window open"), std::string::npos) << run.error;
    }

    // The estimate's question count, cancelled by the request to close: it ends quietly.
    run = RunZumbrevalt({"Evaluate"}, "asks for its question count");
    EXPECT_EQ(run.exit_code, 0) << run.error;
    EXPECT_TRUE(run.held_title) << run.error;
    // Ending at the question count must leave no estimate book behind in the learner's folder.
    EXPECT_FALSE(fs::exists(made.learner / "note50.lib"));

    // A task file whose book leads out of the installation: the set-up window
    // refuses it, and nothing is written where the id points.
    const fs::path victim = made.root.parent_path() / "outside" / "victim";
    // This folder lies beside the installation's root, so it is emptied here to make the list of
    // files below depend on this run alone.
    fs::remove_all(victim);
    fs::create_directories(victim);
    // The id's target really exists, so the refusal can't come from a missing folder, and a file
    // written next to it would show up in the list.
    WriteBytes(victim / "book", std::string(12, '\0'));
    WriteBytes(made.root / "tmpfile" / "tmpThinkMeanTest.txt", "..\\..\\outside\\victim\\book\r\nT\r\n");
    run = RunZumbrevalt({"tmpfile\\tmpThinkMeanTest.txt"});
    EXPECT_EQ(run.exit_code, 1) << run.error;
    EXPECT_NE(run.error.find(platform::gbk_to_utf8(ZbMessages::kDataUnreadable)), std::string::npos) << run.error;
    EXPECT_EQ(run.error.find("set-up window open"), std::string::npos) << run.error;
    std::vector<std::string> outside;
    for (const auto& entry : fs::recursive_directory_iterator(made.root.parent_path() / "outside"))
        if (entry.is_regular_file()) outside.push_back(entry.path().filename().string());
    EXPECT_EQ(outside, std::vector<std::string>{"book"});

    ProgramSettings::Save("kalvo7", "User", "name", "230026");
    fs::create_directories(made.root / "230026.kvr");
    run = RunZumbrevalt({"AutoTest"});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.error.find(platform::gbk_to_utf8(ZbMessages::kNoLearner)), std::string::npos) << run.error;
    // The learner's name and the environment are put back, so that tests running later in this
    // process do not meet the changed values.
    ProgramSettings::Save("kalvo7", "User", "name", "tom");
    unsetenv("KALVO_NOW");
}

}  // namespace
