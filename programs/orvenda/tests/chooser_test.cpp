// The strip's book chooser offscreen on the fixture installation: the rows the
// stored default book preselects, the refusals of OK, the silent call on a
// book without words, the discard of a learner-made book's stale records, the
// built-in class table, and a picture of the chooser on the demo installation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include "demo/installation.h"
#include "platform/notify/recorder.h"
#include "programs/common/stale_book_records.h"
#include "programs/orvenda/book_chooser.h"
#include "programs/orvenda/messages.h"
#include "programs/orvenda/selector_book_form.h"
#include "programs/orvenda/tests/fixture.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/interface.h"
#include "window-kit/picture_control.h"

namespace {

// The selected row's text in GBK, so that it compares directly with book ids and Gbk() literals;
// empty when no row is selected.
std::string RowText(const QListWidget* list) {
    const int row = list->currentRow();
    return row < 0 ? std::string() : platform::utf8_to_gbk(list->item(row)->text().toStdString());
}

// A missing button counts as disabled, so a test expecting true also proves that the button
// exists.
bool CancelEnabled(const CSelectorBookForm& form) {
    const window_kit::PictureControl* cancel = form.Interface()->GetButton("btCancel");
    return cancel && cancel->isEnabled();
}

// Each stored id is saved before the form is built, and the rows are read straight after
// construction, without any click.
TEST(BookChooser, TheStoredDefaultPreselectsItsRowsOrTheFallbacks) {
    Application();
    struct Case {
        const char* stored;
        int class_row;
        const char* book_utf8;  // nullptr: the first row, in the folder's order
        const char* id;
    };
    // In a catalogue id the number before "b" is the class row and the one after it the book row
    // from 0: "1b1" is the second book of class row 1. Ids beginning with "zj" name learner-made
    // books, listed under class row 0.
    const Case cases[] = {
        {"", 1, "四级词汇", "1b0"},
        {"1b1", 1, "六级词汇", "1b1"},
        {"9b0", 0, nullptr, nullptr},  // a class past the catalogue
        {"zjmine", 0, "mine", "zjmine"},
        {"zjaaa", 0, "aaa", "zjaaa"},
        {"zjgone", 0, nullptr, nullptr},  // a learner-made book no longer there
        {"zj", 0, nullptr, nullptr},
        {"1b7", 1, "四级词汇", "1b0"},  // a row past its class
        {"2b0", 2, "初中英语第一册", "2b0"},
    };
    // A new installation for every case keeps one case's stored default from reaching the next.
    // Two learner-made books are written and both are asked for by name, so at least one case has
    // to select a row other than the first, whatever order the folder gives.
    for (const Case& c : cases) {
        const StripInstallation made = MakeStripInstallation("chooser-default");
        fixtures::write_book(made.books.string(), "zjaaa", fixtures::numbered_words(4));
        fixtures::write_book(made.books.string(), "zjmine", fixtures::numbered_words(5));
        cmKalvoCommon::SaveUserSetting("DefaultBook", c.stored);
        CSelectorBookForm form;
        EXPECT_EQ(form.ClassList()->currentRow(), c.class_row) << c.stored;
        if (!c.book_utf8) {
            EXPECT_EQ(form.BookList()->currentRow(), 0) << c.stored;
            // The folder's order is not fixed, so the id is checked against the text of whichever
            // book came first.
            EXPECT_EQ(form.SelectedId(), "zj" + RowText(form.BookList())) << c.stored;
            continue;
        }
        EXPECT_EQ(RowText(form.BookList()), Gbk(c.book_utf8)) << c.stored;
        EXPECT_EQ(form.SelectedId(), c.id) << c.stored;
    }
}

TEST(BookChooser, OkAnswersByWordsSelectionAndShowing) {
    using BookChooser::OkAnswer;
    // No words outranks a missing selection: 0 words without one still answers NoWords. Only a
    // chooser not yet shown, with a book selected, answers 0 words by showing itself; with words
    // present the same state takes the book at once.
    const struct {
        int words;
        bool selected, shown;
        OkAnswer answer;
    } cases[] = {
        {23, true, true, OkAnswer::Take},          {23, true, false, OkAnswer::Take},
        {23, false, true, OkAnswer::ChooseABook},  {0, true, true, OkAnswer::NoWords},
        {0, false, true, OkAnswer::NoWords},       {0, true, false, OkAnswer::ShowWithoutCancel},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BookChooser::AnswerOk(c.words, c.selected, c.shown), c.answer) << c.words << c.selected << c.shown;
}

// The stored default names a learner-made book that does not exist, so the form falls to class row
// 0, whose list holds only the placeholder row and 0 words.
TEST(BookChooser, TheEmptyLearnerClassIsRefusedOnOk) {
    Application();
    MakeStripInstallation("chooser-empty-class");
    cmKalvoCommon::SaveUserSetting("DefaultBook", "zjnone");
    platform::NoticeRecorder notices;
    CSelectorBookForm form;
    EXPECT_EQ(RowText(form.BookList()), Gbk("空"));
    EXPECT_EQ(form.WordCountText(), "0");
    bool still_open = false;
    // Set up before ShowModal, which does not return until the form closes. Visibility is read
    // between the two clicks, as the close box hides the form in any case.
    qt_test::WhenModal<CSelectorBookForm>([&](CSelectorBookForm* shown) {
        shown->btOk_click();
        still_open = shown->isVisible();
        shown->btWinClose_click();
    });
    EXPECT_EQ(form.ShowModal(), QDialog::Rejected);
    EXPECT_TRUE(still_open);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, OvMessages::kNoWordsToLearn);
    EXPECT_TRUE(cmSelectorMain::ChooserCancelled);
}

// Three silent calls in order: a default with words is taken unseen, one without words brings up
// the chooser, and a choice made there is returned.
TEST(BookChooser, ASilentCallTakesTheDefaultOrShowsTheChooserWithoutCancel) {
    Application();
    MakeStripInstallation("chooser-silent");
    std::string book = "kept", title = "kept";
    EXPECT_TRUE(cmSelectorMain::SelectBookDialog(true, book, title));
    EXPECT_EQ(book, "1b0");
    EXPECT_EQ(title, Gbk("四级词汇"));

    // "2b0" has no book file: the chooser shows, Cancel disabled; its close box cancels.
    cmKalvoCommon::SaveUserSetting("DefaultBook", "2b0");
    // Starts as true, so the later check for false also proves that the chooser was shown and the
    // handler ran.
    bool cancel_enabled = true;
    qt_test::WhenModal<CSelectorBookForm>([&](CSelectorBookForm* shown) {
        cancel_enabled = CancelEnabled(*shown);
        shown->btWinClose_click();
    });
    // A marker value: finding it unchanged after the cancelled call shows that the caller's book
    // is not overwritten.
    book = title = "kept";
    EXPECT_FALSE(cmSelectorMain::SelectBookDialog(true, book, title));
    EXPECT_FALSE(cancel_enabled);
    EXPECT_EQ(book, "kept");

    // There the learner picks a book with words: a double click takes it.
    qt_test::WhenModal<CSelectorBookForm>([](CSelectorBookForm* shown) {
        // The class comes first, because the book rows belong to the selected class. The stored
        // default is still "2b0", so the returned "1b1" can only come from these clicks.
        shown->ClassList()->setCurrentRow(1);
        shown->BookList()->setCurrentRow(1);
        shown->lsBook_DblClick();
    });
    EXPECT_TRUE(cmSelectorMain::SelectBookDialog(true, book, title));
    EXPECT_EQ(book, "1b1");
    EXPECT_EQ(title, Gbk("六级词汇"));
}

// Records go only when the book has a positive word count that differs from the number of tagged
// words. A missing or empty index proves nothing about the book, so the learner's records stay.
TEST(BookChooser, StaleRecordsOfALearnerMadeBookAreDiscardedOnlyWhenTheCountsDiffer) {
    Application();
    struct Case {
        const char* name;
        int book_words;    // -1: no index; 0: an empty index
        int tagged_words;
        bool discarded;
    };
    // The first case has 5 words in the book against 3 tags and loses its records; the second,
    // with 5 and 5, keeps them.
    const Case cases[] = {
        {"counts differ", 5, 3, true},
        {"counts equal", 5, 5, false},
        {"index missing", -1, 3, false},
        {"index empty", 0, 3, false},
    };
    for (const Case& c : cases) {
        const StripInstallation made = MakeStripInstallation("chooser-discard");
        if (c.book_words > 0) fixtures::write_book(made.books.string(), "zjmine", fixtures::numbered_words(c.book_words));
        if (c.book_words == 0) {
            WriteBytes(made.books / "zjmine", "");
            WriteBytes(made.books / "zjmine.lib", "");
        }
        // Only the library file is written, so the book exists in part but has no index to count
        // words from.
        if (c.book_words < 0) WriteBytes(made.books / "zjmine.lib", "$");
        fixtures::LearnerBook records;
        records.tags = FixtureTags(c.tagged_words);
        fixtures::write_learner_book(made.learner.string(), "zjmine", records);
        WriteBytes(made.learner / "zjmine.pag", "pages");
        WriteBytes(made.learner / "zjmine.day", "days");
        cmKalvoCommon::SaveUserSetting("DefaultBook", "zjmine");
        { CSelectorBookForm highlighting_at_load; }  // as a silent call does
        // The three files share one fate: all gone or all kept.
        for (const char* ending : {".tag", ".pag", ".day"})
            EXPECT_EQ(fs::exists(made.learner / (std::string("zjmine") + ending)), !c.discarded) << c.name << ending;
    }
    // The main program's chooser keeps the ".day" file.
    const StripInstallation made = MakeStripInstallation("chooser-discard-main");
    fixtures::write_book(made.books.string(), "zjmine", fixtures::numbered_words(5));
    // Eight bytes after the header are two 4-byte tags, against the 5 words passed below, so the
    // counts differ and the discard takes place.
    WriteBytes(made.learner / "zjmine.tag", std::string(caddock::WordTagLayout::kHeaderBytes + 8, '\0'));
    WriteBytes(made.learner / "zjmine.day", "days");
    EXPECT_TRUE(StaleBookRecords::DiscardStaleRecords("zjmine", 5, StaleBookRecords::kMainChooserEndings));
    EXPECT_FALSE(fs::exists(made.learner / "zjmine.tag"));
    EXPECT_TRUE(fs::exists(made.learner / "zjmine.day"));
}

TEST(BookChooser, TheBuiltInTableFillsClassesAndBooks) {
    Application();
    MakeStripInstallation("chooser-builtin");
    CSelectorBookForm form;
    // Fills the list from the built-in table, replacing whatever the constructor put there: 18
    // catalogue classes and the learner's own at row 0.
    form.FillBookClass();
    ASSERT_EQ(form.ClassList()->count(), 19);
    EXPECT_EQ(form.ClassList()->item(2)->text(), QString::fromUtf8("经典教材词汇"));
    int books = 0;
    // Starts at 1, since row 0 depends on the learner's folder and not on the table; the 93 books
    // are the sum over rows 1 to 18.
    for (int row = 1; row < 19; ++row) {
        form.ClassList()->setCurrentRow(row);
        form.FillBookName();
        books += form.BookList()->count();
        EXPECT_EQ(form.BookList()->currentRow(), 0);
    }
    EXPECT_EQ(books, 93);
    // Without learner-made books, row 0 shows the placeholder instead of an empty list.
    form.ClassList()->setCurrentRow(0);
    form.FillBookName();
    EXPECT_EQ(RowText(form.BookList()), Gbk("空"));
}

// The chooser on the demo installation as a person sees it, saved as
// "selector_book.png" in the test's home.
TEST(BookChooser, PictureOnTheDemoInstallation) {
    Application();
    const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR");
    // The picture needs real skin files, so the test is skipped, not failed, where none are
    // configured.
    if (!skin) GTEST_SKIP() << "KALVO_DEFAULT_SKIN_DIR is not set";
    const fs::path home = std::getenv("HOME");
    const fs::path root = home / "installations" / "demo";
    std::string error;
    ASSERT_TRUE(demo::build_fixture_installation(root.string(), 40, skin, error)) << error;
    setenv("KALVO_HOME", root.c_str(), 1);
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kKalvoSkinRoot));
    // The learner's folder has to exist before it can become the current folder, which is where
    // the strip expects it while running.
    fs::create_directories(root / "ann.kvr");
    fs::current_path(root / "ann.kvr");
    cmKalvoCommon::SetUserFolder("ann.kvr");
    cmKalvoCommon::SaveUserSetting("DefaultBook", "1b0");
    CSelectorBookForm form;
    EXPECT_GT(form.ClassList()->count(), 1);
    EXPECT_EQ(form.SelectedId(), "1b0");
    EXPECT_NE(form.WordCountText(), "0");
    // A button without a picture file would mean that the skin was not found, and the saved
    // picture would show nothing useful.
    EXPECT_NE(form.Interface()->GetButton("btOk")->pictureFile(), "");
    const QImage picture = form.grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString((home / "selector_book.png").string())));
    // The skin root outlives this test, so it is cleared for whichever test runs next in the same
    // process.
    window_kit::SetSkinRoot("");
}

}  // namespace
