// What the tests of the main window and its dialogs share: the offscreen
// application, a fixture installation from the demo builder (built once a run,
// each test on a copy), the main window started on it, and a modal dialog
// handled once it shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include <QApplication>
#include <QTimer>

#include "demo/installation.h"
#include "platform/settings/settings.h"
#include "platform/text/gbk.h"
#include "programs/common/settings.h"
#include "programs/ombrel/dic_form.h"
#include "programs/ombrel/dic_main.h"
#include "programs/ombrel/dic_settings.h"
#include "programs/ombrel/face_form.h"
#include "test-support/qt/application.h"
#include "window-kit/control_identity.h"

namespace ombrel_test {

namespace fs = std::filesystem;

using qt_test::Application;

inline fs::path Home() { return std::getenv("HOME"); }
inline std::string Screen(std::string_view gbk) { return platform::gbk_to_utf8(gbk); }

inline const fs::path& BaseInstallation() {
    static const fs::path base = [] {
        const fs::path root = Home() / "installations" / "base";
        demo::BuildOptions options;
        options.target = root.string();
        options.fixture_words = 40;
        if (const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR")) options.skin = skin;
        if (const char* fonts = std::getenv("KALVO_FONTS_DIR")) options.fonts = fonts;
        demo::BuildSummary summary;
        std::string error;
        std::error_code ignored;
        fs::remove_all(root, ignored);
        EXPECT_TRUE(demo::build_installation(options, summary, error)) << error;
        return root;
    }();
    return base;
}

// Runs `handle` on the modal dialog of that object name once it shows (the
// caller then opens it); `seen` says whether it did. Any other dialog is closed.
inline void WhenModalShows(const QString& name, std::function<void(QWidget*)> handle, bool* seen = nullptr) {
    QTimer::singleShot(0, [name, handle, seen] {
        QWidget* modal = QApplication::activeModalWidget();
        if (seen) *seen = modal && modal->objectName() == name;
        if (modal && modal->objectName() == name) handle(modal);
        else if (modal) modal->close();
    });
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Application(); }
    void TearDown() override {
        form_.reset();
        DICMAIN::ResetProgramValues();
        DICMAIN::TrayAvailable = nullptr;
        faceForm::OnEnd() = [] { faceForm::StartMainWindow(); };
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == QStringLiteral("faceForm")) delete window;
    }

    // A copy of the fixture made the installation, fresh settings, no tips,
    // the learner as given ("" for none).
    fs::path Install(const std::string& name, const std::string& learner = "") {
        const fs::path root = Home() / "installations" / name;
        std::error_code ignored;
        fs::remove_all(root, ignored);
        fs::copy(BaseInstallation(), root, fs::copy_options::recursive);
        fs::remove(root / "system" / "tarvinadv.txt");
        setenv("KALVO_HOME", root.c_str(), 1);
        platform::settings::remove_section("NewOmbrel", "Settings");
        platform::settings::save("ombrel", "ombrelTip", "StartupTip", "0");
        ProgramSettings::Save("kalvo7", "User", "name", learner.empty() ? "230026" : learner);
        return root;
    }
    void Set(const char* key, const char* value) { platform::settings::save("NewOmbrel", "Settings", key, value); }
    std::string Stored(const char* key) { return platform::settings::get("NewOmbrel", "Settings", key, "(none)"); }

    DicForm& Start() {
        faceForm::OnEnd() = [] {};
        EXPECT_TRUE(DICMAIN::Main().splash_shown);
        DicSettings::ReadStartValues(DicSettings::Current());
        form_ = std::make_unique<DicForm>();
        form_->ShowAtStart();
        QCoreApplication::processEvents();
        return *form_;
    }
    template <class T>
    T* Find(const char* name) {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }

    std::unique_ptr<DicForm> form_;
};

}  // namespace ombrel_test
