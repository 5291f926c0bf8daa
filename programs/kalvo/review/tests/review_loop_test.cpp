// One learner's first learning and review through the real windows offscreen,
// on an installation the demo builder makes from a small ECDICT table of real
// words: the book chooser, the first page learned with three degrees set, and
// on the next day the automatic review of that page, which records one review;
// a second review that day chooses nothing. A picture of the review window on
// real words is saved under the test's home for a person to look at.
#include <gtest/gtest.h>

#include <set>

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include "demo/installation.h"
#include "programs/common/detail.h"
#include "programs/common/detail_browser.h"
#include "programs/common/usernote.h"
#include "programs/kalvo/review/review_messages.h"
#include "programs/common/selector/selector_messages.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "common/system/registry.h"
#include "platform/notify/recorder.h"
#include "platform/paths/paths.h"
#include "platform/settings/registry.h"
#include "programs/kalvo/books/book_maintenance.h"
#include "programs/kalvo/books/select_book_form.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/core/neighbour_windows.h"
#include "programs/kalvo/review/review_form.h"
#include "programs/kalvo/review/tests/demo_learner.h"
#include "programs/kalvo/review/tests/review_fixture.h"
#include "test-support/qt/application.h"
#include "window-kit/click_dispatch.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"
#include "window-kit/picture_control.h"

namespace {

using qt_test::Application;

std::vector<caddock::PageTag> Pages(const fs::path& file) {
    const std::string bytes = ReadBytes(file);
    std::vector<caddock::PageTag> pages(bytes.size() / sizeof(caddock::PageTag));
    std::memcpy(pages.data(), bytes.data(), pages.size() * sizeof(caddock::PageTag));
    return pages;
}

TEST(ReviewLoop, LearnAPageThenReviewItTheNextDay) {
    Application();
    const fs::path root = BuildDemo("loop");
    const fs::path learner = LogIn(root);
    Neighbours() = ProgramNeighbours();
    const platform::LocalDateTime day_d{2024, 5, 6, 10, 0};
    const platform::LocalDateTime day_after{2024, 5, 7, 10, 0};
    const caddock::DaySerial d = platform::day_serial(2024, 5, 6);
    platform::set_fixed_now(day_d);

    QPointer<MainForm> main = new MainForm();
    main->show();
    ChooseCet4Book(main);
    ASSERT_TRUE(main->isVisible());
    const std::string book = KalvoGlobals::CurBook;
    ASSERT_EQ(book, "3b0");

    // Day D: the first page learned, three degrees set, out through the exit button.
    ClickButton(main, "btNewWords");
    ReviewForm* review = Shown<ReviewForm>();
    ASSERT_NE(review, nullptr);
    EXPECT_FALSE(main->isVisible());
    ASSERT_EQ(review->Session().CurPage(), 0);
    const std::vector<int> degrees = {1, 3, 2};
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < degrees[static_cast<std::size_t>(row)]; ++i)
            QTest::mouseClick(review->DegreeIconAt(row), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(review->StatusText().contains(QString::fromUtf8("本页刚学的")));
    ClickButton(review, "btExit");
    Settle();
    ASSERT_EQ(Shown<ReviewForm>(), nullptr);
    ASSERT_TRUE(main->isVisible());

    const std::string tag_bytes = ReadBytes(learner / (book + ".tag"));
    ASSERT_EQ(tag_bytes.size(), (100u + 10u) * 4);
    for (int w = 0; w < 3; ++w)
        EXPECT_EQ(static_cast<unsigned char>(tag_bytes[400 + 4 * w]), degrees[static_cast<std::size_t>(w)]) << w;
    std::vector<caddock::PageTag> pages = Pages(learner / (book + ".pag"));
    ASSERT_EQ(pages.size(), 3u);  // two pages and the final record
    EXPECT_EQ(pages[0].status, caddock::PageValues::kStatusLearned);
    EXPECT_EQ(pages[0].learn_day, d);
    EXPECT_EQ(pages[1].status, caddock::PageValues::kStatusNew);
    EXPECT_EQ(pages[2].status, 0);  // first learning goes on at page 0

    // Day D + 1: the automatic review takes that page and shows its degrees.
    platform::set_fixed_now(day_after);
    AnswerReviewStyle();
    ClickButton(main, "btReviewBook");
    Settle();
    review = Shown<ReviewForm>();
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->windowTitle(), QString::fromUtf8("Kalvo7.0- 单词复习 - [四级词汇]"));
    EXPECT_EQ(review->Session().ReviewWordCount(), 7);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(review->DegreeIconAt(row)->Tag(), QString::number(degrees[static_cast<std::size_t>(row)]));
    EXPECT_EQ(review->StatusText(), QString::fromUtf8("共1页7词 | 第1页,还有1页7词 | 主范围:0-5 临时:0-5"));
    const fs::path picture = fs::path(std::getenv("HOME")) / "review-window.png";
    EXPECT_TRUE(review->grab().save(QString::fromStdString(picture.string())));
    ClickButton(review, "btExit");
    Settle();
    ASSERT_TRUE(main->isVisible());
    pages = Pages(learner / (book + ".pag"));
    EXPECT_EQ(pages[0].reviews_done, 1);
    EXPECT_EQ(pages[0].review_days[0], d + 1);

    // A second review that day chooses nothing: no review window.
    {
        QString said;
        AnswerReviewStyle(&said);
        ClickButton(main, "btReviewBook");
        Settle();
        EXPECT_TRUE(said.contains(QString::fromStdString(platform::gbk_to_utf8(SelectorMessages::kAlreadyReviewed))))
            << said.toStdString();
        EXPECT_EQ(Shown<ReviewForm>(), nullptr);
        EXPECT_TRUE(main->isVisible());
    }
    EXPECT_EQ(Pages(learner / (book + ".pag"))[0].reviews_done, 1);
    main->close();
    Settle();
    platform::set_fixed_now(std::nullopt);
}

// The detail pane on the demo's real words: every word shown gets a page file of
// its own, deleted once the pane has read it; links only do what they are for.
TEST(ReviewDetail, PagesOfTheirOwnAndLinksThatDoOnlyTheirJob) {
    Application();
    const fs::path root = BuildDemo("detail");
    const fs::path learner = LogIn(root);
    fs::current_path(root);
    ASSERT_EQ(Detail::OpenDetailDictionaries(), 0);
    fs::current_path(learner);
    fixtures::LearnerBook records;
    records.tags = Degrees(100);
    records.pages.resize(15);
    ASSERT_TRUE(fixtures::write_learner_book(learner.string(), "3b0", records));
    KalvoGlobals::CurBook = "3b0";
    KalvoGlobals::CurBookTitle = Gbk("四级词汇");
    KalvoGlobals::IsFirstLearning = -1;
    KalvoGlobals::GroupFirstPage = KalvoGlobals::GroupLastPage = -1;
    KalvoGlobals::UnitMode = 0;
    KalvoGlobals::ChosenPages.clear();
    KalvoGlobals::ChosenUnits.clear();
    cmKalvoCommon::SaveUserSetting("DefaultDetailIdx", "0");
    usernote::NotesUnavailable = 0;  // as at the program's start
    ASSERT_TRUE(fs::exists(root / "usernote.mdb")) << "the demo writes an empty notes database";
    QPointer<ReviewForm> review = new ReviewForm();
    review->show();
    ASSERT_EQ(KalvoGlobals::FormReady, 1);

    QTest::mouseClick(review->Box(ReviewBox::Kind::Word, 1), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(review->Box(ReviewBox::Kind::Word, 2), Qt::LeftButton, {}, QPoint(5, 5));
    const std::vector<std::string>& files = review->DetailFilesShown();
    ASSERT_GE(files.size(), 3u);
    const std::set<std::string> names(files.begin(), files.end());
    EXPECT_EQ(names.size(), files.size()) << "two words shown within a second share no page file";
    for (const std::string& file : files) EXPECT_FALSE(fs::exists(platform::resolve_path(file))) << file;
    const QString shown = review->DetailPane()->toPlainText();
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_TRUE(review->DetailEnabled(0));

    // Links: local files and scripts do nothing; a save link without the
    // sentence program says so.
    brambix::vcDeleteKeyValue(platform::settings::kCurrentUser, "Software\\Tarvinsoft\\Sentavo", "InstallPath");
    {
        platform::NoticeRecorder notices;
        review->webDetail_Link("file:///etc/passwd");
        review->webDetail_Link("javascript:alert(1)");
        EXPECT_TRUE(notices.notices.empty());
        review->webDetail_Link("A_S0");
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].text, ReviewMessages::kSaveNeedsSentenceProgram);
    }
    EXPECT_EQ(review->DetailPane()->toPlainText(), shown) << "the pane never follows a link";

    // A note typed on one word is stored when another word is chosen, and shown again with its word.
    auto* note = qobject_cast<QPlainTextEdit*>(review->NoteBox());
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isEnabled());
    EXPECT_EQ(note->toPlainText(), QString::fromStdString(platform::gbk_to_utf8(usernote::kNoNotePrompt)));
    QTest::mouseClick(note->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(note->toPlainText().isEmpty()) << "a click into the prompt empties the box";
    const std::string noted = review->CurWordText();
    note->setPlainText(QString::fromUtf8("考试常见：access to 接近\n第二行"));
    QTest::mouseClick(review->Box(ReviewBox::Kind::Word, 0), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_NE(note->toPlainText(), QString::fromUtf8("考试常见：access to 接近\n第二行"));
    QTest::mouseClick(review->Box(ReviewBox::Kind::Word, 2), Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(review->CurWordText(), noted);
    EXPECT_EQ(note->toPlainText(), QString::fromUtf8("考试常见：access to 接近\n第二行"));
    EXPECT_EQ(usernote::SharedNotes().LookUp(noted).value_or(""), Gbk("考试常见：access to 接近\r\n第二行"));

    const fs::path picture = fs::path(std::getenv("HOME")) / "review-detail.png";
    EXPECT_TRUE(review->grab().save(QString::fromStdString(picture.string())));
    platform::NoticeRecorder no(platform::kAnswerNo);
    delete review.data();
    Detail::CloseDetailDictionaries();
    cmKalvoCommon::SaveUserSetting("DefaultDetailIdx", "2");
}

}  // namespace
