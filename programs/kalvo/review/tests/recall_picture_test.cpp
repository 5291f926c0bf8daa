// The review window on real words, in the words-hidden recall mode with two
// words uncovered and the degree panel open at its corner, saved as a picture
// under the test's home for a person to look at ("recall-degree.png").
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QPainter>
#include <QtTest/QTest>

#include "programs/kalvo/review/degree_form.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "test-support/learner/demo_learner.h"

namespace {

TEST(RecallPicture, TheReviewWindowInARecallModeWithTheDegreePanelOpen) {
    const fs::path home(std::getenv("HOME"));
    fs::path root;
    std::string error;
    ASSERT_TRUE(test_learner::BuildEcdictDemo("recall-picture", test_learner::Cet4Table(14), root, error)) << error;

    // The learner "tom", with the first two pages of 四级词汇 learned and some degrees marked.
    const fs::path learner = root / "tom.KVR";
    test_learner::UseInstallation(root);
    test_learner::LogIn(root, "tom");
    cmKalvoCommon::SaveUserSetting("ShowWordColor", "1");
    platform::set_fixed_now(kNow);
    Application();
    QFontDatabase::addApplicationFont(QString::fromStdString((root / "font" / "pron.fon").string()));
    const int words = static_cast<int>(fs::file_size(root / "bdclib" / "3b0") / 4);
    ASSERT_GE(words, 14);
    fixtures::LearnerBook records;
    records.tags = Degrees(words, {3, 1, 4, 2, 5, 0, 3, 2, 1, 4, 0, 3, 2, 5});
    records.pages.assign(static_cast<std::size_t>((words + 6) / 7), caddock::PageTag{});
    records.pages[0] = records.pages[1] = fixtures::learned_page(kToday - 1);
    fixtures::write_learner_book(learner.string(), "3b0", records);
    StudyBook("3b0", 0, {0, 1});

    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    review->move(0, 0);
    ASSERT_TRUE(review->btFunction_Click("btThinkWord"));
    QTest::mouseClick(review->Box(ReviewBox::Kind::Word, 0), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(review->Box(ReviewBox::Kind::Word, 2), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(review->Session().EntryHidden(0));
    EXPECT_TRUE(review->Session().EntryHidden(1));

    DegreeForm panel(*review.form);
    review->PlaceAtCorner(&panel);
    panel.Init(review->Session().Filter(), review->Session().ReviewWordCount());
    panel.show();
    EXPECT_EQ(panel.geometry().bottomRight(), review->geometry().bottomRight());
    EXPECT_EQ(panel.CountLine(), QString::fromUtf8("共有14个词在范围内"));

    QImage picture = review->grab().toImage();
    {
        QPainter painter(&picture);
        painter.drawImage(panel.pos() - review->pos(), panel.grab().toImage());
    }
    EXPECT_TRUE(picture.save(QString::fromStdString((home / "recall-degree.png").string())));
    panel.close();

    // Each tool dialog as its command opens it: placed at the window's corner, or
    // along its right edge for the page-turning panel; a picture of each.
    fs::create_directories(home / "dialogs");
    struct Opened {
        const char* tag;
        const char* folder;
        bool at_corner;
    };
    for (const Opened& o : {Opened{"btSearch", "SearchForm", true}, Opened{"btTurnPage", "TurnPageForm", false},
                            Opened{"btDegree", "DegreeForm", true}, Opened{"btFont", "DisplaySettingForm", true}}) {
        QString folder;
        QRect geometry;
        WhenModal([&](QWidget* modal) {
            folder = modal->objectName();
            geometry = modal->geometry();
            modal->grab().save(QString::fromStdString((home / "dialogs" / (std::string(o.folder) + ".png")).string()));
            static_cast<QDialog*>(modal)->accept();
        });
        ASSERT_TRUE(review->btFunction_Click(o.tag)) << o.tag;
        EXPECT_EQ(folder, o.folder) << o.tag;
        if (o.at_corner)
            EXPECT_EQ(geometry.bottomRight(), review->geometry().bottomRight()) << o.tag;
        else
            EXPECT_EQ(geometry.topRight(), review->geometry().topRight()) << o.tag;
    }
    QString report;
    WhenModal([&](QWidget* modal) {
        report = modal->objectName();
        modal->grab().save(QString::fromStdString((home / "dialogs" / "ReportForm.png").string()));
        static_cast<QDialog*>(modal)->accept();
    });
    review->lbMsg_Click();
    EXPECT_EQ(report, "TurnPagesssForm");
}

}  // namespace
