// One learner's journey through the suite, on an installation the demo builder
// makes from ten real words: registered, the book learned through the real
// windows offscreen, notebook 3 filled by the review window, by the main
// program's digest mode (the real kalvo of <build>/bin) and by the dictionary
// engine's writer, sorted by the manager's command, then the book reviewed with
// a Del, the notebook reviewed on the next days, a quiz, its re-test listed by
// the real quiz program at a later KALVO_NOW and taken, and a backup and a
// restore. After each step the records on disk are compared with a table: the
// book's degrees and first page, the notebook's words and degrees, the re-test
// records. The clock of this process is fixed per step; the programs get the
// same moment through KALVO_NOW.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include <QApplication>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QListWidget>
#include <QProcess>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "demo/installation.h"
#include "dictionary-engine/notebook_writers.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/book_library.h"
#include "learning-data/caddock/records/page_records.h"
#include "platform/clock/clock.h"
#include "platform/notify/recorder.h"
#include "platform/presence/presence.h"
#include "platform/text/gbk.h"
#include "programs/common/book_tags_and_index.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/kalvo/books/book_maintenance.h"
#include "programs/kalvo/books/notebook_commands.h"
#include "programs/kalvo/books/notebook_manager.h"
#include "programs/kalvo/books/select_book_form.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/learner_records.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/core/neighbour_windows.h"
#include "programs/kalvo/review/review_form.h"
#include "programs/kalvo/review/single_digest_form.h"
#include "programs/kalvo/review/tests/demo_learner.h"
#include "programs/kalvo/review/tests/review_fixture.h"
#include "programs/zumbrevalt/messages.h"
#include "programs/zumbrevalt/quiz_state.h"
#include "programs/zumbrevalt/recall_quiz.h"
#include "programs/zumbrevalt/setup_core.h"
#include "test-support/qt/application.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/click_dispatch.h"
#include "window-kit/control_identity.h"
#include "window-kit/skin_root.h"

namespace {

using qt_test::Application;

// The demo installation with no news window before the first windows, and the
// learner registered as the current learner of every program, his digests
// going to notebook 3 without the repeat question.
fs::path Installation() {
    const fs::path root = BuildDemo("journey");
    std::error_code ignored;
    fs::remove(root / "system" / "tarvinadv.txt", ignored);
    return root;
}

fs::path Register(const fs::path& root) {
    const fs::path learner = LogIn(root);
    ProgramSettings::Save("kalvo7", "User", "name", "tom");
    cmKalvoCommon::SaveUserSetting("DefaultDigestNotebook", "3");
    cmKalvoCommon::SaveUserSetting("MakeNoteNoRepeat", "0");
    KalvoGlobals::CurNotebookNo = -1;
    return learner;
}

// Clicks on the row's degree icon (each one degree up, 5 wrapping to 0) until it shows `degree`.
void SetDegree(ReviewForm* review, int row, int degree) {
    for (int click = 0; click < 6 && review->DegreeIconAt(row)->Tag() != QString::number(degree); ++click)
        QTest::mouseClick(review->DegreeIconAt(row), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(review->DegreeIconAt(row)->Tag(), QString::number(degree)) << "row " << row;
}

// A row made current by a click on its word, then a key as the window gets it.
void KeyOnRow(ReviewForm* review, int row, int key) {
    QTest::mouseClick(review->Box(ReviewBox::Kind::Word, row), Qt::LeftButton, {}, QPoint(5, 5));
    QWidget* target = review->focusWidget() ? review->focusWidget() : review;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// What the learner's records hold, read as the windows read them.
struct Records {
    std::vector<int> book_degrees;        // 3b0's ten words
    int page0_status = 0, page0_learn_day = 0, page0_reviews = 0;
    std::vector<std::string> note3;       // its words in index order
    std::vector<int> note3_degrees;
    std::vector<std::string> retests;     // the re-test record files of the learner
    bool operator==(const Records&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Records& r) {
    out << "book degrees";
    for (int d : r.book_degrees) out << ' ' << d;
    out << "; page 0: status " << r.page0_status << ", learned " << r.page0_learn_day << ", reviews "
        << r.page0_reviews << "; note3:";
    for (std::size_t i = 0; i < r.note3.size(); ++i)
        out << ' ' << r.note3[i] << '(' << (i < r.note3_degrees.size() ? r.note3_degrees[i] : -1) << ')';
    out << "; re-tests:";
    for (const std::string& name : r.retests) out << ' ' << name;
    return out;
}

std::vector<int> DegreesOf(const fs::path& tag_file) {
    const std::string bytes = ReadBytes(tag_file);
    std::vector<int> degrees;
    for (std::size_t at = 400; at + 4 <= bytes.size(); at += 4) degrees.push_back(bytes[at] & 7);
    return degrees;
}

Records Now(const fs::path& learner) {
    Records r;
    r.book_degrees = DegreesOf(learner / "3b0.tag");
    const std::string pages = ReadBytes(learner / "3b0.pag");
    if (pages.size() >= sizeof(caddock::PageTag)) {
        caddock::PageTag page0;
        std::memcpy(&page0, pages.data(), sizeof page0);
        r.page0_status = page0.status;
        r.page0_learn_day = page0.learn_day;
        r.page0_reviews = page0.reviews_done;
    }
    caddock::vcSetReviewNoteBookFlag(-1);
    if (caddock::vcOpenBookLib("note3") >= 0) {
        std::vector<std::int32_t> index;
        if (caddock::vcOpenBookIdxAndReturnNum("note3") > 0) caddock::vcReadBookIndex(index);
        caddock::vcCloseBookIdx();
        for (std::int32_t offset : index) {
            std::string word;
            caddock::vcGetEnglishWordFromBook(offset, word);
            r.note3.push_back(word);
        }
        caddock::vcCloseBookLib();
    }
    caddock::vcSetReviewNoteBookFlag(KalvoGlobals::IsNotebook);  // as the study state has it
    r.note3_degrees = DegreesOf(learner / "note3.tag");
    for (const auto& entry : fs::directory_iterator(learner))
        if (entry.path().extension() == ".tes") r.retests.push_back(entry.path().filename().string());
    std::sort(r.retests.begin(), r.retests.end());
    return r;
}

// A program of <build>/bin run to its end with the installation and the moment given.
struct ProgramRun {
    int exit_code = -1;
    std::string error;
};
ProgramRun RunProgram(const std::string& program, const QStringList& arguments, const char* now,
                      const std::string& ready = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KALVO_NOW", now);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(environment);
    process.start(QString::fromLocal8Bit(std::getenv("KALVO_BIN_DIR")) + "/" + QString::fromStdString(program),
                  arguments);
    ProgramRun run;
    bool asked_to_close = false;
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 120000) {
        process.waitForReadyRead(200);
        run.error += process.readAllStandardError().toStdString();
        // A window that waits for the learner is closed once it is open.
        if (!ready.empty() && !asked_to_close && run.error.find(ready) != std::string::npos)
            asked_to_close =
                platform::presence::send_message(ZbMessages::kInstanceTitle, platform::presence::Message::Close);
    }
    if (process.state() != QProcess::NotRunning && !process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.error += process.readAllStandardError().toStdString();
    run.exit_code = process.exitCode();
    return run;
}

platform::LocalDateTime At(int day, int hour) { return {2024, 5, day, hour, 0}; }

TEST(Journey, EachStepLeavesExactlyItsRecords) {
    if (!std::getenv("KALVO_BIN_DIR")) GTEST_SKIP() << "KALVO_BIN_DIR is not set";
    // Qt wants the runtime folder private.
    std::error_code ignored;
    fs::permissions(fs::path(std::getenv("HOME")) / "runtime", fs::perms::owner_all, ignored);
    Application();
    const fs::path root = Installation();
    const fs::path learner = Register(root);
    Neighbours() = ProgramNeighbours();
    const int d = platform::day_serial(2024, 5, 6);
    platform::set_fixed_now(At(6, 10));

    // The book's words, as its library holds them.
    std::vector<std::string> words;
    {
        caddock::vcSetReviewNoteBookFlag(0);
        ASSERT_GT(caddock::vcOpenBookLib("3b0"), 0);
        std::vector<std::int32_t> index;
        ASSERT_EQ(caddock::vcOpenBookIdxAndReturnNum("3b0"), 10);
        caddock::vcReadBookIndex(index);
        caddock::vcCloseBookIdx();
        for (std::int32_t offset : index) {
            std::string word;
            caddock::vcGetEnglishWordFromBook(offset, word);
            words.push_back(word);
        }
        caddock::vcCloseBookLib();
    }
    ASSERT_EQ(words.size(), 10u);
    const std::string fifth = words[4];

    // What each step leaves: degrees of the book, its first page, notebook 3, the re-test records.
    struct Step {
        const char* what;
        Records expected;
    };
    const std::vector<int> learned = {1, 3, 2, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<int> reviewed = {1, 4, 2, 0, 0, 0, 0, 0, 0, 0};
    const int status_learned = caddock::PageValues::kStatusLearned;
    const Records registered{{}, 0, 0, 0, {}, {}, {}};
    const Records first_learning{learned, status_learned, d, 0, {fifth}, {0}, {}};
    const Records digested{learned, status_learned, d, 0, {fifth, "zebra"}, {0, 0}, {}};
    const Records engine_written{learned, status_learned, d, 0, {fifth, "zebra", "apple"}, {0, 0, 0}, {}};
    const Records sorted{learned, status_learned, d, 0, {fifth, "apple", "zebra"}, {0, 0, 0}, {}};
    const Records book_reviewed{reviewed, status_learned, d, 1, {fifth, "apple", "zebra"}, {0, 0, 0}, {}};
    const Records notebook_day2{reviewed, status_learned, d, 1, {fifth, "apple"}, {2, 0}, {}};
    const Records notebook_day3{reviewed, status_learned, d, 1, {fifth, "apple"}, {2, 5}, {}};
    auto expect = [&learner](const char* what, const Records& expected) {
        EXPECT_EQ(Now(learner), expected) << what;
    };
    expect("registered", registered);
    for (int n = 0; n < 20; ++n) EXPECT_TRUE(fs::exists(learner / ("note" + std::to_string(n) + ".lib"))) << n;

    // Day 6: the book chosen and its first page learned, three degrees set and
    // the fifth word saved into notebook 3 by the review window.
    QPointer<MainForm> main = new MainForm();
    main->show();
    ChooseCet4Book(main);
    ASSERT_EQ(KalvoGlobals::CurBook, "3b0");

    ClickButton(main, "btNewWords");
    ReviewForm* review = Shown<ReviewForm>();
    ASSERT_NE(review, nullptr);
    for (int row = 0; row < 3; ++row) SetDegree(review, row, learned[static_cast<std::size_t>(row)]);
    QTest::mouseClick(review->Box(ReviewBox::Kind::Word, 4), Qt::LeftButton, {}, QPoint(5, 5));
    bool digested_word = false;
    qt_test::WhenModal<SingleDigestForm>([&digested_word](SingleDigestForm* dialog) {
        dialog->NotebookList()->setCurrentItem(dialog->NotebookList()->topLevelItem(3));
        dialog->btOk_click();
        digested_word = dialog->Stored();
    });
    review->btFunction_Click("btDigest");
    EXPECT_TRUE(digested_word);
    ClickButton(review, "btExit");
    Settle();
    ASSERT_TRUE(main->isVisible());
    expect("first learning", first_learning);

    // The dictionary program's hand-over into notebook 3, through the real main program.
    fs::create_directories(root / "tmpfile");
    std::ofstream(root / "tmpfile" / "tmpdictdigest.txt", std::ios::binary)
        << "NewOmbrel\r\n#zebra\r\n@[zi:br@]\r\n" << platform::utf8_to_gbk("n. 斑马") << "\r\n";
    ProgramRun run = RunProgram("kalvo", {"digest", "tom.KVR", "3", "tmpdictdigest.txt"}, "2024-05-06 11:00");
    EXPECT_EQ(run.exit_code, 0) << run.error;
    expect("kalvo digest", digested);

    // The dictionary engine's own writer appends the next word.
    std::string apple = "Apple";
    EXPECT_EQ(ombrel::vcFullAppendKalvoNoteBook((learner / "note3").string(), apple, "[ap]",
                                                platform::utf8_to_gbk("n. 苹果"), 0),
              0);
    expect("the dictionary engine's writer", engine_written);

    // The manager, opened over the book, sorts notebook 3 and closes: the book is
    // current again, notebook 3 stays its current notebook.
    {
        platform::NoticeRecorder notices;
        const NotebookManager::SavedStudy study = NotebookManager::Open();
        EXPECT_TRUE(NotebookCommands::SortNotebook(3, NotebookCommands::SortKindOf("Normal")));
        NotebookManager::RestoreStudy(study);
        NotebookManager::CloseFlags();
    }
    ASSERT_EQ(KalvoGlobals::CurBook, "3b0");
    ASSERT_EQ(KalvoGlobals::CurNotebookNo, 3);
    expect("sorted", sorted);
    const std::string note3_sorted = ReadBytes(learner / "note3") + ReadBytes(learner / "note3.lib") +
                                     ReadBytes(learner / "note3.tag");

    // Day 7: the book's due page reviewed, a word marked with Del and the second word's degree raised.
    platform::set_fixed_now(At(7, 10));
    {
        platform::NoticeRecorder notices;
        AnswerReviewStyle();
        ClickButton(main, "btReviewBook");
        Settle();
        review = Shown<ReviewForm>();
        for (const platform::Notice& notice : notices.notices) ADD_FAILURE() << platform::gbk_to_utf8(notice.text);
        ASSERT_NE(review, nullptr);
        KeyOnRow(review, 0, Qt::Key_Delete);
        SetDegree(review, 1, 4);
        ClickButton(review, "btExit");
        Settle();
        EXPECT_TRUE(notices.notices.empty()) << notices.notices.front().text;
    }
    expect("the book reviewed with a Del", book_reviewed);
    EXPECT_EQ(ReadBytes(learner / "note3") + ReadBytes(learner / "note3.lib") + ReadBytes(learner / "note3.tag"),
              note3_sorted);

    // Days 8 and 9: notebook 3 studied; on day 8 a degree set and "zebra" deleted.
    auto study_notebook = [&](int day, const std::function<void(ReviewForm*)>& act) {
        platform::set_fixed_now(At(day, 10));
        KalvoGlobals::CurBook = "note3";
        KalvoGlobals::CurBookTitle = platform::utf8_to_gbk("第 4 笔记本");
        KalvoGlobals::IsFirstLearning = 0;
        KalvoGlobals::IsNotebook = -1;
        KalvoGlobals::CurNotebookNo = 3;
        KalvoGlobals::CurWordCount = caddock::vcGetNotebookWordNum("note3");
        KalvoGlobals::FormReady = 0;
        auto* form = new ReviewForm();
        form->show();
        ASSERT_EQ(KalvoGlobals::FormReady, 1);
        act(form);
        ClickButton(form, "btExit");
        Settle();
        KalvoGlobals::IsNotebook = 0;
    };
    study_notebook(8, [](ReviewForm* form) {
        SetDegree(form, 0, 2);
        KeyOnRow(form, 2, Qt::Key_Delete);
    });
    expect("notebook on day 8", notebook_day2);
    study_notebook(9, [](ReviewForm* form) {
        EXPECT_EQ(form->Session().ReviewWordCount(), 2);
        EXPECT_EQ(form->DegreeIconAt(0)->Tag(), "2");
        SetDegree(form, 1, 5);
    });
    expect("notebook on day 9", notebook_day3);
    main->close();
    Settle();

    // Day 9, 15:00: a quiz over the first page, the third word missed once.
    platform::set_fixed_now(At(9, 15));
    cmKalvoCommon::SaveUserSetting("DefaultBook", "3b0");
    QuizState& q = Quiz();
    q = QuizState{};
    q.QuizMode = QuizModes::TaskFile;
    q.CurBook = "3b0";
    q.CurBookTitle = platform::utf8_to_gbk("四级词汇");
    q.AppPath = root.string();
    q.LearnerName = "tom";
    q.UserFolder = "tom.KVR";
    ASSERT_EQ(LoadBookTagsAndIndex(q.CurBook, q.BookWordCount, q.WordTags, q.BookIndex), 0);
    q.TestWords = {0, 1, 2, 3, 4, 5, 6};
    q.TestWordCount = 7;
    auto answer = [](const std::string& missed) {
        platform::NoticeRecorder yes(platform::kAnswerYes);
        RecallQuiz quiz;
        EXPECT_TRUE(quiz.Start());
        bool missed_once = false;
        while (!quiz.Over()) {
            const bool miss = quiz.CurWord() == missed && !missed_once;
            missed_once = missed_once || miss;
            if (quiz.Answer(!miss) > 0) quiz.PauseOver();
        }
        return quiz.Finish();
    };
    EXPECT_EQ(answer(words[2]), ZbMessages::kQuizOverRecorded);
    Records quizzed = notebook_day3;
    char day_text[16];
    std::snprintf(day_text, sizeof day_text, "%08d", platform::day_serial(2024, 5, 9));
    quizzed.retests = {std::string(day_text) + "1500" + "3b0-四级词汇006.tes"};  // due six hours on
    expect("the quiz", quizzed);

    // The real quiz program lists the record as due only once its hours are over.
    run = RunProgram("zumbrevalt", {"AutoTest"}, "2024-05-09 16:00", "set-up window open");
    EXPECT_EQ(run.exit_code, 0) << run.error;
    EXPECT_NE(run.error.find("set-up window open on 3b0 with 0 record(s)"), std::string::npos) << run.error;
    run = RunProgram("zumbrevalt", {"AutoTest"}, "2024-05-10 09:00", "set-up window open");
    EXPECT_EQ(run.exit_code, 0) << run.error;
    EXPECT_NE(run.error.find("set-up window open on 3b0 with 1 record(s)"), std::string::npos) << run.error;
    expect("listed by the quiz program", quizzed);

    // The re-test at that later moment, every word known: the record is done.
    platform::set_fixed_now(platform::LocalDateTime{2024, 5, 10, 9, 0});
    q.QuizMode = QuizModes::AutoTest;
    ASSERT_EQ(LoadBookTagsAndIndex(q.CurBook, q.BookWordCount, q.WordTags, q.BookIndex), 0);
    AutoTestCore core;
    core.CountTestResults();
    ASSERT_EQ(core.Entries().size(), 1u);
    std::string notice;
    ASSERT_EQ(core.BuildTestWords(notice), "");
    EXPECT_EQ(q.TestWordCount, 1);
    EXPECT_EQ(answer(""), ZbMessages::kQuizOver);
    core.AfterQuiz();
    expect("the re-test", notebook_day3);

    // A backup, then one more word in notebook 3, then the restore: the backup's records again.
    platform::set_fixed_now(At(11, 10));
    const fs::path backup = fs::path(std::getenv("HOME")) / "backup";
    fs::remove_all(backup);
    fs::create_directories(backup);
    const LearnerRecords::Copier copy = [](const LearnerRecords::Copy& c) {
        return comFunctions::CopyFiles(c.source, c.destination, {}, c.scope) == comFunctions::CopyOutcome::Copied ? 1
                                                                                                                 : -1;
    };
    fs::current_path(learner);
    const LearnerRecords::Places places = LearnerRecords::CurrentPlaces();
    EXPECT_TRUE(LearnerRecords::Backup(backup.string(), {"c:", "C:\\"}, places, copy).done);
    EXPECT_EQ(DegreesOf(backup / "tom.KVR" / "3b0.tag"), reviewed);
    EXPECT_EQ(ReadBytes(backup / "tom.KVR" / "note3"), ReadBytes(learner / "note3"));
    std::string pear = "pear";
    EXPECT_EQ(ombrel::vcFullAppendKalvoNoteBook((learner / "note3").string(), pear, "[pe@]",
                                                platform::utf8_to_gbk("n. 梨"), 0),
              0);
    Records one_more = notebook_day3;
    one_more.note3.push_back("pear");
    one_more.note3_degrees.push_back(0);
    expect("a word after the backup", one_more);
    EXPECT_TRUE(LearnerRecords::Restore((backup / "tom.KVR").string(), places, [] {}, copy).done);
    expect("the restore", notebook_day3);

    fs::current_path(root);
    platform::set_fixed_now(std::nullopt);
}

}  // namespace
