// The drill windows from the review window's buttons over a small book: a
// dictation and a cloze played to the board, the mistakes notebook and the
// degrees the review window keeps; screenshots of the three windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QtTest/QTest>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "learning-data/caddock/records/word_tags.h"
#include "programs/kalvo/practice/practice_forms.h"
#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/tests/review_window.h"

namespace {

void AnswerRangeDialog(int pages) {
    QTimer::singleShot(0, [pages] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* range = qobject_cast<RangeForm*>(window); range && range->isVisible()) {
                if (range->AllTicked()) range->ToggleAll();
                range->TotalBox()->setText(QString::number(pages));
                range->btOk_click();
                return;
            }
    });
}

template <typename Form>
Form* Shown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<Form*>(window); form && form->isVisible()) return form;
    return nullptr;
}

void Type(DrillForm* form, const QString& text) {
    form->AnswerBox()->setText(text);
    QTest::keyClick(form->AnswerBox(), Qt::Key_Return);
}

void Save(QWidget* window, const char* name) {
    window->grab().save(QString::fromLocal8Bit(std::getenv("HOME")) + "/" + name);
}

struct PracticeWindows : ::testing::Test {
    void SetUp() override {
        Application();
        at = MakeReviewInstallation("practice");
        fixtures::LearnerBook records;
        records.tags = Degrees(14, {2, 2, 2, 2, 2, 2, 2});
        records.pages.resize(2);
        WriteBook(at, "1b0", 14, records);
        StudyBook("1b0", 0, {0, 1});
        DrillForm::show_board_modally = false;
    }
    ReviewInstallation at;
};

TEST_F(PracticeWindows, DictationFromTheReviewWindowToTheBoard) {
    OpenReview review;
    AnswerRangeDialog(1);
    review->btFunction_Click("btSpell");
    QPointer<SpellForm> spell = Shown<SpellForm>();
    ASSERT_NE(spell, nullptr);
    EXPECT_FALSE(review->isVisible());
    if (!spell->Spell().options().auto_inc_degree) spell->Spell().ToggleOption(practice::SpellOption::AutoIncDegree);

    // The pen follows the typed text, up to its rightmost place.
    const int pen_start = spell->Pen()->x();
    spell->AnswerBox()->setText("abc");
    EXPECT_GT(spell->Pen()->x(), pen_start);
    spell->AnswerBox()->setText(QString(60, 'w'));
    EXPECT_EQ(spell->Pen()->x(), 526);
    Type(spell, "nonsense");  // wrong in pass 1: a mistake, the degree up
    EXPECT_EQ(spell->Pen()->x(), pen_start);  // the box emptied, the pen back
    Save(spell, "spell.png");
    QTest::keyClick(spell->AnswerBox(), Qt::Key_Return);  // on, unsolved
    for (int i = 1; i < 7; ++i) {
        const QString word = QString::fromStdString(spell->Core().word().word);
        Type(spell, word.toUpper());
        QTRY_VERIFY_WITH_TIMEOUT(!spell->Core().frame().paused(), 3000);
    }
    EXPECT_EQ(spell->Core().frame().pass(), 2);
    const auto& tags = review->Session().WordTags();
    EXPECT_EQ(caddock::vcGetPriority(tags[100]), 3);
    Type(spell, "word00000");
    QTRY_VERIFY_WITH_TIMEOUT(spell.isNull() || !spell->isVisible(), 3000);
    EXPECT_TRUE(review->isVisible());
    BoardForm* board = DrillForm::last_board;
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Score(), 85);  // 7 words, 1 left after pass 1: 100 - 100/7
    EXPECT_EQ(board->PictureTag(), "imgHappyDog");
    board->show();
    Save(board, "board.png");
    QTest::keyClick(board, Qt::Key_Return);
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note20"), 1);
}

TEST_F(PracticeWindows, ClosingTheClozeDuringThePauseEndsItAtOnce) {
    OpenReview review;
    AnswerRangeDialog(1);
    review->btFunction_Click("btCloze");
    QPointer<ClozeForm> cloze = Shown<ClozeForm>();
    ASSERT_NE(cloze, nullptr);
    // The small book has no dictionaries: every word is asked from its meaning.
    EXPECT_TRUE(cloze->Core().meaning_shown());
    Save(cloze, "cloze.png");
    Type(cloze, "word00000");
    ASSERT_TRUE(cloze->Core().frame().paused());
    QTest::keyClick(cloze->AnswerBox(), Qt::Key_Escape);  // keys wait during the pause
    cloze->btWinClose_click();
    QTRY_VERIFY_WITH_TIMEOUT(cloze.isNull(), 2000);
    EXPECT_TRUE(review->isVisible());
    QTest::qWait(1000);  // nothing of the pause runs afterwards
    EXPECT_TRUE(review->isVisible());
}

}  // namespace
