// The card options and the card print window offscreen: what the options open
// with and store, the pages of the print window, and its print jobs on a
// recording surface.
#include <functional>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "card_fixture.h"
#include "common/dictwriter/dictwriter.h"
#include "platform/notify/recorder.h"
#include "platform/settings/settings.h"
#include "platform/text/gbk.h"
#include "programs/ferranquist/card_messages.h"
#include "programs/ferranquist/card_work.h"
#include "programs/ferranquist/print_card_form.h"
#include "programs/ferranquist/print_card_op_form.h"
#include "programs/ferranquist/print_job.h"
#include "programs/ferranquist/select_word_form.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/checkbox_group.h"

namespace {

using namespace card_fixture;

// The program's text is GBK while the literals in this file are UTF-8, so expected texts are
// converted before comparing.
std::string Gbk(const char* utf8) { return platform::utf8_to_gbk(utf8); }

// The fallback is a text that no setting here takes, so a key that was not stored shows up
// plainly.
std::string Stored(std::string_view key) { return Mainbas::GetUserSetting(key, "(none)"); }

class CardOptions : public Installation {
protected:
    // Stored settings outlive a test, so all five keys are removed to let the defaults show. The
    // italic flag needs resetting by hand, because reading an absent key leaves the flag as it is.
    void SetUp() override {
        Installation::SetUp();
        for (std::string_view key : {Mainbas::kCardPaperKey, Mainbas::kCardStyleKey, Mainbas::kFontNameKey,
                                      Mainbas::kFontBoldKey, Mainbas::kFontItalicKey})
            platform::settings::remove(Mainbas::kApplication, Mainbas::kUserSection, key);
        Mainbas::PrintFontItalic = false;
    }
    // The chooser belongs to the class and not to one dialog. A test's chooser refers to local
    // variables of that test, so it must not stay in place afterwards.
    void TearDown() override {
        PrintCardOpForm::SetFontChooser({});
        Installation::TearDown();
    }
};

TEST_F(CardOptions, OpenWithTheDefaultsAndForgetCapitals) {
    {
        PrintCardOpForm options;
        EXPECT_EQ(options.SelectedPaper(), 0);
        EXPECT_EQ(options.SelectedStyle(), 0);
        EXPECT_EQ(Mainbas::PaperChoice, 0);
        EXPECT_EQ(Mainbas::CardStyleChoice, 0);
        EXPECT_EQ(Mainbas::PrintFontName, Gbk("宋体"));
        EXPECT_FALSE(Mainbas::PrintFontBold);
        EXPECT_FALSE(Mainbas::PrintFontItalic);
        EXPECT_EQ(options.lbSample()->text(), "China");
        options.ckUppercase_Click(true);
        EXPECT_TRUE(Mainbas::UpperCaseWords);
        EXPECT_EQ(options.lbSample()->text(), "CHINA");
        // The style is stored at the click itself; no OK is needed.
        options.rbStyle_Click(2);
        EXPECT_EQ(Stored(Mainbas::kCardStyleKey), "2");
    }
    PrintCardOpForm again;
    // The capitals flag is not stored, and opening the dialog again clears it, while the style
    // comes back as 2.
    EXPECT_FALSE(Mainbas::UpperCaseWords);
    EXPECT_FALSE(again.Checkboxes().IsSelected("ckUppercase"));
    EXPECT_EQ(again.SelectedStyle(), 2);
    EXPECT_EQ(Mainbas::CardStyleChoice, 2);
}

// The window has a fixed frame with a close box; only 取消 cancels.
TEST_F(CardOptions, OnlyCancelCancelsTheCloseBoxAndEscapeCountAsOk) {
    struct Case {
        const char* how;
        std::function<void(PrintCardOpForm&)> leave;
        bool cancelled;
    };
    const Case cases[] = {
        {"OK", [](PrintCardOpForm& form) { form.btOk_click(); }, false},
        {"Cancel", [](PrintCardOpForm& form) { form.btCancel_click(); }, true},
        {"the close box", [](PrintCardOpForm& form) { form.close(); }, false},
        {"Escape", [](PrintCardOpForm& form) { QTest::keyClick(&form, Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases) {
        // The flag is shared, so the Cancel case would otherwise be carried into the two cases
        // after it.
        Mainbas::CardOptionsCancelled = false;
        PrintCardOpForm options;
        const Qt::WindowFlags flags = options.windowFlags();
        EXPECT_FALSE(flags & Qt::FramelessWindowHint) << "a normal frame";
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // exec blocks until the dialog is left, so the action is queued beforehand and runs once
        // the dialog's event loop has started.
        QTimer::singleShot(0, [&options, &c] { c.leave(options); });
        options.exec();
        EXPECT_FALSE(options.isVisible()) << c.how;
        EXPECT_EQ(Mainbas::CardOptionsCancelled, c.cancelled) << c.how;
    }
}

TEST_F(CardOptions, StoredValuesOutOfRangeLeaveWhatTheDialogShows) {
    Mainbas::SaveUserSetting(Mainbas::kCardStyleKey, "7");
    Mainbas::SaveUserSetting(Mainbas::kCardPaperKey, "-1");
    // Both choices start with the value that is not expected, paper 0 and style 1, so the results
    // below cannot be left over from before. The dialog has to write back what it shows.
    Mainbas::PaperChoice = 0;
    Mainbas::CardStyleChoice = 1;
    PrintCardOpForm options;
    EXPECT_EQ(options.SelectedStyle(), 0);
    EXPECT_EQ(options.SelectedPaper(), 1);
    EXPECT_EQ(Mainbas::CardStyleChoice, 0);
    EXPECT_EQ(Mainbas::PaperChoice, 1);
}

// The chooser stands in for the font dialog: it notes the size it is offered and returns the
// present answer, where an empty one means closed without a choice.
TEST_F(CardOptions, TheFontDialogGivesFaceWeightAndSlantOnly) {
    std::vector<double> preset_sizes;
    std::optional<QFont> answer;
    PrintCardOpForm::SetFontChooser([&](const QFont& preset, QWidget*) {
        preset_sizes.push_back(preset.pointSizeF());
        return answer;
    });
    PrintCardOpForm options;
    // The 30 points are there to be ignored; only face, weight and slant are taken over.
    QFont chosen("DejaVu Sans", 30);
    chosen.setBold(true);
    chosen.setItalic(true);
    answer = chosen;
    options.btFont_Click();
    EXPECT_EQ(Mainbas::PrintFontName, "DejaVu Sans");
    EXPECT_EQ(Stored(Mainbas::kFontNameKey), "DejaVu Sans");
    EXPECT_EQ(Stored(Mainbas::kFontBoldKey), "-1");
    EXPECT_EQ(Stored(Mainbas::kFontItalicKey), "-1");
    EXPECT_TRUE(options.lbSample()->font().italic());
    // Closing the dialog without a choice keeps and stores the font as it was.
    options.rbPaper_Click(1);
    answer.reset();
    // With the key removed, finding it again below proves that the font is stored even when
    // nothing was chosen.
    platform::settings::remove(Mainbas::kApplication, Mainbas::kUserSection, Mainbas::kFontBoldKey);
    options.btFont_Click();
    EXPECT_EQ(Stored(Mainbas::kFontBoldKey), "-1");
    // The size offered follows the paper, 16 for A4 and then 15 for B5, and never the 30 that was
    // picked.
    EXPECT_EQ(preset_sizes, (std::vector<double>{16, 15}));
}

// The print window over a small card dictionary of the installation.
class CardPrintWindow : public Installation {
protected:
    // The look-ups know w1 only, which is enough: other words get blank pronunciations, while a
    // missing dictionary would stop the job. The surface maker takes the place of the print
    // dialog, and its flags are read anew for every job.
    void SetUp() override {
        Installation::SetUp();
        std::string error;
        fs::create_directories(root_ / "fqdict");
        fs::create_directories(root_ / "OutputFiles");
        const std::vector<std::string> lines{"n. w"};
        dictwriter::WordEntry entry;
        entry.word = "w1";
        entry.sections[0] = dictwriter::meaning_section("ab", lines);
        ASSERT_TRUE(dictwriter::write_word_dictionary((root_ / CardWork::kDictIndex).string(),
                                                      (root_ / CardWork::kDictExplain).string(), {entry}, error));
        ASSERT_TRUE(dictwriter::write_meaning_library((root_ / CardWork::kMeanLib).string(), {{"w1", "[ab]", "m"}},
                                                      error));
        Mainbas::CardStyleChoice = 0;
        Mainbas::PaperChoice = 0;
        Mainbas::PrintFontName = "Serif";
        CardPrint::SetSurfaceMaker([this](QWidget*) -> std::unique_ptr<CardPrint::PrintSurface> {
            // Counts each request for a surface, cancelled ones too, so a test can tell a refused
            // range from a cancelled dialog.
            ++jobs_;
            // No surface means that the user cancelled, which is different from a surface whose
            // job cannot begin.
            if (cancel_) return nullptr;
            auto surface = std::make_unique<KeptSurface>(pages_);
            surface->fail_begin = fail_;
            return surface;
        });
    }
    // The maker holds a pointer to this fixture, so it must be taken out before the fixture goes.
    void TearDown() override {
        CardPrint::SetSurfaceMaker({});
        Installation::TearDown();
    }
    static std::vector<CardWork::CardWord> Words(int count) {
        std::vector<CardWork::CardWord> words;
        for (int i = 1; i <= count; ++i) words.push_back({"w" + std::to_string(i), Gbk("词")});
        return words;
    }
    static std::vector<std::string> Texts(const platform::NoticeRecorder& notices) {
        std::vector<std::string> texts;
        for (const auto& notice : notices.notices) texts.push_back(notice.text);
        return texts;
    }
    fs::path WorkFile() const { return root_ / "OutputFiles" / "realcard.tmp"; }

    // A recording surface that leaves its page count behind when the job ends.
    struct KeptSurface : CardPrint::RecordingSurface {
        explicit KeptSurface(std::vector<std::size_t>& pages) : pages(pages) {}
        // The surface is destroyed with its job, before a test could ask it anything, so the count
        // goes into the fixture's list. The recording base is still whole while this destructor
        // runs, so Pages() can be used.
        ~KeptSurface() override { pages.push_back(Pages().size()); }
        std::vector<std::size_t>& pages;
    };

    int jobs_ = 0;
    bool cancel_ = false, fail_ = false;
    std::vector<std::size_t> pages_;
};

// 22 words are one more than a page holds, so the second page has a single word.
TEST_F(CardPrintWindow, PagesOfTwentyOneWords) {
    Mainbas::MarkedCount = 22;
    PrintCardForm window(Words(22), {});
    EXPECT_EQ(window.PageCount(), 2);
    EXPECT_EQ(window.TotalText(), Gbk("共 2 页 22 词"));
    EXPECT_EQ(window.CurPageText(), Gbk("第 1 页"));
    ASSERT_EQ(window.lsvWord()->topLevelItemCount(), 21);
    EXPECT_EQ(window.lsvWord()->topLevelItem(20)->text(0), "21. w21");
    EXPECT_EQ(window.teStartPageNo()->text(), "1");
    EXPECT_EQ(window.teEndPageNo()->text(), "2");
    // The scroll bar counts from 0, so two pages give a maximum of 1.
    EXPECT_EQ(window.vsPage()->maximum(), 1);
    // The scroll bar moves the start page along; the end page keeps what it was.
    window.teEndPageNo()->setText("1");
    // Moving the bar is enough to change the page: list, caption and start page all follow.
    window.vsPage()->setValue(1);
    ASSERT_EQ(window.lsvWord()->topLevelItemCount(), 1);
    // Numbering starts again at 1 on each page, although this is the 22nd word.
    EXPECT_EQ(window.lsvWord()->topLevelItem(0)->text(0), "1. w22");
    EXPECT_EQ(window.lsvWord()->topLevelItem(0)->text(1), QString::fromUtf8("词"));
    EXPECT_EQ(window.CurPageText(), Gbk("第 2 页"));
    EXPECT_EQ(window.teStartPageNo()->text(), "2");
    EXPECT_EQ(window.teEndPageNo()->text(), "1");
    // Page keys, not beyond either end.
    QTest::keyClick(window.teStartPageNo(), Qt::Key_PageDown);
    // Already on the last page, so the key changes nothing.
    EXPECT_EQ(window.CurrentPage(), 1);
    QTest::keyClick(window.lsvWord(), Qt::Key_Home);
    EXPECT_EQ(window.CurrentPage(), 0);
    QTest::keyClick(window.lsvWord(), Qt::Key_PageUp);
    EXPECT_EQ(window.CurrentPage(), 0);
}

// The work file serves both jobs, fronts first and then backs, so it has to stay until the window
// closes.
TEST_F(CardPrintWindow, FrontsThenBacksAndTheWorkFileGoesWithTheWindow) {
    bool closed = false;
    auto* window = new PrintCardForm(Words(25), [&closed] { closed = true; });
    // Style 0 has something on its backs, so the button for printing them is offered.
    EXPECT_TRUE(window->BackOnlyShown());
    // Made before the first job, so that the notices of both are caught in order.
    platform::NoticeRecorder notices;
    window->btPrint_click();
    window->btBackOnly_Click();
    // 25 cards take two sheets in each of the two jobs.
    EXPECT_EQ(pages_, (std::vector<std::size_t>{2, 2}));
    EXPECT_EQ(Texts(notices), (std::vector<std::string>{std::string(CardMessages::kFrontsPrinted),
                                                        std::string(CardMessages::kBacksPrinted)}));
    EXPECT_TRUE(fs::exists(WorkFile()));
    // The window is not used after this; only the callback's flag and the file system are asked.
    window->close();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(fs::exists(WorkFile()));
}

TEST_F(CardPrintWindow, RefusalsCancelsAndFailures) {
    Mainbas::CardStyleChoice = 2;
    bool closed = false;
    auto* window = new PrintCardForm(Words(5), [&closed] { closed = true; });
    // Style 2 puts everything on the front, so there are no backs to offer.
    EXPECT_FALSE(window->BackOnlyShown());
    platform::NoticeRecorder notices;
    // A range outside the sheets: the message, no job.
    window->teStartPageNo()->setText("abc");
    window->btPrint_click();
    // The range is checked before a surface is asked for, so a wrong page never reaches the print
    // dialog.
    EXPECT_EQ(jobs_, 0);
    // The print dialog cancelled: nothing said.
    window->teStartPageNo()->setText("1");
    cancel_ = true;
    window->btPrint_click();
    // The dialog was asked for once. That it ended without a message shows in the list below,
    // which has only two notices.
    EXPECT_EQ(jobs_, 1);
    // A job that cannot begin: the printer message, and the window closes.
    cancel_ = false;
    fail_ = true;
    window->btPrint_click();
    // Five words make a single sheet, so the allowed range reads from 1 to 1.
    EXPECT_EQ(Texts(notices), (std::vector<std::string>{Gbk("打印起始页号输入不对。应该在 1 和 1 之间"),
                                                        Gbk("打印机有问题。驱动程序未安装或其他原因。无法打印卡片。")}));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(fs::exists(WorkFile()));
}

// The options dialog comes first and decides whether the print window opens at all.
TEST_F(CardPrintWindow, TheMarkingListOpensItAfterTheOptions) {
    UseWordFile("w1\r\nw2\r\nw3\r\n");
    auto* list = new SelectWordForm();
    list->show();
    // With w2 unmarked, only w1 and w3 may reach the print window.
    list->lsvWord()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    // B5, then Cancel: stored, and no print window.
    qt_test::WhenModal<PrintCardOpForm>([](PrintCardOpForm* options) {
        options->rbPaper_Click(1);
        options->btCancel_click();
    });
    list->btPrintCards_Click();
    // The paper was stored when it was clicked, so Cancel does not take it back.
    EXPECT_EQ(Stored(Mainbas::kCardPaperKey), "1");
    // Searches the top-level widgets, as the marking list hands out no pointer to the window it
    // opens. Only a visible one counts, since a closed window may still be waiting for its
    // deletion.
    const auto print_window = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<PrintCardForm*>(top); found && found->isVisible()) return found;
        return static_cast<PrintCardForm*>(nullptr);
    };
    EXPECT_EQ(print_window(), nullptr);
    EXPECT_TRUE(list->isVisible());
    // OK: the list hides behind the print window of the marked words, and comes back.
    qt_test::IfModal<PrintCardOpForm>([](PrintCardOpForm* options) { options->btOk_click(); });
    list->btPrintCards_Click();
    PrintCardForm* window = print_window();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(list->isVisible());
    ASSERT_EQ(window->lsvWord()->topLevelItemCount(), 2);
    // The marked words are numbered afresh, so w3 is second although it is third in the file.
    EXPECT_EQ(window->lsvWord()->topLevelItem(1)->text(0), "2. w3");
    window->close();
    EXPECT_TRUE(list->isVisible());
    list->close();
    // Qt holds deferred deletions back until an event loop handles them. None is running here, so
    // they are carried out now, before the fixture is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Without a printer the print dialog offers a PDF file named after what is
// printed: a booklet printed after cards leaves the card sheets alone.
TEST(PrintJobs, EachKindOffersItsOwnPdfFile) {
    // The PDF name is offered only where there is no default printer, so there is nothing to check
    // on a machine that has one.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer takes the jobs here";
    // An empty maker brings back the real print dialog in place of a recording surface.
    CardPrint::SetSurfaceMaker({});
    const std::pair<CardPrint::PrintKind, const char*> kinds[] = {{CardPrint::PrintKind::Cards, "cards.pdf"},
                                                                  {CardPrint::PrintKind::Booklet, "booklet.pdf"}};
    for (const auto& [kind, name] : kinds) {
        QString offered;
        // Set up before the job is asked for, because that call blocks in the dialog. The handler
        // notes the file name and then rejects, so nothing is printed and the job comes back null.
        qt_test::WhenModal<QPrintDialog>([&offered](QPrintDialog* dialog) {
            offered = dialog->printer()->outputFileName();
            dialog->reject();
        });
        EXPECT_EQ(CardPrint::NewPrintJob(nullptr, kind), nullptr) << name;
        EXPECT_EQ(QFileInfo(offered).fileName(), name);
        EXPECT_EQ(QFileInfo(offered).dir().dirName(), "OutputFiles");
    }
}

}  // namespace
