// The interactive start on a fixture installation, offscreen: a first start
// registers a learner through the login window (folder with twenty notebooks),
// a second start lists that learner, a second instance is refused at once, the
// splash ends on a key, new news show before the splash, a missing sound
// library brings the sound-copy window before the main window, and an
// unopenable dictionary ends the start with its message. Also the login window
// of a change of learner, logged in or cancelled. The login window's picture is
// saved in the build folder.
#include <gtest/gtest.h>

#include <functional>
#include <fstream>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "programs/common/copy_sound_form.h"
#include "programs/common/detail.h"
#include "programs/common/news_form.h"
#include "programs/kalvo/core/face_form.h"
#include "programs/kalvo/core/learner_login.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/core/messages.h"
#include "programs/kalvo/core/register_form.h"
#include "programs/kalvo/core/startup.h"
#include "programs/kalvo/core/tests/fixture.h"
#include "platform/notify/recorder.h"
#include "platform/presence/presence.h"
#include "test-support/qt/application.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/control_identity.h"
#include "window-kit/picture_control.h"

namespace {

using qt_test::Application;

template <typename T>
T* TopLevel() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<T*>(widget); found && widget->isVisible()) return found;
    return nullptr;
}

// A click on a skinned button of the window, as the mouse gives it.
void ClickButton(QWidget* form, const char* tag) {
    for (QWidget* control : window_kit::controlsNamed(form, "btFunction"))
        if (window_kit::controlTag(control) == tag) {
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
            return;
        }
    ADD_FAILURE() << "no button " << tag;
}

// Runs `answer` on the modal window as soon as one shows, and remembers its class.
struct ModalWatch {
    std::string seen;
    void Arm(std::function<void(QWidget*)> answer) {
        qt_test::IfModal([this, answer](QWidget* modal) {
            seen = modal->metaObject()->className();
            answer(modal);
        });
    }
};

void CloseAll() {
    for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
    QApplication::processEvents();
    Detail::CloseDetailDictionaries();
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
    ClickButton(login, "btOk");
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
    ClickButton(login, "btOk");
    QApplication::processEvents();
    EXPECT_EQ(fs::current_path(), root / "tom.KVR");
    ASSERT_NE(TopLevel<MainForm>(), nullptr);
    CloseAll();
}

TEST(Start, TheSplashShowsItsPictureAndEndsAfterFortyFiveTicksIntoTheRegisteredLearner) {
    Application();
    fs::path root = MakeInstallation("registered-start");
    fs::create_directories(root / "ann.KVR");
    ProgramSettings::Save("kalvo7", "User", "name", "ann");
    QImage picture(120, 70, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    ASSERT_TRUE(picture.save(QString::fromStdString((root / FaceForm::kPictureFile).string()), "JPG"));
    ASSERT_TRUE(KalvoGlobals::Main({}).splash_shown);
    FaceForm* splash = TopLevel<FaceForm>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->size(), QSize(122, 72));  // the installation's picture with a pixel around it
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

TEST(Start, NewNewsShowBeforeTheSplash) {
    Application();
    fs::path root = MakeInstallation("news");
    fs::create_directories(root / "system");
    // 1.新的四级词汇已经可以下载^www.example.org/books, 2.欢迎使用Kalvo7.0，祝您学习愉快！
    std::ofstream(root / "system/tarvinadv.txt") << "1.\xD0\xC2\xB5\xC4\xCB\xC4\xBC\xB6\xB4\xCA\xBB\xE3\xD2\xD1\xBE\xAD\xBF\xC9\xD2\xD4\xCF\xC2\xD4\xD8^www.example.org/books\r\n2.\xBB\xB6\xD3\xAD\xCA\xB9\xD3\xC3Kalvo7.0\xA3\xAC\xD7\xA3\xC4\xFA\xD1\xA7\xCF\xB0\xD3\xE4\xBF\xEC\xA3\xA1\r\n";
    ModalWatch watch;
    bool splash_before = true;
    watch.Arm([&](QWidget* modal) {
        splash_before = TopLevel<FaceForm>() != nullptr;
        // The first window a new installation shows, for a person to look at.
        modal->grab().save(QString::fromStdString((fs::path(std::getenv("HOME")) / "news_window.png").string()));
        ClickButton(modal, "btOk");
    });
    ASSERT_TRUE(KalvoGlobals::Main({}).splash_shown);
    EXPECT_EQ(watch.seen, "AdvForm");
    EXPECT_FALSE(splash_before);
    EXPECT_NE(TopLevel<FaceForm>(), nullptr);
    CloseAll();
}

TEST(Start, AMissingSoundLibraryBringsTheCopyWindowBeforeTheMainWindow) {
    Application();
    fs::path root = MakeInstallation("no-sounds", true, false);
    fs::create_directories(root / "ann.KVR");
    ProgramSettings::Save("kalvo7", "User", "name", "ann");
    ASSERT_TRUE(KalvoGlobals::Main({}).splash_shown);
    ASSERT_NE(KalvoGlobals::AudioReady, 0);  // the null device of the tests
    ModalWatch watch;
    bool main_window_before = true;
    watch.Arm([&](QWidget* modal) {
        main_window_before = TopLevel<MainForm>() != nullptr;
        ClickButton(modal, "btContinue");
    });
    TopLevel<FaceForm>()->EndSplash();
    EXPECT_EQ(watch.seen, "CopySoundForm");
    EXPECT_FALSE(main_window_before);
    EXPECT_NE(TopLevel<MainForm>(), nullptr);
    CloseAll();

    // One library on disk is not enough; without sound output nothing is asked.
    fs::create_directories(root / "snd");
    std::ofstream(root / "snd/kalvonewsnd.idx") << "index";
    struct Case { int audio; bool sentences; bool shown; };
    for (Case c : {Case{1, false, true}, Case{1, true, false}, Case{0, false, false}}) {
        if (c.sentences) {
            fs::create_directories(root / "SentenceSnd");
            std::ofstream(root / "SentenceSnd/kalvo7ssnd.idx") << "index";
        }
        KalvoGlobals::AudioReady = c.audio;
        ModalWatch closer;
        closer.Arm([](QWidget* modal) { ClickButton(modal, "btContinue"); });
        EXPECT_EQ(KalvoGlobals::CheckSoundFolders(), c.shown) << c.audio << c.sentences;
        QApplication::processEvents();
        EXPECT_EQ(closer.seen.empty(), !c.shown) << c.audio << c.sentences;
    }
}

TEST(Start, CancelAtStartLeavesNoWindowAndClosesTheDictionaries) {
    Application();
    MakeInstallation("cancel-at-start");
    ASSERT_TRUE(KalvoGlobals::Main({}).splash_shown);
    EXPECT_GE(Detail::SearchDetailDictionary("apple"), 0);
    TopLevel<FaceForm>()->EndSplash();
    RegisterForm* login = TopLevel<RegisterForm>();
    ASSERT_NE(login, nullptr);
    ClickButton(login, "btWinClose");
    QApplication::processEvents();
    EXPECT_EQ(TopLevel<QWidget>(), nullptr);
    EXPECT_EQ(Detail::SearchDetailDictionary("apple"), -1);
    EXPECT_EQ(ProgramSettings::CurrentLearnerName(), "230026");
    CloseAll();
}

// The user-management road: the main window has gone back to the installation
// folder and remembered the learner it leaves.
class ChangeOfLearner : public ::testing::Test {
protected:
    void SetUp() override {
        Application();
        root_ = MakeInstallation("change-of-learner");
        fs::create_directories(root_ / "ann.KVR");
        ASSERT_TRUE(LearnerLogin::LogIn("tom", false).logged_in);
        LearnerSettings("tom.KVR").Save("usingcard", "yes");
        LearnerSettings("ann.KVR").Save(LearnerSettings::NotebookInUseKey(4), "yes");
        fs::current_path(root_);
        KalvoGlobals::PrevUserFolder = KalvoGlobals::UserFolder;
        KalvoGlobals::UserFolder.clear();
        label_.setText("before");
    }
    fs::path root_;
    QLabel label_;
};

TEST_F(ChangeOfLearner, OkMakesTheChosenLearnerCurrentAndSetsTheUserLabel) {
    ModalWatch watch;
    watch.Arm([](QWidget* modal) {
        auto* login = qobject_cast<RegisterForm*>(modal);
        ASSERT_NE(login, nullptr);
        EXPECT_EQ(login->NameList()->count(), 2);
        login->NameList()->setCurrentIndex(login->NameList()->findText("ann"));
        ClickButton(login, "btOk");
    });
    EXPECT_TRUE(RegisterForm::ChangeLearner(nullptr, &label_));
    EXPECT_EQ(watch.seen, "RegisterForm");
    EXPECT_EQ(label_.text(), QString::fromUtf8("\xE7\x94\xA8\xE6\x88\xB7\xEF\xBC\x9A" "ann"));
    EXPECT_EQ(fs::current_path(), root_ / "ann.KVR");
    EXPECT_EQ(KalvoGlobals::UserFolder, "ann.KVR");
    EXPECT_EQ(KalvoGlobals::LearnerName, "ann");
    EXPECT_EQ(ProgramSettings::CurrentLearnerName(), "ann");
    EXPECT_EQ(LearnerSettings("ann.KVR").Get(LearnerSettings::NotebookInUseKey(4), ""), "no");
    EXPECT_EQ(KalvoGlobals::LoginAtStart, 0);
    EXPECT_EQ(TopLevel<MainForm>(), nullptr);  // the main window stays the one that asked
}

TEST_F(ChangeOfLearner, CancelOrACloseFromOutsideMakesThePreviousLearnerCurrentAgain) {
    for (bool by_button : {true, false}) {
        fs::current_path(root_);
        KalvoGlobals::UserFolder.clear();
        LearnerSettings("tom.KVR").Save("usingcard", "yes");
        ModalWatch watch;
        watch.Arm([by_button](QWidget* modal) {
            if (by_button) ClickButton(modal, "btCancel");
            else modal->close();
        });
        EXPECT_FALSE(RegisterForm::ChangeLearner(nullptr, &label_)) << by_button;
        EXPECT_EQ(watch.seen, "RegisterForm");
        EXPECT_EQ(label_.text(), "before");
        EXPECT_EQ(fs::current_path(), root_ / "tom.KVR") << by_button;
        EXPECT_EQ(KalvoGlobals::UserFolder, "tom.KVR");
        EXPECT_EQ(ProgramSettings::CurrentLearnerName(), "tom");
        EXPECT_EQ(LearnerSettings("tom.KVR").Get("usingcard", ""), "no") << by_button;
    }
}
