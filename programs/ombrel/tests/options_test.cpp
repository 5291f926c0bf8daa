// The options dialog: its decisions against a recording store and a recording
// engine, the dialog itself offscreen (the restart notice, Cancel, the colour
// preview, the pages) and the main window's and the toolbar's ways to it.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include "dictionary-engine/finger_look.h"
#include "dictionary-engine/word_lists.h"
#include "platform/notify/recorder.h"
#include "programs/ombrel/messages.h"
#include "programs/ombrel/options_form.h"
#include "programs/ombrel/tests/window_fixture.h"
#include "programs/ombrel/toolbar_form.h"
#include "window-kit/skin_root.h"

namespace {

using ombrel_test::Screen;
namespace fs = std::filesystem;

// Every call of OK, effects and saves alike, in the order they came.
struct Recorder final : dicoptions::Effects, dicoptions::Store {
    // Effects and saves go into one list, so a test can check their order against each other and
    // not just within each kind.
    std::vector<std::string> log;
    void SetHelpKey(int key) override { log.push_back("help key " + std::to_string(key)); }
    void ShowGrade(int flag) override { log.push_back("grade " + std::to_string(flag)); }
    void SetCaptureInterval(int ms) override { log.push_back("interval " + std::to_string(ms)); }
    void SetEnglishMeanFirst(int flag) override { log.push_back("english first " + std::to_string(flag)); }
    void SetIfIe5(int flag) override { log.push_back("ie5 " + std::to_string(flag)); }
    void SetColourIndex(int index) override { log.push_back("colour " + std::to_string(index)); }
    void Save(std::string_view key, const std::string& value) override {
        log.push_back(std::string(key) + "=" + value);
    }
    // Searches for an entry that starts with the key and "=", so a longer key with the same
    // beginning does not match, and neither do the effects, which are logged without "=". The
    // fixed answer for a missing key keeps it apart from a key saved with an empty value.
    std::string SavedValue(std::string_view key) const {
        const std::string prefix = std::string(key) + "=";
        for (const std::string& entry : log)
            if (entry.rfind(prefix, 0) == 0) return entry.substr(prefix.size());
        return "(not saved)";
    }
};

// Has no name but does have twenty notebook names, so a disabled notebook list must follow from
// the missing name and not from an empty list.
dicoptions::Learner NoLearner() { return {"", std::vector<std::string>(20, "name")}; }
dicoptions::Learner Learner() {
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i) names.push_back("book" + std::to_string(i));
    return {"Lin", names};
}

TEST(OptionsCore, AFreshStoreGivesTheDefaults) {
    // The store is shared with other tests, so the section is removed first; otherwise values
    // saved earlier would pass for defaults.
    platform::settings::remove_section("NewOmbrel", "Settings");
    DicSettings::Values values;
    DicSettings::ReadStartValues(values);
    DicSettings::ReadLoadValues(values);
    const dicoptions::Controls shown = dicoptions::Load(values, NoLearner());
    // An unset delay runs at 140 ms although the dialog shows entry 2. Pressing OK on that entry
    // makes it 120, as the test of the setting button below shows, so opening and accepting the
    // dialog is not neutral here.
    EXPECT_EQ(DicSettings::FingerTimerInterval(values.DelayMode), 140);
    // An ASSERT, because the entry's name is checked next and a wrong index should stop the test
    // first.
    ASSERT_EQ(shown.delay, 2);
    EXPECT_STREQ(dicoptions::kDelayNames[2], "适中");
    EXPECT_EQ(dicoptions::HelpKeyOf(shown.help_key_choice), 0);
    EXPECT_EQ(shown.help_key_choice, 0);  // "无"
    ASSERT_EQ(shown.colour, 8);
    EXPECT_STREQ(dicoptions::kColourNames[8], "沙漠绿洲");
    EXPECT_EQ(Screen(ombrel::kSearchRanges[static_cast<std::size_t>(values.WildSearchRange)].label), "全部");
    EXPECT_TRUE(shown.toolbar);
    EXPECT_EQ(shown.repeat, 1);  // "询问是否摘录"
}

TEST(OptionsCore, OkChangesMemoryTheEngineAndTheStoreInItsOrder) {
    DicSettings::Values values;
    Recorder recorder;
    // The controls start from what the dialog would show, and the five changed below stand for the
    // user's edits; the remaining entries in the log come from untouched controls.
    dicoptions::Controls controls = dicoptions::Load(values, Learner());
    controls.delay = 4;
    controls.help_key_choice = 1;  // Ctrl
    controls.colour = 3;
    controls.notebook = 6;
    controls.sound = false;
    // The same recorder is passed as effects and as store, which is what puts both into one log.
    dicoptions::Ok(controls, values, recorder, recorder);
    const std::vector<std::string> expected = {
        "help key 17",           "NoteRepeatMode=Ask", "grade 1",          "interval 220",
        "DefaultDigestNoteBook=6", "AutoSave=0",       "DelayMode=4",      "DispWordGrade=1",
        "Minimize=0",            "HelpKey=17",         "CwordAbstractMode=1", "FingerColorIndex=3",
        "SoonSound=0",           "UseUserDict=0",      "ShowToolBar=1",    "UseTaskBar=1",
        "UsingIe5=-1",           "FastSearch=1",       "FingerEfirst=1",   "TransparentWnd=0",
        "english first 1",       "ie5 -1",             "colour 3"};
    // The whole list is compared, so a missing, repeated or moved call fails. The help key reaches
    // the engine before its save, while the English order, the browser value and the colour are
    // passed on after the saves.
    EXPECT_EQ(recorder.log, expected);
    EXPECT_EQ(values.DelayMode, 4);
    EXPECT_EQ(values.HelpKey, 17);
    EXPECT_EQ(values.FingerColorIndex, 3);
    EXPECT_EQ(values.DefaultDigestNoteBook, 6);
    EXPECT_EQ(values.SoonSound, 0);
}

// What the dialog shows for a value in memory, and what OK makes of it.
TEST(OptionsCore, StoredValuesTheDialogCannotShowFallBackAsTheyAlwaysHave) {
    // Each row puts one value into memory, checks what the controls make of it, then presses OK
    // with nothing changed. A value the controls cannot express is replaced by that OK: key 20
    // matches no button, shows as -1 and is saved as 0. A sound value of 7 shows as on and is
    // saved as 1, whereas the browser value 5 comes back as 5.
    struct Case {
        const char* what;
        std::function<void(DicSettings::Values&)> stored;
        bool learner;
        std::function<bool(const dicoptions::Controls&)> shown;
        const char* key;
        const char* saved;
    };
    const Case cases[] = {
        {"an unknown repeat rule reads as Ask", [](auto& v) { v.NoteRepeatMode = "x"; }, true,
         [](const auto& c) { return c.repeat == 1; }, "NoteRepeatMode", "Ask"},
        {"a repeat rule of its own", [](auto& v) { v.NoteRepeatMode = "NoDigest"; }, true,
         [](const auto& c) { return c.repeat == 2; }, "NoteRepeatMode", "NoDigest"},
        {"a modifier key no button has", [](auto& v) { v.HelpKey = 20; }, true,
         [](const auto& c) { return c.help_key_choice == -1; }, "HelpKey", "0"},
        {"Shift", [](auto& v) { v.HelpKey = 16; }, true, [](const auto& c) { return c.help_key_choice == 2; },
         "HelpKey", "16"},
        {"without a learner the first notebook", [](auto& v) { v.DefaultDigestNoteBook = 5; }, false,
         [](const auto& c) { return !c.notebook_enabled && c.notebook == 0; }, "DefaultDigestNoteBook", "0"},
        {"with a learner the chosen notebook", [](auto& v) { v.DefaultDigestNoteBook = 5; }, true,
         [](const auto& c) { return c.notebook_enabled && c.notebook == 5; }, "DefaultDigestNoteBook", "5"},
        {"the shortest Chinese word first", [](auto& v) { v.CwordAbstractMode = 2; }, true,
         [](const auto& c) { return !c.longest_first; }, "CwordAbstractMode", "2"},
        {"the browser value nobody can change here stays", [](auto& v) { v.UsingIe5 = 5; }, true,
         [](const auto& c) { return c.ie5_yes; }, "UsingIe5", "5"},
        {"any number but 0 is on", [](auto& v) { v.SoonSound = 7; }, true, [](const auto& c) { return c.sound; },
         "SoonSound", "1"},
    };
    for (const Case& c : cases) {
        DicSettings::Values values;
        c.stored(values);
        const dicoptions::Controls shown = dicoptions::Load(values, c.learner ? Learner() : NoLearner());
        EXPECT_TRUE(c.shown(shown)) << c.what;
        Recorder recorder;
        // The values that were loaded are also the ones OK changes, as in the running program;
        // this lets the browser value pass through although the controls hold just a yes or no for
        // it.
        dicoptions::Ok(shown, values, recorder, recorder);
        EXPECT_EQ(recorder.SavedValue(c.key), c.saved) << c.what;
    }
}

TEST(OptionsCore, TheLearnerLineOfTheDigestPage) {
    // The learner's name decides between the two lines: "Lin" is appended to the first, and an
    // empty name gives the line for no current user.
    EXPECT_EQ(Screen(dicoptions::Load({}, Learner()).learner_label), "Kalvo用户 Lin");
    EXPECT_EQ(Screen(dicoptions::Load({}, NoLearner()).learner_label), "Kalvo无当前用户");
}

// The dialog alone, in the skin of a fixture installation.
class OptionsDialog : public ombrel_test::MainWindowTest {
protected:
    // The order matters: the base prepares the test's surroundings, Install creates the
    // installation, and the skin root is then looked up in it. The dialog needs that root before
    // it is built.
    void SetUp() override {
        MainWindowTest::SetUp();
        Install("options-dialog");
        window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kDictionarySkinRoot));
    }
    // The dialog works on the fixture's own values and recorder, so a test sets values before
    // opening and reads the results from both afterwards. They are not reset between two dialogs
    // opened in one test.
    std::unique_ptr<DicOptionForm> Open(const dicoptions::Learner& learner = Learner()) {
        return std::make_unique<DicOptionForm>(values, learner, recorder, recorder);
    }
    DicSettings::Values values;
    Recorder recorder;
};

TEST_F(OptionsDialog, TheRestartNoticeComesOnAClickOfTheBoxAndNotAtLoad) {
    values.TransparentWnd = 1;
    // Stands ready before the dialog is built, so a notice raised while loading would be caught
    // too.
    platform::NoticeRecorder notices;
    auto dialog = Open();
    EXPECT_TRUE(dialog->Shown().transparent);
    EXPECT_TRUE(notices.notices.empty());
    // The box was loaded as ticked, so this click clears it. The notice comes for turning the
    // effect off as well as on.
    dialog->ClickCheckbox(QStringLiteral("Transparent"));
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, DicMessages::kRestartNotice);
    EXPECT_FALSE(dialog->Shown().transparent);
    dialog->ClickCheckbox(QStringLiteral("Sound"));
    // Still one: a box that takes effect without a restart must not bring the notice again.
    EXPECT_EQ(notices.notices.size(), 1u);
}

TEST_F(OptionsDialog, CancelAndTheCloseButtonChangeNothing) {
    for (const char* way : {"btCancel", "btWinClose"}) {
        const DicSettings::Values before = values;
        auto dialog = Open();
        // Both flags are -1 while the dialog exists and go back to 0 when it is destroyed. They
        // are checked again after the reset below.
        EXPECT_EQ(DICMAIN::OptionsOpen, -1);
        EXPECT_EQ(DICMAIN::DialogOpen, -1);
        // One change to a check box, one to an option group and one to a list, so that each kind
        // of control has something to discard.
        dialog->ClickCheckbox(QStringLiteral("Sound"));
        dialog->ClickOption(QStringLiteral("ImgOpHelpKey"), QStringLiteral("rbAlt"));
        dialog->findChild<QComboBox*>(QStringLiteral("cbDelay"))->setCurrentIndex(0);
        // The handler is found by its name at run time, "btCancel" becoming "btCancel_click". It
        // therefore has to stay known to Qt's meta-object system, and renaming it would not fail
        // at compile time.
        QMetaObject::invokeMethod(dialog.get(), (std::string(way) + "_click").c_str());
        EXPECT_EQ(dialog->result(), QDialog::Rejected) << way;
        // The dialog is destroyed before the log is read, so a save made on the way out would be
        // noticed as well.
        dialog.reset();
        EXPECT_TRUE(recorder.log.empty()) << way;
        EXPECT_EQ(values.SoonSound, before.SoonSound) << way;
        EXPECT_EQ(values.HelpKey, before.HelpKey) << way;
        EXPECT_EQ(values.DelayMode, before.DelayMode) << way;
        EXPECT_EQ(DICMAIN::OptionsOpen, 0);
        EXPECT_EQ(DICMAIN::DialogOpen, 0);
    }
}

TEST_F(OptionsDialog, OkTakesWhatTheControlsShow) {
    auto dialog = Open();
    dialog->findChild<QComboBox*>(QStringLiteral("cbDelay"))->setCurrentIndex(0);
    dialog->ClickOption(QStringLiteral("ImgOpHelpKey"), QStringLiteral("rbCtrlAlt"));
    dialog->ClickOption(QStringLiteral("ImgOpRepeat"), QStringLiteral("Digest"));
    // A click inverts the box, and FastSearch is on by default, so the value expected below is 0.
    dialog->ClickCheckbox(QStringLiteral("FastSearch"));
    dialog->findChild<QListWidget*>(QStringLiteral("ColorList"))->setCurrentRow(19);
    dialog->btOk_click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(recorder.SavedValue("DelayMode"), "0");
    // The button for the two keys together has a value of its own, 19, next to 16 for Shift and 17
    // for Ctrl.
    EXPECT_EQ(recorder.SavedValue("HelpKey"), "19");
    EXPECT_EQ(recorder.SavedValue("NoteRepeatMode"), "Digest");
    EXPECT_EQ(recorder.SavedValue("FastSearch"), "0");
    EXPECT_EQ(recorder.SavedValue("FingerColorIndex"), "19");
    // Memory changes along with the store, so the new choice holds without reading the settings
    // again.
    EXPECT_EQ(values.FastSearch, 0);
}

TEST_F(OptionsDialog, WithoutALearnerTheNotebookListIsDisabledOnItsFirstEntry) {
    // Notebook 4 is remembered from a time with a learner. OK stores what the disabled list shows,
    // entry 0, and so overwrites the 4.
    values.DefaultDigestNoteBook = 4;
    auto dialog = Open(NoLearner());
    auto* notebooks = dialog->findChild<QComboBox*>(QStringLiteral("cbNoteBook"));
    EXPECT_FALSE(notebooks->isEnabled());
    EXPECT_EQ(notebooks->currentIndex(), 0);
    dialog->btOk_click();
    EXPECT_EQ(recorder.SavedValue("DefaultDigestNoteBook"), "0");
}

TEST_F(OptionsDialog, ThePreviewShowsTheChosenColourPair) {
    auto dialog = Open();
    dialog->show();
    // The colours are on the third page, which has to be in front for the sample to be shown and
    // laid out.
    dialog->SelectTab(2);
    auto* colours = dialog->findChild<QListWidget*>(QStringLiteral("ColorList"));
    auto* sample = dialog->findChild<QWidget*>(QStringLiteral("piSample"));
    ASSERT_TRUE(colours && sample);
    EXPECT_EQ(colours->currentItem()->text(), QStringLiteral("沙漠绿洲"));
    for (int pair : {0, 8, 19}) {
        colours->setCurrentRow(pair);
        const QImage image = sample->grab().toImage();
        // The value keeps red in its lowest byte, then green, then blue. 0x0000FF would be pure
        // red, so the bytes are taken apart in that order for QColor, which expects red first.
        const std::uint32_t bgr = ombrel::vcGetFingerBackColor(pair);
        const QColor back(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                          static_cast<int>((bgr >> 16) & 0xFF));
        // Samples a point near the bottom left corner, and the next line one near the top right.
        // Together they show that the background covers the sample and not just a strip behind its
        // text.
        EXPECT_EQ(image.pixelColor(2, image.height() - 2), back) << "pair " << pair;
        EXPECT_EQ(image.pixelColor(image.width() - 2, 2), back) << "pair " << pair;
        // One picture is enough for looking at by hand; the checks above do not depend on it.
        if (pair == 19) {
            EXPECT_TRUE(dialog->grab().toImage().save(QString::fromStdString((ombrel_test::Home() / "options_colours.png").string())));
        }
    }
    // The pairs differ, so the picture did follow the choice.
    EXPECT_NE(ombrel::vcGetFingerBackColor(0), ombrel::vcGetFingerBackColor(19));
}

TEST_F(OptionsDialog, EachTabShowsItsOwnPageAndTheBrowserQuestionNever) {
    values.TransparentWnd = 1;
    auto dialog = Open();
    dialog->show();
    // isVisible is true only when the parents are visible too, which is why the dialog is shown
    // first. A control on a page that is not in front counts as hidden, and so does a name that
    // finds nothing.
    const auto visible = [&](const char* name) {
        auto* control = dialog->findChild<QWidget*>(QString::fromLatin1(name));
        return control && control->isVisible();
    };
    // The same question for controls that share a name and are told apart by their index.
    const auto visible_at = [&](const char* array, int index) {
        QWidget* control = window_kit::controlByIndex(dialog.get(), QString::fromLatin1(array), index);
        return control && control->isVisible();
    };
    // The third entry is empty because the colour page is pictured by the preview test; the loop
    // below skips it.
    const char* const pictures[] = {"options_capture.png", "options_search.png", "", "options_digest.png",
                                    "options_start.png"};
    for (int tab = 0; tab < 5; ++tab) {
        dialog->SelectTab(tab);
        // Comparing with tab == 0 checks both directions: visible on its own page and hidden on
        // the other four. The lines after it do the same for their pages.
        EXPECT_EQ(visible("cbDelay"), tab == 0);
        EXPECT_EQ(visible_at("ImgOpHelpKey", 0), tab == 0);
        EXPECT_EQ(visible_at("ImgCheckbox", 4), tab == 1);  // FastSearch
        EXPECT_EQ(visible("ColorList"), tab == 2);
        EXPECT_EQ(visible("cbNoteBook"), tab == 3);
        EXPECT_EQ(visible_at("ImgCheckbox", 9), tab == 4);  // UseTaskbar
        EXPECT_FALSE(visible_at("ImgOpIe5", 0));
        EXPECT_FALSE(visible_at("ImgCheckbox", 5));  // the user dictionary's box
        EXPECT_TRUE(visible_at("btFunction", 0));    // OK on every page
        if (*pictures[tab]) {
            EXPECT_TRUE(dialog->grab().toImage().save(QString::fromStdString((ombrel_test::Home() / pictures[tab]).string())));
        }
    }
}

// These tests run the started main window with the stored settings, in place of the recorder, so
// they show that the dialog is really connected to the capture and the store.
class OptionsFromTheWindows : public ombrel_test::MainWindowTest {};

TEST_F(OptionsFromTheWindows, TheSettingButtonOpensTheDialogAndOkActsAtOnce) {
    Install("options");
    platform::NoticeRecorder notices;
    DicForm& form = Start();
    ASSERT_EQ(form.FingerTimerInterval(), 140);
    bool seen = false;
    // Has to be arranged before the button is clicked: the dialog is modal, and the click does not
    // return until something closes it. The handler works the dialog from inside that wait.
    ombrel_test::WhenModalShows(QStringLiteral("DicOptionForm"), [](QWidget* dialog) {
        auto* options = static_cast<DicOptionForm*>(dialog);
        options->ClickOption(QStringLiteral("ImgOpHelpKey"), QStringLiteral("rbShift"));
        options->btOk_click();
    }, &seen);
    form.btSetting_Click();
    // Shows that the handler ran at all, since its steps are reached only if the dialog opened.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(notices.notices.empty());  // no "not yet available"
    EXPECT_EQ(form.FingerTimerInterval(), 120);  // "适中" after OK
    // The delay was not touched, yet it is stored: OK saves what each control shows, not just the
    // changes.
    EXPECT_EQ(Stored("DelayMode"), "2");
    EXPECT_EQ(Stored("HelpKey"), "16");
    // The running capture has the new key at once, without a restart.
    EXPECT_EQ(form.Capture()->Settings().HelpKey, 16);
    EXPECT_EQ(DICMAIN::OptionsOpen, 0);
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lbMsg"))->text().toStdString(), Screen(DicMessages::kNoLearnerLine));

    // The toolbar's menu entry opens the same dialog alone, the main window
    // hidden until it closes; Cancel keeps the interval.
    ASSERT_TRUE(form.Toolbar());
    ASSERT_TRUE(form.isVisible());
    // The flag is still true from the first dialog and has to be cleared, or the second check
    // would pass by itself.
    seen = false;
    bool main_hidden = false;
    ombrel_test::WhenModalShows(QStringLiteral("DicOptionForm"), [&](QWidget* dialog) {
        // Read while the dialog is open, because the main window is visible again by the time
        // muSetting_Click returns.
        main_hidden = !form.isVisible();
        static_cast<DicOptionForm*>(dialog)->btCancel_click();
    }, &seen);
    form.Toolbar()->muSetting_Click();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(main_hidden);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.FingerTimerInterval(), 120);
    EXPECT_TRUE(notices.notices.empty());
}

TEST_F(OptionsFromTheWindows, OkRefreshesTheLearnerLineAndLeavesTheStartChoicesToTheNextStart) {
    const fs::path root = Install("options-learner", "tom ");
    fs::create_directories(root / "TOM.KVR");
    // The store holds GBK bytes, so the name is converted before saving; the list in the dialog
    // must show it as readable text again.
    ProgramSettings::Save("kalvo7", "TOM.KVR", "book2", platform::utf8_to_gbk("生词"));
    DicForm& form = Start();
    // Before OK the line names the learner but no notebook. After AutoSave is ticked and notebook
    // 2 chosen, it names the notebook as well.
    ASSERT_EQ(form.findChild<QLabel*>(QStringLiteral("lbMsg"))->text().toStdString(), "使用Kalvo用户 tom 的笔记本进行单词摘录");
    ASSERT_TRUE(form.Toolbar() && form.Toolbar()->isVisible());
    // No flag is needed here: if this handler did not run, the stored values checked after the
    // click would be missing.
    ombrel_test::WhenModalShows(QStringLiteral("DicOptionForm"), [](QWidget* dialog) {
        auto* options = static_cast<DicOptionForm*>(dialog);
        auto* notebooks = options->findChild<QComboBox*>(QStringLiteral("cbNoteBook"));
        EXPECT_TRUE(notebooks->isEnabled());
        EXPECT_EQ(notebooks->itemText(2), QStringLiteral("生词"));
        // The list position is the notebook number itself, counted from 0, so row 2 is "book2" and
        // is stored as "2".
        notebooks->setCurrentIndex(2);
        options->ClickCheckbox(QStringLiteral("AutoSave"));
        options->ClickCheckbox(QStringLiteral("ToolBar"));
        options->btOk_click();
    });
    form.btSetting_Click();
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lbMsg"))->text().toStdString(),
              "使用Kalvo用户 tom 的笔记本: 生词 进行单词摘录");
    EXPECT_EQ(Stored("DefaultDigestNoteBook"), "2");
    EXPECT_EQ(Stored("ShowToolBar"), "0");
    EXPECT_TRUE(form.Toolbar()->isVisible());  // until the next start
    // Empties the notebook name again, as the store outlives this test and a later one could find
    // the name.
    ProgramSettings::Save("kalvo7", "TOM.KVR", "book2", "");
}

}  // namespace
