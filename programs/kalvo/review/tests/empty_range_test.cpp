// The commands over a range of pages when the review list is empty (a unit
// without words reached by the next-unit button): each says so before any range
// dialog, and no practice window or hand-over follows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "programs/kalvo/review/practice_openers.h"
#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/review_messages.h"
#include "programs/kalvo/review/tests/review_window.h"

namespace {

namespace M = ReviewMessages;

TEST(EmptyRange, EveryRangeCommandRefusesAnEmptyUnit) {
    ReviewInstallation at = MakeReviewInstallation("empty-unit");
    fixtures::LearnerBook records;
    records.tags = Degrees(14);
    records.pages = NewPages(2);
    WriteBook(at, "1b1", 14, records,
              {fixtures::make_unit("Unit 1", 0, 14), fixtures::make_unit("Unit 2", 14, 0)});
    StudyBook("1b1", 0);
    KalvoGlobals::UnitMode = review::kUnitReview;
    KalvoGlobals::ReviewUnitsSeparately = -1;
    KalvoGlobals::ChosenUnits = {0, 1};
    KalvoGlobals::AudioReady = 1;
    KalvoGlobals::SoundLibFound[0] = 1;

    // Stand-ins for the practice windows: they only count being opened.
    review::PracticeOpeners& openers = review::Practices();
    const review::PracticeOpeners kept = openers;
    int opened = 0;
    const review::PracticeOpener count = [&opened](ReviewForm&) -> QWidget* {
        ++opened;
        return nullptr;
    };
    openers = {count, count, count, count, count};

    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    ASSERT_EQ(review->Session().ReviewWordCount(), 14);
    EXPECT_TRUE(review->btFunction_Click("btNextUnit"));
    ASSERT_EQ(review->Session().ReviewWordCount(), 0);
    ASSERT_EQ(review->Session().ReviewPageCount(), 2);  // the old count stays

    // A range dialog that opens anyway is counted and cancelled.
    int dialogs = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&dialogs] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* range = qobject_cast<RangeForm*>(window); range && range->isVisible()) {
                ++dialogs;
                range->btCancel_click();
            }
    });
    watch.start(10);
    for (const char* button : {"btSpell", "btCloze", "btBrowse", "btListen", "btContrast", "btBatDigest", "btOrvenda"}) {
        platform::NoticeRecorder notices;
        EXPECT_TRUE(review->btFunction_Click(button)) << button;
        ASSERT_EQ(notices.notices.size(), 1u) << button;
        EXPECT_EQ(notices.notices[0].text, M::kNoWordInRange) << button;
    }
    watch.stop();
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(fs::exists(at.root / "tmpfile" / "tmpOrvendaFromKalvo.txt"));
    EXPECT_TRUE(review->isVisible());

    // Back on the unit with words, the range dialog comes as before.
    EXPECT_TRUE(review->btFunction_Click("btPrevUnit"));
    watch.start(10);
    review->btFunction_Click("btSpell");
    watch.stop();
    EXPECT_EQ(dialogs, 1);
    openers = kept;
}

}  // namespace
