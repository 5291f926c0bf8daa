// The real upgrade program, started as the main window's user management starts
// it (from the learner's folder, without arguments, not waited for), finds the
// installation; started by hand from a foreign folder it still takes the
// installation, never that folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "programs/common/settings.h"
#include "programs/common/usernote.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/core/manage_user_form.h"
#include "programs/kalvo/core/tests/fixture.h"
#include "test-support/qt/application.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/click_dispatch.h"
#include "window-kit/radio_group.h"

namespace {

using qt_test::Application;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The line the program writes once its edition dialog is open, and its process id.
struct Started {
    std::string line;
    pid_t pid = 0;
};
Started StartLine(const std::string& output) {
    Started started;
    const std::size_t at = output.find("hollmarsh: edition dialog open for ");
    if (at == std::string::npos) return started;
    started.line = output.substr(at, output.find('\n', at) - at);
    const std::size_t process = started.line.rfind("(process ");
    if (process != std::string::npos) started.pid = std::stoi(started.line.substr(process + 9));
    return started;
}

const char* Binary() { return std::getenv("HOLLMARSH_BINARY"); }

TEST(UpgradeStart, FromTheMainWindowsUserManagementTheRealProgramFindsTheInstallation) {
    if (!Binary()) GTEST_SKIP() << "HOLLMARSH_BINARY is not set";
    Application();
    const fs::path root = MakeInstallation("upgrade-start");
    std::string error;
    usernote::CreateEmptyDatabase((root / "usernote.mdb").string(), error);
    const fs::path learner = root / "tom.KVR";
    fs::create_directories(learner);
    fs::create_directories(root / "tmpfile");
    std::ofstream(root / "bookindex.txt", std::ios::binary) << "####\r\n";
    fs::current_path(learner);
    caddock::vcCreateNoteBook(20);
    KalvoGlobals::UserFolder = "tom.KVR";
    KalvoGlobals::LearnerName = "tom";
    cmKalvoCommon::SetUserFolder("tom.KVR");
    // The main program finds its siblings in the installation when none is beside it.
    fs::create_symlink(Binary(), root / "hollmarsh");

    // The started program inherits our standard error: catch it in a file meanwhile.
    const fs::path output = root / "hollmarsh.out";
    const int saved = dup(STDERR_FILENO);
    const int file = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    {
        MainForm* main = new MainForm();
        main->show();
        // The user-management chooser, with its upgrade option taken.
        qt_test::WhenModal<ManageUserForm>([](ManageUserForm* chooser) {
            chooser->Options().SelectButton("Upgrade");
            window_kit::dispatchClick(chooser, "btOk");
        });
        fflush(stderr);
        dup2(file, STDERR_FILENO);
        main->OpenManageUser();
        dup2(saved, STDERR_FILENO);
        EXPECT_EQ(main->ManageUserMode(), "Upgrade");
        main->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    close(file);
    close(saved);

    Started started;
    for (int i = 0; i < 600 && !started.pid; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        started = StartLine(ReadAll(output));
    }
    ASSERT_NE(started.pid, 0) << ReadAll(output);
    EXPECT_EQ(started.line, "hollmarsh: edition dialog open for " + root.string() + " (process " +
                                std::to_string(started.pid) + ")");
    // It is our child's child, detached: it is ended by its id.
    EXPECT_EQ(kill(started.pid, SIGTERM), 0);
}

TEST(UpgradeStart, StartedByHandElsewhereItTakesTheInstallationNotThatFolder) {
    if (!Binary()) GTEST_SKIP() << "HOLLMARSH_BINARY is not set";
    const fs::path root = MakeInstallation("upgrade-by-hand");
    const fs::path elsewhere = fs::path(std::getenv("HOME")) / "elsewhere";
    fs::create_directories(elsewhere / "ann.kvr");
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(elsewhere.string()));
    process.start(QString::fromLocal8Bit(Binary()), {});
    std::string output;
    for (int i = 0; i < 600 && StartLine(output).line.empty() && process.state() != QProcess::NotRunning; ++i) {
        process.waitForReadyRead(100);
        output += process.readAllStandardError().toStdString();
    }
    EXPECT_EQ(StartLine(output).line.substr(0, 36 + root.string().size()),
              "hollmarsh: edition dialog open for " + root.string() + " ")
        << output;
    process.kill();
    process.waitForFinished();
}

}  // namespace
