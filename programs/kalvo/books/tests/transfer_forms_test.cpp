// The dialogs that move words between books and notebooks, offscreen: the
// digest dialog, saving into a notebook, a notebook made a book and the
// regrouping of a book; and their pictures on the demo installation.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "programs/kalvo/books/book_messages.h"
#include "programs/kalvo/books/notebook_messages.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "platform/settings/settings.h"
#include "programs/kalvo/books/digest_form.h"
#include "programs/kalvo/books/tests/notebook_fixture.h"
#include "programs/kalvo/books/transfer_forms.h"
#include "programs/kalvo/books/transfer_messages.h"
#include "test-support/learner/demo_learner.h"
#include "test-support/qt/application.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_root.h"

namespace {

namespace M = TransferMessages;

using qt_test::Application;

// Drives the transfer dialogs from code. The behaviour tests prepare an installation, build a
// form, set its controls and call btOk_click directly; the last test only fills forms and saves
// their pictures. Stored settings are written before a form is built, because its constructor
// reads them. Results are read from the texts a Notices object collected, from whether the form
// closed and from the notebook on disk. Installation gives the behaviour tests a common start:
// twenty notebooks, numbered 0 to 19, under their default names.
BookInstallation Installation(const std::string& name) {
    Application();
    BookInstallation installation = MakeBookInstallation(name);
    caddock::vcCreateNoteBook(20);
    for (int n = 0; n < 20; ++n)
        cmKalvoCommon::SaveUserSetting(LearnerSettings::NotebookNameKey(n), LearnerSettings::DefaultNotebookName(n));
    return installation;
}

// The forms count a row as chosen only when it is both current and selected, so both are set. The
// row must exist, since topLevelItem returns null past the end.
void SelectRow(QTreeWidget* list, int row) {
    list->setCurrentItem(list->topLevelItem(row));
    list->topLevelItem(row)->setSelected(true);
}

TEST(DigestForm, TheChosenRowTakesTheWordAndARefusalKeepsTheDialogOpen) {
    BookInstallation installation = Installation("digest-form");
    // The stored number is zero-based and carries a leading space, so " 7" means the eighth row.
    // OK writes the same form back, as " 12" below shows.
    platform::settings::save("NewOmbrel", "Settings", Digest::kDefaultNotebookKey, " 7");
    // The number "2" is read as the NoDigest button, while OK stores the button's tag itself.
    platform::settings::save("NewOmbrel", "Settings", Digest::kRepeatModeKey, "2");
    // The hand-over has a title line, "#" with the word, "@" with the phonetics and then the
    // meaning. The empty line before the meaning must not reach the meaning box.
    const Digest::HandOver hand_over = Digest::ParseHandOver("NewOmbrel\r\n#pear\r\n@[pe]\r\n\r\n" + Gbk("梨") + "\r\n");
    DigestForm form("tom.KVR", hand_over);
    EXPECT_EQ(form.SelectedNotebook(), 7) << "\" 7\" selects row 8";
    EXPECT_EQ(form.RepeatOptions().GetSelectedTag(), "NoDigest");
    EXPECT_EQ(form.MeaningBox()->toPlainText(), QString::fromUtf8("梨"));
    auto* user = qobject_cast<QLabel*>(window_kit::controlByIndex(&form, "pnUser", 0));
    ASSERT_NE(user, nullptr);
    // The learner is handed over as "tom.KVR" but shown without the extension.
    EXPECT_EQ(user->text(), QString::fromUtf8("单词存入 tom 的笔记本"));
    // A blank first line: refused, the dialog stays for editing.
    form.MeaningBox()->setPlainText(QString::fromUtf8(" \n梨"));
    form.show();
    {
        Notices notices;
        form.btOk_click();
        EXPECT_EQ(notices.Texts(), std::vector<std::string>{std::string(M::kNoMeaning)});
        EXPECT_TRUE(form.isVisible());
    }
    form.MeaningBox()->setPlainText(QString::fromUtf8("梨\n第二行"));
    // Row 12 differs from the stored default 7, so the word found in notebook 12 proves that the
    // selection decides, not the setting.
    SelectRow(form.NotebookList(), 12);
    Notices notices;
    form.btOk_click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(ReadNotebook(installation.learner, 12), (std::vector<NoteWord>{{"pear", 0}}));
    EXPECT_EQ(platform::settings::get("NewOmbrel", "Settings", Digest::kDefaultNotebookKey, ""), " 12");
    EXPECT_EQ(platform::settings::get("NewOmbrel", "Settings", Digest::kRepeatModeKey, ""), "NoDigest");
    // Both settings are removed so that they do not outlive this test.
    platform::settings::remove("NewOmbrel", "Settings", Digest::kDefaultNotebookKey);
    platform::settings::remove("NewOmbrel", "Settings", Digest::kRepeatModeKey);
}

TEST(SaveToNoteForm, ANotebookMustBeChosenAndTheRangeOverwrites) {
    BookInstallation installation = Installation("save-form");
    // The existing word carries tag 1. Appending would leave it in front of the new ones, so its
    // absence at the end proves the overwrite.
    WriteNotebook(installation.learner, 2, {{"old", 1}});
    cmKalvoCommon::SaveUserSetting(NotebookTransfer::kDefaultNotebookKey, " 2");
    SaveToNoteForm form;
    EXPECT_EQ(form.GetLsvBookListIdx(), 2);
    EXPECT_FALSE(form.Cover()->isVisible());
    form.SetRangeWords({{"cat", Gbk("猫"), "[k]"}, {"dog", Gbk("狗"), "[d]"}});
    form.Modes().SelectButton("Overwrite");
    // Clearing the selection leaves row 2 as the current item. The refusal therefore depends on
    // GetLsvBookListIdx also asking whether the current item is selected.
    form.NotebookList()->clearSelection();
    form.show();
    {
        Notices notices;
        form.btOk_click();
        EXPECT_EQ(notices.Texts(), std::vector<std::string>{std::string(NotebookMessages::kChooseANotebook)});
        EXPECT_TRUE(form.isVisible());
    }
    SelectRow(form.NotebookList(), 2);
    Notices notices;
    form.btOk_click();
    EXPECT_FALSE(form.isVisible());
    // The words arrive in the order of the range, and each starts with tag 0.
    EXPECT_EQ(ReadNotebook(installation.learner, 2), (std::vector<NoteWord>{{"cat", 0}, {"dog", 0}}));
    EXPECT_EQ(cmKalvoCommon::GetUserSetting(NotebookTransfer::kDefaultNotebookKey, ""), " 2");
}

TEST(RearrangeForm, ToNotebookGoesThroughTheSaveDialogWithTheSharedCheckBox) {
    BookInstallation installation = Installation("rearrange-form");
    KalvoGlobals::CurBook = "1b0";
    KalvoGlobals::CurBookTitle = Gbk("四级");
    caddock::vcSetReviewNoteBookFlag(0);
    fixtures::LearnerBook records;
    // Ten records with tag 3 give the words a degree to lose; with all zeros the last check could
    // not tell whether KeepDegree was obeyed.
    for (int i = 0; i < 10; ++i) records.tags.push_back(3);
    ASSERT_TRUE(fixtures::write_learner_book(installation.learner.string(), "1b0", records));
    std::vector<std::string> seen;
    // Stands in for the modal exec, which would wait for a person. It runs synchronously inside
    // form.btOk_click, so the Notices object of the caller also receives the overwrite question.
    rearrangeForm::NotebookSaver previous = rearrangeForm::SetNotebookSaver([&](SaveToNoteForm& save) {
        auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(&save, "lbSave", 0));
        seen.push_back(label ? label->text().toStdString() : "");
        // Neither dialog is ever shown in this test, so isVisible would be false whatever the
        // mode. isHidden tells whether the panel itself was hidden.
        EXPECT_FALSE(save.Cover()->isHidden());
        SelectRow(save.NotebookList(), 9);
        save.btOk_click();
    });
    {
        rearrangeForm form;
        form.SelectSaveMode("ToNotebook");
        EXPECT_FALSE(form.NotebookPanel()->isHidden());
        // The hidden name is still checked.
        form.BookName()->setText("a b");
        Notices refused;
        form.btOk_click();
        EXPECT_EQ(refused.Texts(), std::vector<std::string>{std::string(BookMessages::kBlankInTitle)});
        // The name is checked before the save dialog is built, so the saver has not run yet.
        EXPECT_TRUE(seen.empty());
        form.BookName()->clear();
        // The constructor ticks KeepDegree, so this change clears it and the words must arrive
        // with tag 0.
        form.Checkboxes().ChangeSelection("KeepDegree");
        Notices notices;  // the overwrite question answered Yes
        form.btOk_click();
        EXPECT_EQ(form.Outcome(), NotebookTransfer::Outcome::kDone);
    }
    // The saver is a static that outlives the form, and the lambda refers to the local list seen,
    // so the previous saver has to come back before this test ends.
    rearrangeForm::SetNotebookSaver(std::move(previous));
    EXPECT_EQ(seen, std::vector<std::string>{"书中全部单词存入："});
    const std::vector<NoteWord> words = ReadNotebook(installation.learner, 9);
    // The count is asserted first, because the loop below would pass on an empty list.
    ASSERT_EQ(words.size(), 10u);
    for (const NoteWord& w : words) EXPECT_EQ(w.tag, 0u) << w.word;
}

// The dialogs on the demo installation, as a person sees them, saved in the
// test's home.
TEST(TransferForms, PicturesOnTheDemoInstallation) {
    Application();
    test_learner::PictureLearner demo;
    ASSERT_NO_FATAL_FAILURE(test_learner::OpenPictureLearner(demo));
    // A skip raised inside the helper returns only from the helper, and the assertion above
    // catches fatal failures only, so the skip has to be asked for here.
    if (IsSkipped()) return;
    const auto& [home, root, skin] = demo;
    caddock::vcCreateNoteBook(20);
    WriteNotebook(root / "ann.KVR", 0, Numbered("word", 23));
    // Two learner-made books, one with a Chinese name and one with a Latin name, fill the name
    // list of the next dialog; hence the count of 2.
    fixtures::write_book((root / "bdclib").string(), "zj" + Gbk("我的生词"), fixtures::numbered_words(7));
    fixtures::write_book((root / "bdclib").string(), "zjmine", fixtures::numbered_words(7));
    KalvoGlobals::CurBookTitle = Gbk("四级词汇");
    {
        NoteToBookForm convert;
        EXPECT_EQ(convert.BookName()->count(), 2);
        SavePicture(convert, home, "note_to_book_form.png");
    }
    {
        SaveToNoteForm into;
        SavePicture(into, home, "save_to_note_form.png");
        // The same dialog serves for the second picture, since the tag only changes the label and
        // shows the cover.
        into.SetTag("FromMenu");
        SavePicture(into, home, "save_to_note_form_whole_book.png");
    }
    {
        rearrangeForm regroup;
        regroup.BookName()->setText(QString::fromUtf8("难词"));
        SavePicture(regroup, home, "rearrange_form.png");
        regroup.SelectSaveMode("ToNotebook");
        SavePicture(regroup, home, "rearrange_form_to_notebook.png");
    }
    DigestForm digest("ann.KVR", Digest::ParseHandOver("NewOmbrel\r\n#apple\r\n@[ap]\r\n" + Gbk("n.苹果") + "\r\n" +
                                                        Gbk("苹果树") + "\r\n"));
    SavePicture(digest, home, "digest_form.png");
    window_kit::SetSkinRoot("");
}

}  // namespace
