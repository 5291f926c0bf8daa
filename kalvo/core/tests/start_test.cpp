// The interactive start on a fixture installation, offscreen: a first start
// registers a learner through the login window (folder with twenty notebooks),
// a second start lists that learner, a second instance is refused at once, the
// splash ends on a key, and an unopenable dictionary ends the start with its
// message. The login window's picture is saved in the build folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "kalvo/core/face_form.h"
#include "kalvo/core/logged_in_form.h"
#include "kalvo/core/messages.h"
#include "kalvo/core/register_form.h"
#include "kalvo/core/startup.h"
#include "kalvo/core/startup_dictionaries.h"
#include "kalvo/core/tests/fixture.h"
#include "platform/notify/recorder.h"
#include "platform/presence/presence.h"

namespace {

QApplication& Application() {
    static int argc = 1;
    static char name[] = "kalvo_start_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own thread storage is gone by the time static objects end.
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

template <typename T>
T* TopLevel() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(widget); found && widget->isVisible()) return found;
    return nullptr;
}

void CloseAll() {
    for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
    QApplication::processEvents();
    StartupDictionaries::Close();
    KalvoGlobals::RemovePronFont();
    KalvoGlobals::InstanceRegistration.reset();
}

}  // namespace

TEST(Start, FirstStartRegistersThenSecondStartListsTheLearner) {
    Application();
    fs::path root = MakeInstallation("first-start");
    platform::NoticeRecorder notices;
    ASSERT_TRUE(KalvoGlobals::Main({}).splash_shown);
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(fs::current_path(), root);
    EXPECT_TRUE(fs::is_directory(root / "tmpfile"));

    FaceForm* splash = TopLevel<FaceForm>();
    ASSERT_NE(splash, nullptr);
    QTest::keyClick(splash, Qt::Key_Space);  // a key ends the splash before its 4.5 s
    QApplication::processEvents();
    RegisterForm* login = TopLevel<RegisterForm>();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(login->NameList()->count(), 0);
    login->NameList()->setEditText("tom");
    login->findChild<QPushButton*>("btOk")->click();
    QApplication::processEvents();

    ASSERT_TRUE(fs::is_directory(root / "tom.KVR"));
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(fs::exists(root / "tom.KVR" / ("note" + std::to_string(i) + ".lib")));
    EXPECT_EQ(ProgramSettings::CurrentLearnerName(), "tom");
    MainForm* main_window = TopLevel<MainForm>();
    ASSERT_NE(main_window, nullptr);
    EXPECT_EQ(main_window->UserLabel()->text(), QString::fromUtf8("\xE7\x94\xA8\xE6\x88\xB7\xEF\xBC\x9A" "tom"));
    CloseAll();

    // Second start: the registered learner goes straight to the main window;
    // without a registered learner the login window lists tom.
    fs::current_path(root);
    ProgramSettings::Save("kalvo7", "User", "name", "230026");
    ASSERT_TRUE(KalvoGlobals::Main({}).splash_shown);
    TopLevel<FaceForm>()->EndSplash();
    login = TopLevel<RegisterForm>();
    ASSERT_NE(login, nullptr);
    ASSERT_EQ(login->NameList()->count(), 1);
    EXPECT_EQ(login->NameList()->currentText(), "tom");
    login->show();
    QApplication::processEvents();
    QImage picture = login->grab().toImage();
    EXPECT_FALSE(picture.isNull());
    picture.save(QString::fromStdString((fs::path(std::getenv("HOME")) / "login_window.png").string()));
    login->findChild<QPushButton*>("btOk")->click();
    QApplication::processEvents();
    EXPECT_EQ(fs::current_path(), root / "tom.KVR");
    ASSERT_NE(TopLevel<MainForm>(), nullptr);
    CloseAll();
}

TEST(Start, SplashEndsAfterFortyFiveTicksIntoTheRegisteredLearner) {
    Application();
    fs::path root = MakeInstallation("registered-start");
    fs::create_directories(root / "ann.KVR");
    ProgramSettings::Save("kalvo7", "User", "name", "ann");
    ASSERT_TRUE(KalvoGlobals::Main({}).splash_shown);
    FaceForm* splash = TopLevel<FaceForm>();
    ASSERT_NE(splash, nullptr);
    for (int tick = 1; tick < FaceForm::kTicks; ++tick) splash->Timer1_Timer();
    EXPECT_TRUE(splash->isVisible());
    splash->Timer1_Timer();
    QApplication::processEvents();
    EXPECT_EQ(fs::current_path(), root / "ann.KVR");  // the folder as it stands on disk
    EXPECT_NE(TopLevel<MainForm>(), nullptr);
    EXPECT_EQ(TopLevel<RegisterForm>(), nullptr);
    CloseAll();
}

TEST(Start, SecondInstanceIsRefusedAtOnceButACommandLineRuns) {
    Application();
    MakeInstallation("second-instance");
    std::error_code error;
    auto running = platform::presence::Registration::create(KalvoGlobals::kInstanceTitle, error);
    ASSERT_TRUE(running);
    platform::NoticeRecorder notices;
    KalvoGlobals::StartResult start = KalvoGlobals::Main({});
    EXPECT_FALSE(start.splash_shown);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, KalvoMessages::kSecondInstance);
    // Another first argument is an interactive start too, refused by the later check.
    notices.notices.clear();
    EXPECT_FALSE(KalvoGlobals::Main({"Selector"}).splash_shown);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, KalvoMessages::kSecondInstance);
    notices.notices.clear();
    EXPECT_EQ(KalvoGlobals::Main({"digest", "nobody.KVR", "3", "tmpdictdigest.txt"}).exit_code, 2);
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(TopLevel<FaceForm>(), nullptr);
}

TEST(Start, UnopenableDictionaryEndsWithItsMessage) {
    Application();
    MakeInstallation("no-dictionary", false);
    platform::NoticeRecorder notices;
    KalvoGlobals::StartResult start = KalvoGlobals::Main({});
    EXPECT_FALSE(start.splash_shown);
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, KalvoMessages::kDictionaryBroken);
    EXPECT_EQ(TopLevel<FaceForm>(), nullptr);
    EXPECT_FALSE(KalvoGlobals::InstanceRegistration);
}
