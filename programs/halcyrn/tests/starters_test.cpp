// The menu's actions: each starter with stub programs and fixture settings (the
// stub writes its folder and arguments), the row messages of programs that are
// not installed, the two switches and the exit guard while a test holds a
// suite program's title.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include <QSignalSpy>

#include "platform/notify/notify.h"
#include "platform/presence/presence.h"
#include "platform/settings/registry.h"
#include "platform/settings/settings.h"
#include "programs/halcyrn/halcyrn_main_form.h"
#include "programs/halcyrn/launcher_utilities.h"
#include "programs/halcyrn/messages.h"
#include "programs/halcyrn/program_starters.h"
#include "programs/halcyrn/tests/launcher_test_support.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using launcher_test::Read;
using launcher_test::Until;

// Records every notice and answers with `answer`.
class Notices {
public:
    // The handler keeps a pointer to this object, so the object must stay in place until its
    // destructor puts the previous notifier back. `answer` is copied into the handler and is the
    // same for every notice.
    explicit Notices(int answer = platform::kAnswerOk) {
        old_ = platform::set_notifier([this, answer](const platform::Notice& notice) {
            shown.push_back(notice);
            return answer;
        });
    }
    ~Notices() { platform::set_notifier(old_); }
    std::vector<platform::Notice> shown;

private:
    platform::Notifier old_;
};

// Each test works in a folder tree named after itself, with separate folders for the launcher's
// own place, the suite, the cards and the sentences. Because the places differ, a test can tell
// where a program was found from where it was run.
class Starters : public testing::Test {
protected:
    void SetUp() override {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        root_ = fs::path(std::getenv("HOME")) / "starters" / test;
        fs::remove_all(root_);
        stubs_ = root_ / "bin";
        install_ = root_ / "kalvo7";
        cards_ = root_ / "ferranquist";
        sentences_ = root_ / "sentavo";
        for (const fs::path& folder : {stubs_, install_, cards_, sentences_}) fs::create_directories(folder);
        platform::settings::save("kalvo7", "User", "InstallPath", install_.string() + "/");
        platform::settings::save("Ferranquist", "User", "InstallPath", cards_.string() + "/");
        // The sentence program starts out as not installed: its folder exists, but no setting
        // names it until a test writes one.
        platform::settings::registry_delete(platform::settings::kCurrentUser, HalcyrnTexts::kSentenceKey, "InstallPath");
        // A successful starter changes the current folder of the whole test process, so the first
        // one is kept for TearDown to put back.
        start_folder_ = fs::current_path();
    }
    void TearDown() override { fs::current_path(start_folder_); }

    // A program that writes "<its current folder> <arguments>" to <root>/<name>.ran.
    void Stub(const fs::path& folder, const std::string& name) {
        const fs::path file = folder / name;
        // The stream is a temporary and closes at the end of this statement, so the script is
        // complete before it is made executable and run. With no arguments the echoed line still
        // has the space after the folder.
        std::ofstream(file) << "#!/bin/sh\necho \"$(pwd) $*\" > '" << (root_ / (name + ".ran")).string() << "'\n";
        ::chmod(file.c_str(), 0755);
    }
    // The started program runs on its own, so its mark is waited for. The shell creates the file
    // before echo writes to it, which is why an empty file does not count yet. If the wait runs
    // out, the result is an empty text and the caller's comparison fails.
    std::string Ran(const std::string& name) {
        const fs::path mark = root_ / (name + ".ran");
        if (!Until([&] { return fs::exists(mark) && !Read(mark).empty(); })) return "";
        return Read(mark);
    }

    // Looks the item up by its menu name and runs its row as if the launcher stood in the stub
    // folder. An unknown name fails the test and returns StartFailed, so the null row is not
    // dereferenced.
    HalcyrnStarters::StartOutcome Run(const char* item) {
        const HalcyrnStarters::StarterRow* row = HalcyrnStarters::FindStarter(item);
        EXPECT_TRUE(row) << item;
        if (!row) return HalcyrnStarters::StartOutcome::StartFailed;
        return HalcyrnStarters::RunStarter(*row, Oldfunctions::ProgramPlace{stubs_.string()}, false);
    }

    fs::path root_;
    fs::path stubs_;
    fs::path install_;
    fs::path cards_;
    fs::path sentences_;
    fs::path start_folder_;
};

TEST_F(Starters, EachStartsItsProgramInItsFolder) {
    // The stubs lie only beside the launcher, yet each must report the folder from its InstallPath
    // setting: the program comes from one place and its current folder from another.
    for (const char* name : {"kalvo", "orvenda", "ombrel", "ferranquist"}) Stub(stubs_, name);
    struct Case {
        const char* item;
        const char* program;
        fs::path folder;
    };
    const Case cases[] = {
        {"btKalvo", "kalvo", install_},      {"btOrvenda", "orvenda", install_},
        {"btOmbrel", "ombrel", install_},    {"btKalvoDict", "ombrel", install_},
        {"btFerranquist", "ferranquist", cards_},
    };
    Notices notices;
    for (const Case& c : cases) {
        // Two items start ombrel. Without this, the mark of btOmbrel would pass for the run of
        // btKalvoDict.
        fs::remove(root_ / (std::string(c.program) + ".ran"));
        EXPECT_EQ(Run(c.item), HalcyrnStarters::StartOutcome::Started) << c.item;
        EXPECT_EQ(fs::current_path(), c.folder) << c.item;
        EXPECT_EQ(Ran(c.program), c.folder.string() + " \n") << c.item;
    }
    EXPECT_TRUE(notices.shown.empty());
}

TEST_F(Starters, AProgramNotFoundGivesItsRowsMessage) {
    struct Case {
        const char* item;
        std::string_view message;
    };
    // No stub is written in this test, so every row finds nothing. The texts are compared byte for
    // byte, and they differ in small ways: btKalvo has no space before 7.0, while btOrvenda has
    // one.
    const Case cases[] = {
        {"btKalvo", "\xC4\xFA\xC3\xBB\xD3\xD0\xB0\xB2\xD7\xB0Kalvo7.0"},       // 您没有安装Kalvo7.0
        {"btOrvenda", "\xC4\xFA\xC3\xBB\xD3\xD0\xB0\xB2\xD7\xB0Kalvo 7.0"},    // 您没有安装Kalvo 7.0
        {"btZumbrevalt", "\xC4\xFA\xC3\xBB\xD3\xD0\xB0\xB2\xD7\xB0Kalvo 7.0"},
        {"btFerranquist", "\xC4\xFA\xC3\xBB\xD3\xD0\xB0\xB2\xD7\xB0Kalvo 7.0"},
        {"btOmbrel", "\xC4\xFA\xC3\xBB\xD3\xD0\xB0\xB2\xD7\xB0\xA1\xB6Ombrel\xA1\xB7"},  // 您没有安装《Ombrel》
        {"btKalvoDict", "\xC4\xFA\xC3\xBB\xD3\xD0\xB0\xB2\xD7\xB0Kalvo 7.0"},
        {"btSentavo", "\xC4\xFA\xC3\xBB\xD3\xD0\xB0\xB2\xD7\xB0Sentavo"},     // 您没有安装Sentavo
        {"btSentavoBrowse", "\xC4\xFA\xC3\xBB\xD3\xD0\xB0\xB2\xD7\xB0Sentavo"},
        {"btSentavoAddSentence", "\xC4\xFA\xC3\xBB\xD3\xD0\xB0\xB2\xD7\xB0Sentavo"},
    };
    for (const Case& c : cases) {
        Notices notices;
        EXPECT_EQ(Run(c.item), HalcyrnStarters::StartOutcome::NotInstalled) << c.item;
        ASSERT_EQ(notices.shown.size(), 1u) << c.item;
        EXPECT_EQ(notices.shown[0].text, c.message) << c.item;
        EXPECT_EQ(notices.shown[0].caption, "TarvinHalcyrn");
    }
    EXPECT_EQ(fs::current_path(), start_folder_) << "a program not installed leaves the folder alone";
}

TEST_F(Starters, TheQuizItemOnlyShowsItsHint) {
    // The stub is there so that a missing program cannot be the reason why nothing starts.
    Stub(stubs_, "zumbrevalt");
    Notices notices;
    EXPECT_EQ(Run("btZumbrevalt"), HalcyrnStarters::StartOutcome::HintShown);
    ASSERT_EQ(notices.shown.size(), 1u);
    EXPECT_EQ(notices.shown[0].text, HalcyrnTexts::kZumbrevaltHint);
    // There is nothing to wait for when a program must not run, so a wrongly started stub gets a
    // short time to leave its mark.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(fs::exists(root_ / "zumbrevalt.ran"));
}

TEST_F(Starters, TheSentenceProgramIsTakenFromItsOwnFolderWithItsMode) {
    Stub(stubs_, "sentavo");  // never taken from beside the launcher
    Notices notices;
    EXPECT_EQ(Run("btSentavoSpell"), HalcyrnStarters::StartOutcome::NotInstalled);
    fs::remove(root_ / "sentavo.ran");
    platform::settings::registry_write_text(platform::settings::kCurrentUser, HalcyrnTexts::kSentenceKey, "InstallPath",
                                            sentences_.string() + "/");
    Stub(sentences_, "sentavo");
    EXPECT_EQ(Run("btSentavoSpell"), HalcyrnStarters::StartOutcome::Started);
    // The item brings its own argument: the stub reports the sentence folder, a space and then
    // Spell.
    EXPECT_EQ(Ran("sentavo"), sentences_.string() + " Spell\n");
    platform::settings::registry_delete(platform::settings::kCurrentUser, HalcyrnTexts::kSentenceKey, "InstallPath");
}

TEST_F(Starters, TheWebItemsOpenTheirAddressesInTheBrowser) {
    // A desktop opener of our own, first on PATH, writes the address it got.
    Stub(stubs_, "xdg-open");
    // Copied into a string, because setenv may invalidate the pointer that getenv returned.
    const std::string path = std::getenv("PATH");
    setenv("PATH", (stubs_.string() + ":" + path).c_str(), 1);
    platform::settings::save("kalvo7", "Links", "HomePage", "https://tarvin.example.net/");
    // One address is stored and the other removed, so the second item must fall back to a built-in
    // one.
    platform::settings::remove("kalvo7", "Links", "ForumPage");
    Notices notices;
    EXPECT_EQ(HalcyrnStarters::OpenWebItem("btArvenny"), 0);
    EXPECT_NE(Ran("xdg-open").find(" https://tarvin.example.net/"), std::string::npos);
    fs::remove(root_ / "xdg-open.ran");
    EXPECT_EQ(HalcyrnStarters::OpenWebItem("btUser"), 0);
    EXPECT_NE(Ran("xdg-open").find(" https://www.example.org/forum/"), std::string::npos);
    setenv("PATH", path.c_str(), 1);
    EXPECT_TRUE(notices.shown.empty());
}

// Gives each test a launcher form of its own, with start with login on and the reminder off. A
// menu action has to keep the form's checked flag and the stored setting in step, and for start
// with login the desktop entry file too.
class LauncherActions : public testing::Test {
protected:
    void SetUp() override {
        entry_ = fs::path(std::getenv("XDG_CONFIG_HOME")) / "autostart" / "TrvEnglishHalcyrn.desktop";
        fs::remove(entry_);
        Oldfunctions::WriteLauncherSetting("AutoStartHalcyrn", "1");
        Oldfunctions::WriteLauncherSetting("AutoRemind", "0");  // no reminder runs here
        // Built after the old entry is removed and the settings are written, so an entry found at
        // the start of a test was made by the form itself.
        launcher_ = std::make_unique<THalcyrnMainForm>(
            THalcyrnMainForm::Options{"/opt/kalvo/bin/halcyrn", {(fs::path(std::getenv("HOME")) / "none").string()}});
    }
    void TearDown() override {
        launcher_.reset();
        fs::remove(entry_);
    }
    fs::path entry_;
    std::unique_ptr<THalcyrnMainForm> launcher_;
};

TEST_F(LauncherActions, SwitchingStartWithLoginOffAsksFirst) {
    ASSERT_TRUE(launcher_->AutoStartChecked);
    ASSERT_TRUE(fs::exists(entry_));
    {
        Notices no(platform::kAnswerNo);
        launcher_->MenuItemChosen("btAutoStart");
        ASSERT_EQ(no.shown.size(), 1u);
        EXPECT_EQ(no.shown[0].caption, "TarvinArvenny");
        EXPECT_EQ(no.shown[0].text, HalcyrnTexts::kAutoStartOffQuestion);
        EXPECT_EQ(no.shown[0].buttons, platform::NoticeButtons::YesNo);
    }
    EXPECT_TRUE(launcher_->AutoStartChecked);
    EXPECT_TRUE(fs::exists(entry_));
    EXPECT_EQ(Oldfunctions::ReadLauncherSetting("AutoStartHalcyrn", ""), "1");
    {
        Notices yes(platform::kAnswerYes);
        launcher_->MenuItemChosen("btAutoStart");
    }
    EXPECT_FALSE(launcher_->AutoStartChecked);
    EXPECT_FALSE(fs::exists(entry_));
    EXPECT_EQ(Oldfunctions::ReadLauncherSetting("AutoStartHalcyrn", ""), "0");
    {
        Notices none;
        launcher_->MenuItemChosen("btAutoStart");
        EXPECT_TRUE(none.shown.empty()) << "switching it on asks nothing";
    }
    EXPECT_TRUE(launcher_->AutoStartChecked);
    EXPECT_NE(Read(entry_).find("/opt/kalvo/bin/halcyrn"), std::string::npos);
    EXPECT_EQ(Oldfunctions::ReadLauncherSetting("AutoStartHalcyrn", ""), "1");
}

TEST_F(LauncherActions, TheReminderSwitchFlipsItsSetting) {
    ASSERT_FALSE(launcher_->AutoRemindChecked);
    Notices none;
    launcher_->MenuItemChosen("btAutoRemind");
    EXPECT_TRUE(launcher_->AutoRemindChecked);
    EXPECT_EQ(Oldfunctions::ReadLauncherSetting("AutoRemind", ""), "1");
    launcher_->MenuItemChosen("btAutoRemind");
    EXPECT_EQ(Oldfunctions::ReadLauncherSetting("AutoRemind", ""), "0");
    launcher_->MenuItemChosen("btCancel");
    EXPECT_TRUE(none.shown.empty());
}

TEST_F(LauncherActions, ExitIsRefusedWhileASuiteProgramRunsAndTheIconStays) {
    // The spy counts signals only from its creation on, so it is made before the first try to
    // leave.
    QSignalSpy quit(launcher_.get(), &THalcyrnMainForm::Quit);
    ASSERT_TRUE(launcher_->Tray().TrayIcon.isVisible());
    {
        std::error_code error;
        // Holding the title stands for a running suite program. It is released at the end of this
        // block, which is what lets the second try succeed.
        auto main_program = platform::presence::Registration::create("Kalvo7.0", error);
        ASSERT_TRUE(main_program) << error.message();
        Notices notices;
        EXPECT_FALSE(launcher_->btExitClick());
        ASSERT_EQ(notices.shown.size(), 1u);
        EXPECT_EQ(notices.shown[0].text, std::string(HalcyrnTexts::kExitRefusedFirst) + "\r\n" +
                                             std::string(HalcyrnTexts::kExitRefusedSecond));
        EXPECT_TRUE(launcher_->Tray().TrayIcon.isVisible());
        EXPECT_EQ(quit.count(), 0);
    }
    Notices notices;
    EXPECT_TRUE(launcher_->btExitClick());
    EXPECT_TRUE(notices.shown.empty());
    EXPECT_EQ(quit.count(), 1);
    EXPECT_FALSE(launcher_->Tray().TrayIcon.isVisible());
}

TEST(SuiteTitles, EachTitleOfTheTableKeepsTheLauncher) {
    // A title still held from elsewhere would make every pass of the loop succeed without proving
    // anything.
    ASSERT_FALSE(THalcyrnMainForm::AnySuiteProgramRunning());
    EXPECT_EQ(std::string(platform::presence::SuiteWindowTitles[1]), "Orvenda\xB4\xB0\xBF\xDA");  // Orvenda窗口
    for (std::string_view title : platform::presence::SuiteWindowTitles) {
        std::error_code error;
        // Released at the end of each pass, so each title is shown to be enough on its own.
        auto held = platform::presence::Registration::create(title, error);
        ASSERT_TRUE(held) << title;
        EXPECT_TRUE(THalcyrnMainForm::AnySuiteProgramRunning()) << title;
    }
    EXPECT_FALSE(THalcyrnMainForm::AnySuiteProgramRunning());
}

}  // namespace
