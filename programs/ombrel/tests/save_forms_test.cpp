// The save dialogs in the program, offscreen, on a fixture installation with a
// learner: the shown word saved through DigestForm into the learner's notebook,
// Escape and AutoSave, a batch from the result list through SelectNotebookForm
// and SaveNearForm, the hand-over to the real main program and to a stub, and
// pictures of DigestForm and SaveNearForm under the test's home.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "demo/installation.h"
#include "platform/notify/recorder.h"
#include "platform/settings/settings.h"
#include "platform/text/gbk.h"
#include "programs/common/settings.h"
#include "programs/ombrel/dic_form.h"
#include "programs/ombrel/dic_main.h"
#include "programs/ombrel/dic_settings.h"
#include "programs/ombrel/face_form.h"
#include "programs/ombrel/save_forms.h"
#include "programs/ombrel/save_messages.h"
#include "test-support/qt/application.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/control_identity.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

using qt_test::Application;

// HOME is read once, on the first call, and must be set by then, since a path can't be built from
// a null pointer.
const fs::path& Home() {
    static const fs::path home = std::getenv("HOME");
    return home;
}

// The bytes come back unchanged, so CRLF and GBK text can be compared exactly. A file that can't
// be opened reads as an empty string, which the waiting loop on Notebook(6, "") relies on.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Built on the first call and kept for the whole run. The tests work on copies made by Install, so
// nothing a test saves or deletes reaches the next one through this folder. The path is returned
// even when the build fails; the failed expectation then marks the test.
const fs::path& BaseInstallation() {
    static const fs::path base = [] {
        const fs::path root = Home() / "installations" / "base";
        std::error_code ignored;
        fs::remove_all(root, ignored);
        const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR");
        std::string error;
        EXPECT_TRUE(demo::build_fixture_installation(root.string(), 40, skin ? skin : "", error)) << error;
        return root;
    }();
    return base;
}

// Runs `act` on the dialog of that class once it shows (a modal dialog runs its
// own loop, so the test reaches it from a timer).
template <class Dialog>
void WhenShown(std::function<void(Dialog&)> act) {
    // Arm this before the call that opens the dialog: that call returns only when the dialog has
    // closed, so anything armed after it would come too late.
    qt_test::WhenShown<Dialog>(std::move(act), std::chrono::milliseconds(20));
}

// Sets both the current item and the selected flag, so the row counts as chosen whichever of the
// two a dialog looks at. The row counts from 0 and must exist, because topLevelItem gives null for
// any other.
void SelectRow(QTreeWidget* list, int row) {
    list->setCurrentItem(list->topLevelItem(row));
    list->topLevelItem(row)->setSelected(true);
}

void SavePicture(QWidget& window, const char* name) {
    window.grab().save(QString::fromStdString((Home() / name).string()));
}

class SaveForms : public ::testing::Test {
protected:
    void SetUp() override { Application(); }
    void TearDown() override {
        // The window goes before the program values are reset, so it is never alive over values
        // that have already been cleared.
        form_.reset();
        DICMAIN::ResetProgramValues();
        // Puts back the action that Start replaced with an empty one. The faceForm windows aren't
        // owned by form_, so they are then looked up by object name and deleted.
        faceForm::OnEnd() = [] { faceForm::StartMainWindow(); };
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QStringLiteral("faceForm")) delete window;
    }

    // A copy of the fixture with the learner "ann" and the main program's folder set.
    fs::path Install(const std::string& name) {
        // The old copy is removed first, so notebooks saved by an earlier run can't satisfy a
        // check in this one. Call this before Start, which reads the settings and the learner set
        // here.
        root_ = Home() / "installations" / name;
        std::error_code ignored;
        fs::remove_all(root_, ignored);
        fs::copy(BaseInstallation(), root_, fs::copy_options::recursive);
        fs::remove(root_ / "system" / "tarvinadv.txt");
        fs::create_directories(root_ / "ann.KVR");
        setenv("KALVO_HOME", root_.c_str(), 1);
        // Drops what an earlier test stored in this section. An AutoSave left at -1, for example,
        // would keep DigestForm from showing, and the handler waiting for it would never run.
        platform::settings::remove_section("NewOmbrel", "Settings");
        platform::settings::save("ombrel", "ombrelTip", "StartupTip", "0");
        ProgramSettings::Save("kalvo7", "User", "name", "ann");
        ProgramSettings::Save("kalvo7", "User", "InstallPath", root_.string() + "/");
        return root_;
    }
    void Set(const char* key, const char* value) { platform::settings::save("NewOmbrel", "Settings", key, value); }
    // Notebook(2) reads ann.KVR/note2.lib, and Notebook(2, "") reads ann.KVR/note2. A notebook
    // nobody has saved into gives an empty string.
    std::string Notebook(int n, const char* extension = ".lib") {
        return Read(root_ / "ann.KVR" / ("note" + std::to_string(n) + extension));
    }

    DicForm& Start() {
        // By default the end of the splash starts the main window. Here it must do nothing,
        // because the test builds the form itself and keeps it in form_.
        faceForm::OnEnd() = [] {};
        EXPECT_TRUE(DICMAIN::Main().splash_shown);
        DicSettings::ReadStartValues(DicSettings::Current());
        form_ = std::make_unique<DicForm>();
        form_->ShowAtStart();
        QCoreApplication::processEvents();
        EXPECT_EQ(DICMAIN::LearnerFolderName, "ann.KVR");
        return *form_;
    }
    // Types the word key by key and presses Return, as a user would, so the box's own handlers
    // run. Needs a form from Start.
    void LookUp(const char* word) {
        auto* box = form_->findChild<QLineEdit*>(QStringLiteral("teWord"));
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(word));
        QTest::keyClick(box, Qt::Key_Return);
    }

    fs::path root_;
    std::unique_ptr<DicForm> form_;
};

TEST_F(SaveForms, TheShownWordGoesIntoTheChosenNotebookWithTheEditedMeaning) {
    Install("digest");
    DicForm& form = Start();
    LookUp("word00003");
    bool shown = false;
    WhenShown<DigestForm>([&](DigestForm& dialog) {
        shown = true;
        // DigestOpen is -1 while the dialog shows and back at 0 once btDigest_Click has returned.
        EXPECT_EQ(DICMAIN::DigestOpen, -1);
        EXPECT_EQ(form.FingerTimerInterval(), 0);  // capture paused while it is open
        EXPECT_FALSE(dialog.MeaningBox()->toPlainText().isEmpty());
        SavePicture(dialog, "digest_form.png");
        SelectRow(dialog.Notebooks(), 2);
        dialog.MeaningBox()->setPlainText(QStringLiteral("n.\u6539\u8fc7\nsecond line"));  // n.改过
        dialog.btOk_click();
    });
    platform::NoticeRecorder notices;
    // Returns only after the handler above has pressed OK, so the notebook files can be read
    // straight away.
    form.btDigest_Click();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(notices.notices.empty());
    const std::string library = Notebook(2);
    EXPECT_TRUE(library.starts_with("$word00003[")) << library;
    // The record ends with the first line of the edited meaning alone, in GBK: the two characters
    // are the four bytes B8 C4 B9 FD, and "second line" doesn't follow them.
    EXPECT_TRUE(library.ends_with("]n.\xB8\xC4\xB9\xFD$")) << library;
    // After one saved word the file without extension holds 4 bytes and the .tag file 404.
    EXPECT_EQ(Notebook(2, "").size(), 4u);
    EXPECT_EQ(Notebook(2, ".tag").size(), 101u * 4);
    // The row picked in the dialog is remembered, and the AutoSave step below depends on it to
    // reach notebook 2 without asking.
    EXPECT_EQ(DicSettings::Read(DicSettings::kDefaultDigestNoteBook), 2);
    EXPECT_GT(form.FingerTimerInterval(), 0);
    EXPECT_EQ(DICMAIN::DigestOpen, 0);
    EXPECT_EQ(DICMAIN::DialogOpen, 0);

    // Escape leaves the notebook as it was, and capture runs again.
    WhenShown<DigestForm>([](DigestForm& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    form.btDigest_Click();
    EXPECT_EQ(Notebook(2), library);
    EXPECT_GT(form.FingerTimerInterval(), 0);

    // With AutoSave no dialog shows: the remembered notebook, then the message.
    Set("AutoSave", "-1");
    // In this mode a word already in the notebook is saved again instead of being left out.
    Set("NoteRepeatMode", "Digest");
    form.btDigest_Click();
    const std::string twice = Notebook(2);
    // Neighbouring records share a $ sign: one record has two, and two records have three. The
    // search below starts at position 1 to pass over the first record, which begins at 0.
    EXPECT_EQ(std::count(twice.begin(), twice.end(), '$'), 3) << twice;
    EXPECT_NE(twice.find("$word00003[", 1), std::string::npos) << twice;
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, SaveMessages::kDigestDone);
    EXPECT_EQ(notices.notices[0].caption, "Ombrel");
}

TEST_F(SaveForms, TheMainWindowsUnloadClosesAnOpenDigestForm) {
    Install("unload");
    DicForm& form = Start();
    LookUp("word00004");
    WhenShown<DigestForm>([&](DigestForm& dialog) {
        SelectRow(dialog.Notebooks(), 1);
        // Closes the main window while btDigest_Click is still waiting on the dialog, so the
        // dialog has to end without OK. Row 1 is selected beforehand, so a save made on the way
        // out would show up as note1.lib.
        form.close();
    });
    form.btDigest_Click();
    EXPECT_FALSE(fs::exists(root_ / "ann.KVR" / "note1.lib"));
    EXPECT_EQ(form.FingerTimerInterval(), 0);  // capture stays off with the window gone
    EXPECT_EQ(DICMAIN::DigestOpen, 0);
}

TEST_F(SaveForms, ABatchFromTheResultListAsksTheNotebookThenGoesWordByWord) {
    Install("batch");
    DicForm& form = Start();
    LookUp("word00010");
    int offered = 0;
    WhenShown<SelectNotebookForm>([&](SelectNotebookForm& choice) {
        // The second handler is armed inside the first, before OK, because the batch dialog opens
        // as a result of that OK.
        WhenShown<SaveNearForm>([&](SaveNearForm& batch) {
            offered = batch.Core().Remaining();
            batch.btSave_Click();
            batch.btNext_Click();
            SavePicture(batch, "save_near_form.png");
            batch.btExit_click();
        });
        SelectRow(choice.Notebooks(), 5);
        choice.btOk_click();
    });
    form.btSaveNearWord_Click();
    // One word is saved and one passed over, so more than two offered means the exit came with
    // words still left.
    EXPECT_GT(offered, 2);
    const std::string library = Notebook(5);
    EXPECT_EQ(std::count(library.begin(), library.end(), '$'), 2) << library;  // one word saved
    EXPECT_EQ(platform::settings::get("NewOmbrel", "Settings", "DefaultSaveNearNoteBook", ""), "5");
    EXPECT_GT(form.FingerTimerInterval(), 0);

    // An empty related-word list opens nothing.
    platform::NoticeRecorder notices;
    form.btSaveFanyi_Click();
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, SaveMessages::kNoAntonymsToSave);
}

// Saving every word: when "单词都处理完了。" shows, the count includes the last one.
TEST_F(SaveForms, TheCountSaysEverySavedWordWhenTheBatchEnds) {
    Install("batch-count");
    DicForm& form = Start();
    LookUp("word0001?");  // ten words
    std::string total_at_end;
    WhenShown<SelectNotebookForm>([&](SelectNotebookForm& choice) {
        WhenShown<SaveNearForm>([&](SaveNearForm& batch) {
            QWidget* total = window_kit::controlByIndex(&batch, QStringLiteral("lbTotal"), 0);
            // The label is read at the moment of the message, since the batch may be closed by the
            // time the click returns. It is turned into GBK to match the SaveMessages texts.
            const platform::Notifier before = platform::set_notifier([&](const platform::Notice& notice) {
                if (notice.text == SaveMessages::kAllWordsDone && total)
                    total_at_end = platform::utf8_to_gbk(static_cast<QLabel*>(total)->text().toStdString());
                return platform::kAnswerOk;
            });
            for (int i = 0; i < 10 && batch.isVisible(); ++i) batch.btSave_Click();
            // The temporary notifier refers to locals of this handler, so it must be replaced
            // before they go out of scope.
            platform::set_notifier(before);
        });
        SelectRow(choice.Notebooks(), 3);
        choice.btOk_click();
    });
    form.btSaveNearWord_Click();
    EXPECT_EQ(total_at_end, std::string(SaveMessages::kSavedStart) + "10" + std::string(SaveMessages::kSavedEnd));
    const std::string library = Notebook(3);
    EXPECT_EQ(std::count(library.begin(), library.end(), '$'), 11) << library;  // ten words saved
}

// The exit's question answered yes: the run's words, every one offered whatever is highlighted.
TEST_F(SaveForms, TheExitOffersTheRunsWordsOneByOne) {
    Install("history");
    DicForm& form = Start();
    // WORD00001 repeats the first word in capitals and adds no entry, so four lookups leave three
    // words.
    for (const char* word : {"word00001", "word00002", "WORD00001", "word00003"}) LookUp(word);
    ASSERT_EQ(form.DigestList(), (std::vector<std::string>{"word00001", "word00002", "word00003"}));
    int offered = 0;
    WhenShown<HistoryForm>([&](HistoryForm& history) {
        EXPECT_EQ(history.History()->count(), 3);
        history.History()->item(1)->setSelected(true);
        SavePicture(history, "history_form.png");
        WhenShown<SelectNotebookForm>([&](SelectNotebookForm& choice) {
            SavePicture(choice, "select_notebook_form.png");
            WhenShown<SaveNearForm>([&](SaveNearForm& batch) {
                offered = batch.Core().Remaining();
                batch.btWinClose_click();
            });
            SelectRow(choice.Notebooks(), 7);
            choice.btOk_click();
        });
        history.btSave_Click();
    });
    platform::NoticeRecorder answers_yes(platform::kAnswerYes);
    // The question, the history, the notebook choice and the batch all run inside this call.
    // Closing the batch without saving doesn't stop the exit.
    form.btExit_Click();
    EXPECT_EQ(offered, 3);
    EXPECT_FALSE(form.isVisible());
}

// F12 with the real main program: the word arrives in notebook N of the learner.
TEST_F(SaveForms, HandOverReachesTheMainProgramOrAStub) {
    Install("hand-over");
    Start();
    WindowSaveHost host(nullptr, nullptr);
    notesave::SaveSettings settings;

    // AutoSave off: a stub takes the arguments, the file is there whole.
    const fs::path stub = Home() / "kalvo-stub.sh", seen = Home() / "kalvo-stub.args";
    fs::remove(seen);
    // The stub writes its arguments to a .part file and then renames it, so once the awaited file
    // exists it is complete.
    std::ofstream(stub) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << seen.string() << ".part'\nmv '"
                        << seen.string() << ".part' '" << seen.string() << "'\n";
    fs::permissions(stub, fs::perms::owner_all);
    host.kalvo_program = [&](const std::string&) { return stub.string(); };
    notesave::HandCapturedWordOn("word00005", settings, host);
    // The hand-over doesn't wait for the started program, so the test polls for up to 250 times 20
    // ms, which is 5 seconds.
    for (int i = 0; i < 250 && !fs::exists(seen); ++i) std::this_thread::sleep_for(20ms);
    EXPECT_EQ(Read(seen), "digest\nann.KVR\n-1\ntmpdictdigest.txt\n");
    const std::string handed = Read(root_ / "tmpfile" / "tmpdictdigest.txt");
    EXPECT_TRUE(handed.starts_with("NewOmbrel\r\n#word00005\r\n@[")) << handed;
    EXPECT_FALSE(handed.ends_with("\r\n"));

    // Without InstallPath (a fresh home, another account) the installation
    // folder of this account stands for it, as does it for a stored folder
    // that is gone.
    for (const std::string stored : {std::string(), (root_ / "gone").string() + "/"}) {
        ProgramSettings::Save("kalvo7", "User", "InstallPath", stored);
        // Both files are removed in each round, otherwise those of the round before would pass the
        // checks.
        fs::remove(seen);
        fs::remove(root_ / "tmpfile" / "tmpdictdigest.txt");
        platform::NoticeRecorder notices;
        notesave::HandCapturedWordOn("word00005", settings, host);
        for (int i = 0; i < 250 && !fs::exists(seen); ++i) std::this_thread::sleep_for(20ms);
        EXPECT_TRUE(notices.notices.empty()) << "stored \"" << stored << "\"";
        EXPECT_EQ(Read(seen), "digest\nann.KVR\n-1\ntmpdictdigest.txt\n") << "stored \"" << stored << "\"";
        EXPECT_TRUE(fs::exists(root_ / "tmpfile" / "tmpdictdigest.txt"));
    }
    // No main program to be found: its message, nothing started.
    {
        host.kalvo_program = [&](const std::string&) { return (Home() / "no-kalvo").string(); };
        platform::NoticeRecorder notices;
        notesave::HandCapturedWordOn("word00005", settings, host);
        ASSERT_EQ(notices.notices.size(), 1u);
        EXPECT_EQ(notices.notices[0].text, SaveMessages::kKalvoNotInstalled);
        // The stub comes back so that the refusal checks below would notice a program being
        // started.
        host.kalvo_program = [&](const std::string&) { return stub.string(); };
    }
    ProgramSettings::Save("kalvo7", "User", "InstallPath", root_.string() + "/");

    // A hand-over folder that cannot take the file: said, nothing started. A
    // regular file in the folder's place fails for root too; a read-only
    // folder only for another user (root writes into it).
    const auto refused = [&](const char* why) {
        fs::remove(seen);
        platform::NoticeRecorder notices;
        notesave::HandCapturedWordOn("word00005", settings, host);
        ASSERT_EQ(notices.notices.size(), 1u) << why;
        EXPECT_EQ(notices.notices[0].text, SaveMessages::kKalvoHandOverFailed) << why;
        EXPECT_EQ(notices.notices[0].caption, "Ombrel") << why;
        std::this_thread::sleep_for(200ms);
        EXPECT_FALSE(fs::exists(seen)) << why;
    };
    const fs::path handover = root_ / "tmpfile";
    fs::rename(handover, root_ / "tmpfile.away");
    std::ofstream(handover) << "not a folder";
    refused("a file in the folder's place");
    fs::remove(handover);
    fs::rename(root_ / "tmpfile.away", handover);
    if (::geteuid() != 0) {
        fs::permissions(handover, fs::perms::owner_read | fs::perms::owner_exec);
        refused("a read-only folder");
        // Write permission is needed again for the hand-over below and for Install to clear the
        // folder on the next run.
        fs::permissions(handover, fs::perms::owner_all);
    }

    const char* kalvo = std::getenv("KALVO_BINARY");
    if (!kalvo) GTEST_SKIP() << "KALVO_BINARY is not set";
    settings.AutoSave = true;
    settings.DefaultDigestNoteBook = 6;
    host.kalvo_program = [&](const std::string&) { return std::string(kalvo); };
    notesave::HandCapturedWordOn("word00005", settings, host);
    // Waits up to 30 seconds for the 4 bytes that one saved word leaves, then looks at the record
    // itself.
    for (int i = 0; i < 1500 && Notebook(6, "").size() < 4; ++i) std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(Notebook(6).starts_with("$word00005[")) << Notebook(6);
}

}  // namespace
