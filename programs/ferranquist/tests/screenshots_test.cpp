// The chooser and the marking list on a small demo installation, saved as
// pictures for a person to look at: <home>/card_chooser.png, card_list.png,
// card_options.png, card_print_window.png and the first card sheet of the
// marked words, card_sheet_demo_front.png (rendered from its PDF); the
// dialogs of adding meanings, booklet options and print file
// (card_append_mean.png, card_booklet_options.png, card_print_file.png) and
// the first booklet sheet of the marked words, booklet_demo_sheet.png.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QTreeWidget>

#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/settings/settings.h"
#include "programs/common/folders/folder_lists.h"
#include "programs/common/form_setup.h"
#include "programs/common/tests/demo_installation.h"
#include "programs/ferranquist/mainbas.h"
#include "learning-data/ferranquist/card_work_file.h"
#include "programs/ferranquist/card_sheets.h"
#include "programs/ferranquist/append_mean_form.h"
#include "programs/ferranquist/free_print_form.h"
#include "programs/ferranquist/print_card_form.h"
#include "programs/ferranquist/print_manual_op_form.h"
#include "common/dict/dictionary.h"
#include "common/dict/mean_lib.h"
#include "programs/ferranquist/booklet.h"
#include "programs/ferranquist/print_card_op_form.h"
#include "programs/ferranquist/select_file_form.h"
#include "programs/ferranquist/select_word_form.h"
#include "window-kit/skin_root.h"

namespace fs = std::filesystem;

namespace {

// Each step feeds the next. The chooser's selected file fills the list, the list's marked rows
// become the words of the cards and the booklet, and the chooser is asked again for its file near
// the end. Moving a step changes what the later pictures show.
TEST(CardScreenshots, TheChooserAndTheListOnTheDemoInstallation) {
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // static and outlast it. The array ends in a null pointer as a real argv does.
    static int argc = 1;
    static char name[] = "ferranquist_screenshots";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    const fs::path home = std::getenv("HOME");
    const fs::path root = home / "demo";
    // A fatal failure inside the helper only returns from the helper. The wrapper ends this test
    // too, so no window opens on a half-made installation.
    ASSERT_NO_FATAL_FAILURE(demo_installation::MakeDemoInstallation(root));
    Mainbas::AppPath = root.string();
    Mainbas::CommandLineMode = false;
    comInterface::SetCaptionTexts(Mainbas::kNormalCaption, Mainbas::kDialogCaption);
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kCardSkinRoot));
    // An empty ending lets the windows be closed at the bottom of the test without the program's
    // own ending being run.
    Mainbas::SetProgramEnding([] {});

    // Made with new because a closed chooser deletes itself later, through a posted event that is
    // delivered near the end of the test.
    auto* chooser = new SelectFileForm();
    chooser->show();
    ASSERT_EQ(chooser->dirBack()->Path(), Mainbas::DefaultWordFolder());
    ASSERT_EQ(chooser->flTxt()->Names().size(), 3u);
    // Showing a window queues layout and paint work. Handling it before the grab puts the finished
    // window in the picture; the same pair of steps comes before each picture below.
    QApplication::processEvents();
    EXPECT_TRUE(chooser->grab().toImage().save(QString::fromStdString((home / "card_chooser.png").string())));

    // The click makes the marking list itself and hands nothing back, so the list is looked for
    // among the top-level windows. The cast gives null for windows of other types, and the
    // visibility test passes over a list that is not open.
    chooser->btNext_Click();
    SelectWordForm* list = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<SelectWordForm*>(top); found && found->isVisible()) list = found;
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->lsvWord()->topLevelItemCount(), 0);
    // The tick and the highlight are separate states: row 1 loses its mark and so drops out of the
    // words gathered below, while row 2 is only highlighted and keeps its mark.
    list->lsvWord()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    list->lsvWord()->topLevelItem(2)->setSelected(true);
    QApplication::processEvents();
    EXPECT_TRUE(list->grab().toImage().save(QString::fromStdString((home / "card_list.png").string())));
    list->SwitchToSelectWord();
    QApplication::processEvents();
    EXPECT_TRUE(list->grab().toImage().save(QString::fromStdString((home / "card_list_selection.png").string())));

    // The card options and the card print window of the marked words.
    {
        // The block destroys this window before the next one opens.
        PrintCardOpForm options;
        options.show();
        QApplication::processEvents();
        EXPECT_TRUE(options.grab().toImage().save(QString::fromStdString((home / "card_options.png").string())));
    }
    // Copies of the marked rows, taken once, so the card window, the card sheet and the booklet
    // all show the same words.
    std::vector<CardWork::CardWord> words;
    for (const CardWords::WordRow& row : list->Rows())
        if (row.marked) words.push_back({row.word, row.meaning});
    auto* cards = new PrintCardForm(words, {});
    cards->show();
    QApplication::processEvents();
    EXPECT_TRUE(cards->grab().toImage().save(QString::fromStdString((home / "card_print_window.png").string())));
    cards->close();

    // The first front sheet of those words, everything on one side, as PDF and as a picture.
    fs::create_directories(root / Mainbas::kOutputFolder);  // as the program's start makes it
    // This call reports success as 1, while the opening call after it reports success as 0. The
    // work file has to be generated before it is opened, and stays open until the sheet is
    // printed.
    const CardWork::WorkFileResult work = CardWork::GenRealCardFile(words, "1", "1", 2, root.string());
    ASSERT_EQ(work.result, 1) << work.message;
    ASSERT_EQ(ferranquist::vcOpenCardWordTmp(), 0);
    const fs::path pdf = home / "card_sheet_demo.pdf";
    {
        // The printer draws on the surface by reference, so it is declared second and destroyed
        // first. The block ends both before the work file is closed and before pdftoppm reads the
        // PDF.
        auto surface = CardPrint::PrinterSurface::ToPdf(pdf.string());
        CardPrint::CardSheetPrinter sheets(*surface, 2, 0, work.cards);
        EXPECT_TRUE(sheets.PrintCardFace());
    }
    ferranquist::vcCloseCardWordTmp();
    // The shell returns 0 only if pdftoppm can be run. On a machine without it the picture is left
    // out and the test can still pass.
    if (std::system("pdftoppm -v >/dev/null 2>&1") == 0) {
        // With -singlefile the tool adds .png to the given name and no page number, so the name is
        // passed without an extension. The quotes keep a path with spaces in one piece for the
        // shell.
        const std::string render = "pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + pdf.string() + "' '" +
                                   (home / "card_sheet_demo_front").string() + "'";
        EXPECT_EQ(std::system(render.c_str()), 0);
    }

    // The three small dialogs of a standard border.
    const auto save = [&home](QWidget& window, const char* name) {
        window.show();
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().toImage().save(QString::fromStdString((home / name).string())));
    };
    {
        // The chooser was hidden when the list opened, but it still holds its folder and selected
        // file.
        AppendMeanForm append(chooser->flTxt()->Path(), chooser->flTxt()->SelectedName(), chooser);
        save(append, "card_append_mean.png");
        std::vector<Booklet::Word> booklet_words;
        // The booklet has a word type of its own, so word and meaning are copied across field by
        // field.
        for (const CardWork::CardWord& word : words) booklet_words.push_back({word.word, word.meaning});
        PrintManualOpForm booklet(booklet_words, list);
        booklet.rbFormat_Click(1);
        save(booklet, "card_booklet_options.png");
        FreePrintForm print_file(list);
        save(print_file, "card_print_file.png");

        // The first booklet sheet of the marked words in format 2, pronunciations
        // from the installation's look-ups.
        brambix::MeanLibObj meanings;
        brambix::DictObject dictionary;
        std::string text;
        // Success is 1 here, and a failure ends the test before the look-ups are used.
        ASSERT_EQ(brambix::vcCmOpenMeanLib(meanings, CardWork::kMeanLib), 1);
        brambix::vcCmOpenDictDirect(dictionary, CardWork::kDictIndex, CardWork::kDictExplain, &text);
        const fs::path booklet_pdf = home / "booklet_demo.pdf";
        {
            auto surface = CardPrint::PrinterSurface::ToPdf(booklet_pdf.string());
            Booklet::Job job;
            job.words = booklet_words;
            job.format = Booklet::kFormatTwo;
            job.font_name = Mainbas::PrintFontName;
            // The callback holds both look-ups by reference and is called for pronunciations while
            // printing, so they are closed only after this block has ended.
            Booklet::BookletPrinter printer(*surface, job, [&](const std::string& word) {
                return Booklet::LibraryPron(meanings, dictionary, word);
            });
            EXPECT_TRUE(printer.Print());
        }
        brambix::vcCmCloseMeanLib(meanings);
        brambix::vcCmCloseDict(dictionary);
        if (std::system("pdftoppm -v >/dev/null 2>&1") == 0) {
            const std::string render = "pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + booklet_pdf.string() + "' '" +
                                       (home / "booklet_demo_sheet").string() + "'";
            EXPECT_EQ(std::system(render.c_str()), 0);
        }
    }
    list->close();
    chooser->close();
    // No event loop runs in this test to carry out posted deletions. They are delivered here,
    // while the QApplication still exists, since widgets must not outlive it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Puts the drive roots back to their defaults, so a later test in the same process does not
    // inherit others.
    platform::use_default_drive_roots();
}

}  // namespace
