// The word-edit dialog over the review window on real words, with the
// dictionary's meaning asked for, saved as a picture under the test's home for a
// person to look at ("word-edit.png"); and what the dictionary button does to
// the meaning and the pronunciation of a word, an expression and an unknown word.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <QtTest/QTest>

#include "programs/common/detail.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "programs/kalvo/review/delete_form.h"
#include "programs/kalvo/review/modi_word_form.h"
#include "programs/kalvo/review/single_digest_form.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "test-support/learner/demo_learner.h"

namespace {

TEST(WordEditPicture, TheEditDialogOverTheReviewWindowAndTheDictionaryButton) {
    const fs::path home(std::getenv("HOME"));
    fs::path root;
    std::string error;
    ASSERT_TRUE(test_learner::BuildEcdictDemo("word-edit-picture", test_learner::Cet4Table(7), root, error)) << error;

    const fs::path learner = root / "tom.KVR";
    test_learner::UseInstallation(root);
    fs::current_path(root);
    ASSERT_EQ(Detail::OpenDetailDictionaries(), 0);
    test_learner::LogIn(root, "tom");
    platform::set_fixed_now(kNow);
    Application();
    QFontDatabase::addApplicationFont(QString::fromStdString((root / "font" / "pron.fon").string()));
    const int words = static_cast<int>(fs::file_size(root / "bdclib" / "3b0") / 4);
    ASSERT_GE(words, 7);
    fixtures::LearnerBook records;
    records.tags = Degrees(words, {3, 1, 4, 2, 5, 0, 3});
    records.pages.assign(static_cast<std::size_t>((words + 6) / 7), fixtures::learned_page(kToday - 1));
    fixtures::write_learner_book(learner.string(), "3b0", records);
    StudyBook("3b0", 0, {0});

    OpenReview review;
    ASSERT_EQ(KalvoGlobals::FormReady, 1);
    review->move(0, 0);
    QTest::mouseClick(review->Box(ReviewBox::Kind::Word, 1), Qt::LeftButton, {}, QPoint(5, 5));
    const std::string shown_word = review->CurWordText();
    ASSERT_FALSE(shown_word.empty());

    struct Seen {
        QString word, meaning;
        std::string book_pron, other_pron, word_pron, expression_pron, unknown_pron;
        QString dict_meaning, unknown_meaning;
        QRect geometry;
    } seen;
    WhenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<ModiWordForm*>(modal);
        ASSERT_NE(dialog, nullptr);
        seen.geometry = dialog->geometry();
        seen.word = dialog->WordBox()->text();
        seen.meaning = dialog->MeanBox()->toPlainText();
        seen.book_pron = dialog->Pron();
        // An expression keeps the book's pronunciation.
        dialog->WordBox()->setText("give up");
        dialog->btDictMean_click();
        seen.expression_pron = dialog->Pron();
        // An unknown word: no meaning, and no pronunciation either.
        dialog->WordBox()->setText("zzqxv");
        dialog->btDictMean_click();
        seen.unknown_pron = dialog->Pron();
        seen.unknown_meaning = dialog->MeanBox()->toPlainText();
        // Another word: the dictionary's pronunciation replaces the book's.
        dialog->WordBox()->setText(shown_word == "ability" ? "absent" : "ability");
        dialog->btDictMean_click();
        seen.other_pron = dialog->Pron();
        // The word itself: the dictionary's meaning and pronunciation.
        dialog->WordBox()->setText(QString::fromStdString(shown_word));
        dialog->btDictMean_click();
        seen.word_pron = dialog->Pron();
        seen.dict_meaning = dialog->MeanBox()->toPlainText();
        QImage picture = review->grab().toImage();
        {
            QPainter painter(&picture);
            painter.drawImage(dialog->pos() - review->pos(), dialog->grab().toImage());
        }
        EXPECT_TRUE(picture.save(QString::fromStdString((home / "word-edit.png").string())));
        dialog->btCancel_click();
    });
    ASSERT_TRUE(review->btFunction_Click("btModify"));
    EXPECT_EQ(seen.geometry.bottomRight(), review->geometry().bottomRight());
    EXPECT_EQ(seen.word.toStdString(), shown_word);
    EXPECT_FALSE(seen.meaning.isEmpty());
    EXPECT_EQ(seen.expression_pron, seen.book_pron);
    EXPECT_EQ(seen.unknown_pron, "");
    EXPECT_TRUE(seen.unknown_meaning.isEmpty());
    EXPECT_FALSE(seen.dict_meaning.isEmpty());
    EXPECT_FALSE(seen.word_pron.empty());
    EXPECT_FALSE(seen.other_pron.empty());
    EXPECT_NE(seen.other_pron, seen.book_pron);
    EXPECT_EQ(review->Session().IndexEdited(), 0) << "Cancel changes nothing";

    // The other two word dialogs, each as a picture of its own.
    fs::create_directories(home / "dialogs");
    {
        DeleteForm dialog(review::DeleteScopeOf(review->Session()), review.form);
        dialog.show();
        EXPECT_TRUE(dialog.grab().save(QString::fromStdString((home / "dialogs" / "DeleteForm.png").string())));
    }
    {
        caddock::vcCreateNoteBook(20);
        SingleDigestForm dialog(StudyTarget{}, review.form);
        dialog.Init(shown_word, "", "");
        dialog.show();
        EXPECT_EQ(dialog.NotebookList()->topLevelItemCount(), 20);
        EXPECT_TRUE(dialog.grab().save(QString::fromStdString((home / "dialogs" / "SingleDigestForm.png").string())));
    }
    Detail::CloseDetailDictionaries();
}

}  // namespace
