// The three small dialogs of the card program offscreen: adding meanings to a
// word file, the booklet options and their print, and the print-file writer.
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>

#include "card_fixture.h"
#include "common/dictwriter/dictwriter.h"
#include "platform/notify/recorder.h"
#include "platform/settings/settings.h"
#include "platform/text/gbk.h"
#include "programs/common/folders/folder_lists.h"
#include "programs/ferranquist/append_mean_form.h"
#include "programs/ferranquist/card_messages.h"
#include "programs/ferranquist/card_work.h"
#include "programs/ferranquist/free_print_form.h"
#include "programs/ferranquist/print_card_op_form.h"
#include "programs/ferranquist/print_job.h"
#include "programs/ferranquist/print_manual_op_form.h"
#include "programs/ferranquist/select_file_form.h"
#include "programs/ferranquist/select_word_form.h"
#include "test-support/qt/modal_answers.h"

namespace {

using namespace card_fixture;

// The word files hold GBK bytes and Read returns raw bytes, so a Chinese literal, UTF-8 in this
// source, has to pass through here before it is written to a file or compared with one.
std::string Gbk(const char* utf8) { return platform::utf8_to_gbk(utf8); }

// Keeps the order of the notices, so comparing the whole list also proves that nothing else was
// said.
std::vector<std::string> Texts(const platform::NoticeRecorder& notices) {
    std::vector<std::string> texts;
    for (const auto& notice : notices.notices) texts.push_back(notice.text);
    return texts;
}

// The card dictionary of the installation: apple and banana in the meaning
// library, pear only in the dictionary, kiwi in neither.
class CardDictionary : public Installation {
protected:
    // The dictionary and the library are rebuilt before each test, because some tests delete one
    // of them and don't put it back. The base call comes first, since it sets root_.
    void SetUp() override {
        Installation::SetUp();
        std::string error;
        fs::remove_all(root_ / "fqdict");
        fs::create_directories(root_ / "OutputFiles");
        // A failed ASSERT inside the helper only returns from the helper; this wrapper ends SetUp
        // as well.
        ASSERT_NO_FATAL_FAILURE(WritePearDictionary(root_));
        // The library's meaning for apple differs from the ones in the word files, so a result
        // shows which of the two was taken.
        ASSERT_TRUE(dictwriter::write_meaning_library(
            (root_ / CardWork::kMeanLib).string(),
            {{"apple", "[pE]", Gbk("库里的苹果")}, {"banana", "[bA]", Gbk("香蕉")}}, error));
    }
};

class AddingMeanings : public CardDictionary {
protected:
    void SetUp() override {
        CardDictionary::SetUp();
        // Installation::SetUp switches this on, so it can only be cleared after the base call.
        Mainbas::CommandLineMode = false;
        folder_ = root_ / "completion";
        fs::remove_all(folder_);
        // One test puts a folder in place of this work file; remove_all clears either kind.
        fs::remove_all(root_ / "tmplunmean.txt");
        Write(folder_ / "w.txt", kSource);
    }
    void TearDown() override {
        fs::remove_all(root_ / "tmplunmean.txt");
        fs::remove_all(folder_);
        CardDictionary::TearDown();
    }
    // A word's own meaning stays; a blank line after a word is dropped and a
    // looked-up meaning takes its place; a word nobody knows keeps no line.
    const std::string kSource = "apple\r\n" + Gbk("我的苹果") + "\r\nbanana\r\n\r\nkiwi\r\npear\r\n";
    // Each word takes another path: apple keeps its own line although the library has one,
    // banana's line comes from the library, pear's from the dictionary, and kiwi is found in
    // neither.
    const std::string kCompleted =
        "apple\r\n" + Gbk("我的苹果") + "\r\nbanana\r\n" + Gbk("香蕉") + "\r\nkiwi\r\npear\r\nn. pear\r\n";
    fs::path folder_;
};

TEST_F(AddingMeanings, TheWindowOffersTheSourceNameWithItsBaseSelected) {
    AppendMeanForm form(folder_.string(), "w.txt");
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("自动添加解释"));
    // A standard border with a close box only.
    EXPECT_FALSE(form.windowFlags() & Qt::FramelessWindowHint);
    // The masked value is false only when both bits are clear, so either button alone would fail
    // this.
    EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(form.lbFile()->text(), "w.txt");
    EXPECT_EQ(form.teFileName()->text(), "w.txt");
    // Only the part before the extension is selected, so typing at once replaces the base name and
    // leaves ".txt" standing.
    EXPECT_EQ(form.teFileName()->selectedText(), "w");
}

TEST_F(AddingMeanings, IntoTheSourceAfterTheQuestion) {
    {
        // The block ends the recorder that answers No, and its form, before the ones for the Yes
        // round are made.
        platform::NoticeRecorder no(platform::kAnswerNo);
        AppendMeanForm form(folder_.string(), "w.txt");
        form.show();
        form.btOk_click();
        EXPECT_EQ(Texts(no), std::vector<std::string>{std::string(CardMessages::kOverwriteQuestion)});
        EXPECT_TRUE(form.isVisible()) << "a refused replacement leaves the window open";
        EXPECT_EQ(Read(folder_ / "w.txt"), kSource);
    }
    platform::NoticeRecorder yes(platform::kAnswerYes);
    AppendMeanForm form(folder_.string(), "w.txt");
    form.show();
    // With spaces around it the name must still count as w.txt: the question is asked and the
    // source itself is replaced.
    form.teFileName()->setText("  w.txt ");
    form.btOk_click();
    EXPECT_EQ(Texts(yes), std::vector<std::string>{std::string(CardMessages::kOverwriteQuestion)});
    EXPECT_EQ(Read(folder_ / "w.txt"), kCompleted);
    EXPECT_FALSE(form.isVisible());
    // The work file in the installation folder must not outlast a successful run.
    EXPECT_FALSE(fs::exists(root_ / "tmplunmean.txt"));
}

TEST_F(AddingMeanings, IntoANewFileThatTheChooserThenSelects) {
    SelectFileForm chooser;
    ASSERT_TRUE(chooser.dirBack()->SetPath(folder_.string()));
    ASSERT_TRUE(chooser.flTxt()->SelectName("w.txt"));
    // The recorder would answer No, so an unexpected question would also keep w2.txt from being
    // written.
    platform::NoticeRecorder notices(platform::kAnswerNo);
    // The chooser is handed over so that its file list can show and select the new file. It is
    // declared before the form and therefore outlives it.
    AppendMeanForm form(chooser.flTxt()->Path(), "w.txt", &chooser);
    form.teFileName()->setText(" w2.txt");
    form.btOk_click();
    EXPECT_TRUE(notices.notices.empty()) << "a new name is not asked about";
    EXPECT_EQ(Read(folder_ / "w.txt"), kSource) << "the source is untouched";
    EXPECT_EQ(Read(folder_ / "w2.txt"), kCompleted);
    EXPECT_EQ(chooser.flTxt()->SelectedName(), "w2.txt");
}

// The cases share one folder and the test undoes nothing between them, so their order matters: the
// meaning library is deleted in the last case, where no later one needs it.
TEST_F(AddingMeanings, FailuresLeaveTheFilesAsTheyWere) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string target;
        std::string message;
        bool stays_open;
    } cases[] = {
        {"empty name", [] {}, "   ", std::string(CardMessages::kNoFileName), true},
        // The work file cannot be made: a folder stands in its place.
        {"work file", [this] { fs::create_directories(root_ / "tmplunmean.txt"); }, "w.txt",
         std::string(CardMessages::kAppendMeanFailed), false},
        {"name leading out of the folder", [] {}, "../w.txt", std::string(CardMessages::kAppendMeanFailed), true},
        {"no meaning library", [this] { fs::remove(root_ / CardWork::kMeanLib); }, "w3.txt",
         std::string(CardMessages::kMeaningDictionaryMissing), false},
    };
    for (const Case& c : cases) {
        c.arrange();
        platform::NoticeRecorder yes(platform::kAnswerYes);
        AppendMeanForm form(folder_.string(), "w.txt");
        form.show();
        form.teFileName()->setText(QString::fromStdString(c.target));
        form.btOk_click();
        // Only the last notice is compared, because a target of w.txt brings the overwrite
        // question before the failure is reported.
        EXPECT_EQ(Texts(yes).back(), c.message) << c.name;
        EXPECT_EQ(form.isVisible(), c.stays_open) << c.name;
        EXPECT_EQ(Read(folder_ / "w.txt"), kSource) << c.name << ": the source byte for byte";
        EXPECT_FALSE(fs::exists(folder_ / "w3.txt")) << c.name;
        // From the completion folder "../w.txt" would land here, directly in the installation
        // folder.
        EXPECT_FALSE(fs::exists(root_ / "w.txt")) << c.name;
    }
}

class BookletOptions : public CardDictionary {
protected:
    void SetUp() override {
        CardDictionary::SetUp();
        // Stored choices outlast a form and a test, so they are removed to let each test begin
        // without them.
        for (const char* key : {"ManulFormat", "ManualPaper", "FontName", "FontBold", "FontItalic", "PaperSize"})
            platform::settings::remove("ferranquist", "user", key);
        // Takes the place of the real printer: each print attempt asks this maker for a surface,
        // and a null one stands for a cancelled print dialog. The lambda holds the fixture's
        // pointer, so TearDown has to take it out again.
        CardPrint::SetSurfaceMaker([this](QWidget*) -> std::unique_ptr<CardPrint::PrintSurface> {
            // Counted before the cancel check, so a cancelled attempt raises the number too.
            ++jobs_;
            if (cancel_) return nullptr;
            auto surface = std::make_unique<Kept>(steps_);
            surface->fail_begin = fail_;
            return surface;
        });
    }
    void TearDown() override {
        CardPrint::SetSurfaceMaker({});
        PrintCardOpForm::SetFontChooser({});
        CardDictionary::TearDown();
    }
    static std::vector<Booklet::Word> Words(int count) {
        std::vector<Booklet::Word> words;
        // Even places get apple and odd ones kiwi, so 25 words make 13 apples and 12 kiwis.
        for (int i = 0; i < count; ++i) words.push_back({i % 2 ? "kiwi" : "apple", Gbk("词")});
        return words;
    }
    // A recording surface that leaves its steps behind when the job ends.
    struct Kept : CardPrint::RecordingSurface {
        explicit Kept(std::vector<CardPrint::PrintStep>& steps) : kept(steps) {}
        // The print job owns the surface, so a test can't ask it for its steps afterwards. The
        // destructor copies them into the fixture while the base part still exists; a later
        // surface overwrites them.
        ~Kept() override { kept = Steps(); }
        std::vector<CardPrint::PrintStep>& kept;
    };
    int jobs_ = 0;
    bool cancel_ = false, fail_ = false;
    std::vector<CardPrint::PrintStep> steps_;
};

TEST_F(BookletOptions, StoredChoicesAreTakenAndChangesStored) {
    struct Case {
        const char* paper;
        const char* format;
        int per_page, shown_format;
    } cases[] = {{"0", "1", 10, 1}, {"1", "0", 12, 0}, {"7", "x", 10, 0}};
    for (const Case& c : cases) {
        // Both values are stored before the form is built, so that it can start from them. Paper
        // "0" gives 10 words a page and "1" gives 12; the unusable "7" and "x" fall back to 10
        // words and format 0.
        Mainbas::SaveUserSetting(Mainbas::kManualPaperKey, c.paper);
        Mainbas::SaveUserSetting(Mainbas::kManualFormatKey, c.format);
        PrintManualOpForm form(Words(3));
        form.show();
        EXPECT_EQ(form.WordsPerPage(), c.per_page) << c.paper;
        EXPECT_EQ(form.Format(), c.shown_format) << c.format;
        EXPECT_TRUE(form.piFormat(c.shown_format)->isVisible());
        // With two formats, 1 - shown_format is the other picture, which must be hidden.
        EXPECT_FALSE(form.piFormat(1 - c.shown_format)->isVisible());
    }
    // The last case left "7" and "x" stored, so the two values read back below can only come from
    // these clicks.
    PrintManualOpForm form(Words(3));
    form.show();
    form.rbFormat_Click(1);
    form.rbPaper_Click(1);
    EXPECT_EQ(Mainbas::GetUserSetting(Mainbas::kManualFormatKey, ""), "1");
    EXPECT_EQ(Mainbas::GetUserSetting(Mainbas::kManualPaperKey, ""), "1");
    EXPECT_EQ(form.WordsPerPage(), 12);
    EXPECT_TRUE(form.piFormat(1)->isVisible());
    EXPECT_FALSE(form.piFormat(0)->isVisible());
    form.ckUppercase_Click(true);
    EXPECT_TRUE(Mainbas::UpperCaseWords);
    EXPECT_EQ(form.lbSample()->text(), "CHINA");

    // The font dialog's face, weight and slant, with the paper under "PaperSize".
    PrintCardOpForm::SetFontChooser([](const QFont& preset, QWidget*) -> std::optional<QFont> {
        EXPECT_EQ(preset.pointSizeF(), 10.5);
        QFont chosen("Serif");
        chosen.setBold(true);
        return chosen;
    });
    form.btFont_Click();
    EXPECT_EQ(Mainbas::PrintFontName, "Serif");
    // A chosen bold is stored as "-1", not as "1" or "true".
    EXPECT_EQ(Mainbas::GetUserSetting(Mainbas::kFontBoldKey, ""), "-1");
    // This "1" is the paper clicked above, not something the font chooser returned.
    EXPECT_EQ(Mainbas::GetUserSetting(Mainbas::kPaperSizeKey, ""), "1");
}

TEST_F(BookletOptions, PrintsTheMarkedWordsWithLookedUpPronunciationsAndCloses) {
    PrintManualOpForm form(Words(25));
    form.show();
    // At 10 words a page the 25 words need three pages, 10, 10 and 5, yet they must go out as one
    // job.
    form.rbPaper_Click(0);
    form.btPrint_click();
    EXPECT_EQ(jobs_, 1);
    EXPECT_FALSE(form.isVisible());
    int words = 0, slashes = 0;
    for (const CardPrint::PrintStep& step : steps_) {
        if (step.kind != CardPrint::PrintStep::Kind::Text) continue;
        if (step.text == "apple" || step.text == "kiwi") ++words;
        if (step.text == "/ /") ++slashes;  // kiwi, known to neither look-up
    }
    EXPECT_EQ(words, 25);
    // Kiwi stands at the odd places 1 to 23, which makes 12 empty pronunciations; apple's is found
    // in the library.
    EXPECT_EQ(slashes, 12);
}

TEST_F(BookletOptions, FailuresOfTheLookUpsAndThePrinter) {
    {
        // The printer fails: the dialog stays.
        fail_ = true;
        platform::NoticeRecorder notices;
        PrintManualOpForm form(Words(3));
        form.show();
        form.btPrint_click();
        EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(CardMessages::kPrinterNotReady)});
        EXPECT_TRUE(form.isVisible());
    }
    {
        // The print dialog cancelled: nothing said, the dialog stays.
        fail_ = false;
        cancel_ = true;
        platform::NoticeRecorder notices;
        PrintManualOpForm form(Words(3));
        form.show();
        form.btPrint_click();
        EXPECT_TRUE(notices.notices.empty());
        EXPECT_TRUE(form.isVisible());
    }
    // Without the dictionary nothing is printed and the dialog closes.
    cancel_ = false;
    // The failed and the cancelled attempt above were both counted, so the count starts again
    // before the check that no surface is asked for.
    jobs_ = 0;
    // Deleted only in the last part, because the two attempts before it need the dictionary to get
    // as far as the printer.
    fs::remove(root_ / CardWork::kDictIndex);
    platform::NoticeRecorder notices;
    PrintManualOpForm form(Words(3));
    form.show();
    form.btPrint_click();
    EXPECT_EQ(Texts(notices), std::vector<std::string>{std::string(CardMessages::kBookletDictionaryMissing)});
    EXPECT_EQ(jobs_, 0);
    EXPECT_FALSE(form.isVisible());
}

class PrintFile : public CardDictionary {
protected:
    void SetUp() override {
        CardDictionary::SetUp();
        // The print-file window forms its first suggestion from this name: lesson1.txt becomes
        // lesson1.rtf.
        Mainbas::WordFileName = "lesson1.txt";
        // Emptied so that a file found here afterwards was written by the running test.
        fs::remove_all(root_ / "OutputFiles");
        fs::create_directories(root_ / "OutputFiles");
        // As the marking list hands its marked words over: kiwi without a meaning.
        Write(root_ / "tmplunportable.txt", "apple\r\n" + Gbk("苹果") + "\r\nkiwi\r\n\r\n");
    }
};

TEST_F(PrintFile, TheNameFollowsTheArrangement) {
    FreePrintForm form;
    EXPECT_EQ(form.lbDir()->toolTip().toStdString(), root_.string() + "/OutputFiles");
    EXPECT_EQ(form.teFile()->text(), "lesson1.rtf");
    EXPECT_EQ(form.teFile()->selectedText(), "lesson1");
    EXPECT_EQ(form.Arrangement(), 0);
    struct Step {
        const char* typed;  // nullptr: the name as it stands
        int arrangement;
        const char* name;
    } steps[] = {
        {nullptr, 3, "lesson1.txt"}, {nullptr, 4, "lesson1.rtf"}, {"words", 3, "words.txt"},
        {"words  ", 0, "words.rtf"}, {"a.b.c", 3, "a.b.txt"},
    };
    // All steps use one form, so a null entry goes on from the name the step before left.
    // Arrangement 3 gives ".txt", 0 and 4 give ".rtf". Only the last extension is exchanged, so
    // "a.b.c" becomes "a.b.txt", and trailing spaces are dropped.
    for (const Step& step : steps) {
        if (step.typed) form.teFile()->setText(step.typed);
        form.rbPrintArrange_Click(step.arrangement);
        EXPECT_EQ(form.teFile()->text().toStdString(), step.name);
        EXPECT_EQ(form.Arrangement(), step.arrangement);
        // Both extensions are four characters with the dot: of "a.b.txt", seven long, the first
        // three are selected.
        EXPECT_EQ(form.teFile()->selectedText().size(), form.teFile()->text().size() - 4);
    }
}

TEST_F(PrintFile, PlainTextWithAnEmptyLineForAWordWithoutMeaning) {
    platform::NoticeRecorder no(platform::kAnswerNo);
    FreePrintForm form;
    form.show();
    form.rbPrintArrange_Click(3);
    form.btOk_click();
    // Kiwi's empty line is kept, so that each word is still followed by exactly one line.
    EXPECT_EQ(Read(root_ / "OutputFiles" / "lesson1.txt"), "apple\r\n" + Gbk("苹果") + "\r\nkiwi\r\n\r\n");
    // The question comes after the file is written; answering No closes the window without opening
    // a viewer.
    EXPECT_EQ(Texts(no), std::vector<std::string>{std::string(CardMessages::kViewPrintFileQuestion)});
    EXPECT_FALSE(form.isVisible());
}

TEST_F(PrintFile, AnRtfFileIsHandedToTheDesktopsProgramWhenAsked) {
    const fs::path tools = root_.parent_path() / "tools";
    // The stub has to be first on the PATH before the button is clicked, or the desktop's real
    // opener would be started.
    const std::string path = PutStubOpenerFirst(tools);
    platform::NoticeRecorder yes(platform::kAnswerYes);
    FreePrintForm form;
    form.btOk_click();
    const fs::path rtf = root_ / "OutputFiles" / "lesson1.rtf";
    EXPECT_TRUE(Read(rtf).starts_with("{\\rtf")) << Read(rtf).substr(0, 40);
    // The opener runs as a process of its own, so Recorded waits for its argument file, up to 2000
    // times 5 ms, about ten seconds. The list must hold the full path as a single argument.
    EXPECT_EQ(Recorded(tools / "xdg-open"), std::vector<std::string>{rtf.string()});
    // The PATH belongs to the whole test process. The checks above are EXPECTs, which don't leave
    // the test early, so this line is reached even when one fails.
    setenv("PATH", path.c_str(), 1);
}

TEST_F(PrintFile, BadNamesAndMissingFilesKeepTheWindowOpen) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string typed;
        std::string message;
    } cases[] = {
        {"empty", [] {}, "  ", std::string(CardMessages::kNoPrintFileName)},
        {"missing subfolder", [] {}, "nosuch/x.rtf", std::string(CardMessages::kPrintFileFailed)},
        {"out of the folder", [] {}, "../x.rtf", std::string(CardMessages::kPrintFileFailed)},
        {"no word list", [this] { fs::remove(root_ / "tmplunportable.txt"); }, "y.rtf",
         std::string(CardMessages::kPrintFileFailed)},
        {"no meaning library", [this] { fs::remove(root_ / CardWork::kMeanLib); }, "z.rtf",
         std::string(CardMessages::kPrintFileDictionaryMissing)},
    };
    // What a case deletes stays deleted: the last one runs without the word list as well as the
    // library, and must still name the missing dictionary.
    for (const Case& c : cases) {
        c.arrange();
        platform::NoticeRecorder notices(platform::kAnswerNo);
        FreePrintForm form;
        form.show();
        form.teFile()->setText(QString::fromStdString(c.typed));
        form.btOk_click();
        // Comparing the whole list also shows that no offer to view the file follows a failure.
        EXPECT_EQ(Texts(notices), std::vector<std::string>{c.message}) << c.name;
        EXPECT_TRUE(form.isVisible()) << c.name;
    }
    // From OutputFiles "../x.rtf" would end up here.
    EXPECT_FALSE(fs::exists(root_ / "x.rtf"));
    // No case may leave a half-written file behind either.
    EXPECT_TRUE(fs::is_empty(root_ / "OutputFiles"));
}

// The dialog that `action` opens modally, looked at by `inspect` and closed;
// false when none of that kind opened.
template <typename Dialog, typename Action, typename Inspect>
bool OpensDialog(Action action, Inspect inspect) {
    bool seen = false;
    // The watch must be in place before the action runs, because a modal dialog holds the action
    // until it is closed. It changes a local by reference and is destroyed before that local.
    qt_test::ModalWatch<Dialog> closer([&](Dialog* dialog) {
        seen = true;
        inspect(*dialog);
        // Without this the dialog would stay open and action() would not return.
        dialog->reject();
    });
    action();
    return seen;
}

TEST_F(PrintFile, TheMarkingListOpensTheBookletAndPrintFileWindowsOnItsMarkedWords) {
    fs::remove_all(root_ / "marked");
    // Sets the current word folder and file name, which the marking list needs before it is built.
    UseWordFile("apple\r\n" + Gbk("苹果") + "\r\nkiwi\r\npear\r\n", "marked", "lesson2.txt");
    SelectWordForm list;
    // Rows count from 0, so this takes the mark off kiwi and leaves apple and pear.
    list.lsvWord()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(OpensDialog<PrintManualOpForm>([&] { list.btPrintBooks_Click(); }, [](PrintManualOpForm&) {}));
    // SetUp already wrote a hand-over file; with it gone, the one read below must come from the
    // button.
    fs::remove(root_ / "tmplunportable.txt");
    EXPECT_TRUE(OpensDialog<FreePrintForm>([&] { list.btPrintWill_Click(); }, [](FreePrintForm& writer) {
        EXPECT_EQ(writer.teFile()->text(), "lesson2.rtf");
    }));
    // The hand-over file with meaning lines, written before the window opened.
    EXPECT_EQ(Read(root_ / "tmplunportable.txt"), "apple\r\n" + Gbk("苹果") + "\r\npear\r\n\r\n");
    fs::remove_all(root_ / "marked");
}

TEST_F(AddingMeanings, TheChoosersButtonOpensTheWindowOnTheChosenFile) {
    SelectFileForm chooser;
    ASSERT_TRUE(chooser.dirBack()->SetPath(folder_.string()));
    // The button works on the file selected in the list, so the selection has to succeed before
    // the click.
    ASSERT_TRUE(chooser.flTxt()->SelectName("w.txt"));
    EXPECT_TRUE(OpensDialog<AppendMeanForm>([&] { chooser.btAppendMean_Click(); }, [](AppendMeanForm& form) {
        EXPECT_EQ(form.lbFile()->text(), "w.txt");
    }));
}

}  // namespace
