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
#include "platform/text/gbk.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/tests/other_learner.h"
#include "programs/kalvo/practice/practice_forms.h"
#include "programs/kalvo/practice/tests/drill_window.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "window-kit/control_identity.h"

namespace {

void Type(DrillForm* form, const QString& text) {
    form->AnswerBox()->setText(text);
    QTest::keyClick(form->AnswerBox(), Qt::Key_Return);
}

QLabel* LabelOf(QWidget* window, const char* name) {
    return qobject_cast<QLabel*>(window_kit::controlByIndex(window, name, 0));
}

// The one face of imgWhat, imgGood and imgBad on show.
QString FaceShown(QWidget* window) {
    QString shown;
    for (const char* name : {"imgWhat", "imgGood", "imgBad"})
        if (QLabel* face = LabelOf(window, name); face && face->isVisible() && !face->pixmap().isNull())
            shown += name;
    return shown;
}

struct PracticeWindows : ::testing::Test {
    void SetUp() override {
        Application();
        at = MakeReviewInstallation("practice");
        WriteBookOfPages(at, "1b0", 14, 2, {2, 2, 2, 2, 2, 2, 2});
        StudyBook("1b0", 0, {0, 1});
        DrillForm::show_board_modally = false;
    }
    ReviewInstallation at;
};

TEST_F(PracticeWindows, DictationFromTheReviewWindowToTheBoard) {
    OpenReview review;
    QPointer<SpellForm> spell = OpenFromReview<SpellForm>(review.form, "btSpell");
    ASSERT_NE(spell, nullptr);
    EXPECT_FALSE(review->isVisible());
    if (!spell->Spell().options().auto_inc_degree) spell->Spell().ToggleOption(practice::SpellOption::AutoIncDegree);

    // The pen follows the typed text, up to its rightmost place.
    const int pen_start = spell->Pen()->x();
    spell->AnswerBox()->setText("abc");
    EXPECT_GT(spell->Pen()->x(), pen_start);
    spell->AnswerBox()->setText(QString(60, 'w'));
    EXPECT_EQ(spell->Pen()->x(), 526);
    EXPECT_EQ(FaceShown(spell), "imgWhat");
    EXPECT_FALSE(LabelOf(spell, "ImgDegree")->pixmap().isNull());  // "m2.gif" of the skin
    Type(spell, "wore");  // wrong in pass 1: a mistake, the degree up
    EXPECT_EQ(spell->Pen()->x(), pen_start);  // the box emptied, the pen back
    EXPECT_EQ(FaceShown(spell), "imgBad");
    // The comparison: the word over the typed text, the letters that differ in
    // colour (the word's in dark green, the typed ones in red).
    QLabel* contrast = LabelOf(spell, "pibkContrast");
    ASSERT_TRUE(contrast->isVisible());
    EXPECT_GT(Pixels(contrast->pixmap().toImage(), QColor(0, 128, 0)), 0);
    EXPECT_GT(Pixels(contrast->pixmap().toImage(), QColor(255, 0, 0)), 0);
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

// Another learner and book chosen while the dictation is open: its mistakes
// still go to the mistakes notebook of the learner it was opened for.
TEST_F(PracticeWindows, MistakesGoToTheLearnerTheDrillWasOpenedFor) {
    OpenReview review;
    QPointer<SpellForm> spell = OpenFromReview<SpellForm>(review.form, "btSpell");
    ASSERT_NE(spell, nullptr);
    const fs::path ann = MakeOtherLearnerCurrent(at.root);
    Type(spell, "wore");  // wrong in pass 1: a mistake
    EXPECT_EQ(fs::current_path(), ann);
    EXPECT_FALSE(fs::exists(ann / "note20.lib"));
    fs::current_path(at.learner);
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note20"), 1);
    spell->btExit_click();
    QApplication::processEvents();
}

TEST_F(PracticeWindows, ClosingTheClozeDuringThePauseEndsItAtOnce) {
    OpenReview review;
    QPointer<ClozeForm> cloze = OpenFromReview<ClozeForm>(review.form, "btCloze");
    ASSERT_NE(cloze, nullptr);
    // The small book has no dictionaries: every word is asked from its meaning.
    EXPECT_TRUE(cloze->Core().meaning_shown());
    Save(cloze, "cloze.png");
    Type(cloze, "word00000");
    ASSERT_TRUE(cloze->Core().frame().paused());
    EXPECT_EQ(FaceShown(cloze), "imgGood");
    QTest::keyClick(cloze->AnswerBox(), Qt::Key_Escape);  // keys wait during the pause
    cloze->btWinClose_click();
    QTRY_VERIFY_WITH_TIMEOUT(cloze.isNull(), 2000);
    EXPECT_TRUE(review->isVisible());
    QTest::qWait(1000);  // nothing of the pause runs afterwards
    EXPECT_TRUE(review->isVisible());
}

TEST_F(PracticeWindows, TheTitleBandSwitchesTheBackground) {
    KalvoGlobals::ShowBackground = 0;
    OpenReview review;
    QPointer<SpellForm> spell = OpenFromReview<SpellForm>(review.form, "btSpell");
    ASSERT_NE(spell, nullptr);
    EXPECT_EQ(spell->windowTitle(), "Kalvo7.0");
    QWidget* max = window_kit::controlByIndex(spell, "btFunction", 2);
    QWidget* normal = window_kit::controlByIndex(spell, "btFunction", 3);
    EXPECT_TRUE(max->isVisible());
    EXPECT_FALSE(normal->isVisible());
    spell->btWinMax_click();
    EXPECT_NE(KalvoGlobals::ShowBackground, 0);
    EXPECT_FALSE(max->isVisible());
    EXPECT_TRUE(normal->isVisible());
    EXPECT_EQ(cmKalvoCommon::GetUserSetting("ShowBackGround", ""), "-1");
    spell->btWinNormal_click();
    EXPECT_EQ(KalvoGlobals::ShowBackground, 0);
    EXPECT_TRUE(max->isVisible());
    spell->btExit_click();
}

TEST_F(PracticeWindows, ClicksOnTheDegreePictureChangeTheDegree) {
    OpenReview review;
    QPointer<SpellForm> spell = OpenFromReview<SpellForm>(review.form, "btSpell");
    ASSERT_NE(spell, nullptr);
    QLabel* degree = LabelOf(spell, "ImgDegree");
    EXPECT_EQ(spell->Spell().degree_picture(), "m2.gif");
    QTest::mouseClick(degree, Qt::LeftButton);  // up
    EXPECT_EQ(spell->Spell().degree(), 3);
    EXPECT_EQ(spell->Spell().degree_picture(), "3.gif");
    EXPECT_FALSE(degree->pixmap().isNull());  // the review's disc, found without regard to case
    QTest::mouseClick(degree, Qt::RightButton);  // down
    QTest::mouseClick(degree, Qt::RightButton);
    EXPECT_EQ(caddock::vcGetPriority(review->Session().WordTags()[100]), 1);
    spell->btExit_click();
}

TEST(ScoreBoard, ShowsExactlyOnePictureOfTheScoresBand) {
    Application();
    const struct {
        int score;
        const char* picture;
    } cases[] = {{100, "img100"}, {95, "img100"},     {94, "imgHappyDog"}, {80, "imgHappyDog"},
                 {79, "imgWhyDog"}, {60, "imgWhyDog"}, {59, "imgdog"},     {0, "imgdog"}};
    BoardForm board;
    board.show();
    for (const auto& c : cases) {
        board.SetScore(c.score);
        EXPECT_EQ(LabelOf(&board, "lbScore")->text(), QString::number(c.score));
        QStringList shown;
        for (const char* name : {"img100", "imgHappyDog", "imgWhyDog", "imgdog"})
            if (QLabel* picture = LabelOf(&board, name); picture->isVisible() && !picture->pixmap().isNull())
                shown << name;
        EXPECT_EQ(shown, QStringList{c.picture}) << c.score;
    }
}

// A sentence for every word: "I saw the <word>s there." with its translation.
class PluralSentences : public practice::ClozeLookup {
public:
    practice::ClozeSentence Find(const std::string& word) override {
        practice::ClozeSentence out;
        out.kind = practice::ClozeKind::Sentence;
        out.found = word + "s";
        out.sentence = "I saw the " + out.found + " there.";
        out.cloze = "I saw the " + std::string(out.found.size(), '_') + " there.";
        out.translation = platform::utf8_to_gbk("我在那里看见了它们。");
        return out;
    }
};

TEST_F(PracticeWindows, TheClozeShowsTheBlankedSentenceAndComparesWithTheFoundForm) {
    OpenReview review;
    KalvoGlobals::RangeWordCount = 7;  // as the range dialog leaves it
    PluralSentences sentences;
    QPointer<ClozeForm> cloze = new ClozeForm(*review.form, &sentences);
    cloze->show();
    EXPECT_EQ(LabelOf(cloze, "lbESentence")->text(), "I saw the __________ there.");
    EXPECT_EQ(LabelOf(cloze, "lbCSentence")->text(), QString::fromUtf8("我在那里看见了它们。"));
    EXPECT_FALSE(cloze->Core().meaning_shown());
    Type(cloze, "word00000");  // the dictionary form: wrong against the found form
    ASSERT_TRUE(LabelOf(cloze, "pibkContrast")->isVisible());
    EXPECT_EQ(cloze->Core().expected(), "word00000s");
    Save(cloze, "cloze_sentence.png");
    cloze->btExit_click();
    QTRY_VERIFY_WITH_TIMEOUT(cloze.isNull(), 2000);
    EXPECT_EQ(caddock::vcGetNotebookWordNum("note20"), 0);  // the word itself is no mistake
}

}  // namespace

// The pen and the answer box of both drills: a click on the pen gives the box
// the focus, and the box writes green on light grey.
template <typename Form>
void ExpectPenAndAnswerBox(ReviewForm* review, const char* button, const char* picture) {
    QPointer<Form> form = OpenFromReview<Form>(review, button);
    ASSERT_NE(form, nullptr) << button;
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.data())) << button;
    form->AnswerBox()->clearFocus();
    ASSERT_FALSE(form->AnswerBox()->hasFocus());
    QTest::mouseClick(form->Pen(), Qt::LeftButton, {}, form->Pen()->rect().center());
    EXPECT_TRUE(form->AnswerBox()->hasFocus()) << button;
    form->AnswerBox()->setText("mmm");
    const QImage box = form->AnswerBox()->grab().toImage();
    EXPECT_GT(Pixels(box, QColor(0xF5, 0xF5, 0xF5)), box.width() * box.height() / 2) << button;
    EXPECT_GT(Pixels(box, QColor(0x00, 0xC0, 0x00)), 20) << button << ": the typed text in green";
    Save(form, picture);
    form->btExit_click();
    QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), 2000);
}

TEST_F(PracticeWindows, APenClickFocusesTheGreenOnGreyAnswerBox) {
    OpenReview review;
    ExpectPenAndAnswerBox<SpellForm>(review.form, "btSpell", "spell-typed.png");
    ExpectPenAndAnswerBox<ClozeForm>(review.form, "btCloze", "cloze-typed.png");
}

TEST_F(PracticeWindows, TheScoreBoardHasItsTwoSeparatorLines) {
    Application();
    BoardForm board;
    board.SetScore(66);
    board.show();
    const QImage image = board.grab().toImage();
    int lines = 0;
    for (int y = 0; y < image.height(); ++y) {
        int grey = 0;
        for (int x = 0; x < image.width(); ++x) grey += image.pixelColor(x, y) == QColor(0x80, 0x80, 0x80);
        if (grey > image.width() * 3 / 4) ++lines;
    }
    EXPECT_EQ(lines, 2);
    Save(&board, "board-lines.png");
}
