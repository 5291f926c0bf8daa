// The skinned confirmation box and the notice window, driven offscreen: which
// keys and buttons answer what, the OK-only layout, the caption and the drag
// zone; and the copy routine's notices.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QLabel>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "common/windows/window_drag.h"
#include "learning-data/caddock/load/small_exports.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/message_box_form.h"
#include "programs/common/notice_box.h"
#include "programs/common/simple_msg_form.h"
#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/picture_control.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"

namespace {

window_kit::PictureControl* button(QWidget* form, const char* tag) {
    // The buttons share the name "btFunction" and differ by tag. The cast gives null for a tagged
    // control of another class.
    for (QWidget* control : window_kit::controlsNamed(form, "btFunction"))
        if (window_kit::controlTag(control) == tag) return qobject_cast<window_kit::PictureControl*>(control);
    return nullptr;
}

QString label_text(QWidget* form, const char* name) {
    auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(form, name, 0));
    return label ? label->text() : QString("<none>");
}

// One way to answer the box: `act` sends the key or click, and `answer` is what the box must then
// report.
struct AnswerCase {
    const char* what;
    std::function<void(lgMsgBoxForm&)> act;
    bool answer;
};

TEST(MessageBox, EnterAndOkAnswerTrueCancelAnswersFalse) {
    const AnswerCase cases[] = {
        {"Enter", [](lgMsgBoxForm& box) { QTest::keyClick(&box, Qt::Key_Return); }, true},
        {"keypad Enter", [](lgMsgBoxForm& box) { QTest::keyClick(&box, Qt::Key_Enter); }, true},
        {"OK", [](lgMsgBoxForm& box) { QTest::mouseClick(button(&box, "btOk"), Qt::LeftButton); }, true},
        {"Cancel", [](lgMsgBoxForm& box) { QTest::mouseClick(button(&box, "btCancel"), Qt::LeftButton); }, false},
    };
    for (const AnswerCase& c : cases) {
        // A new box for each case, since an answer hides the box and leaves its result behind.
        lgMsgBoxForm box;
        box.Init("\xC8\xB7\xB6\xA8\xC2\xF0\xA3\xBF", 0);  // 确定吗？
        box.show();
        EXPECT_EQ(label_text(&box, "lbMsg"), QString::fromUtf8("确定吗？"));
        c.act(box);
        EXPECT_EQ(box.Answer(), c.answer) << c.what;
        // The same answer must also reach code that looks at the QDialog result instead of
        // Answer().
        EXPECT_EQ(box.result(), c.answer ? QDialog::Accepted : QDialog::Rejected) << c.what;
        EXPECT_FALSE(box.isVisible()) << c.what;
    }
}

// A plain QDialog would reject on Escape and accept a close request, so both are tried here. The
// Return at the end shows that the box still takes an answer after the ignored input.
TEST(MessageBox, EscapeOtherKeysAndCloseRequestsLeaveItOpen) {
    lgMsgBoxForm box;
    box.Init("x", 0);
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    QTest::keyClick(&box, Qt::Key_Space);
    QTest::keyClick(&box, Qt::Key_N);
    EXPECT_TRUE(box.isVisible());
    // close() returns false when the window refuses the close event.
    EXPECT_FALSE(box.close()) << "only OK and Cancel end the box";
    EXPECT_TRUE(box.isVisible());
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_FALSE(box.isVisible());
}

TEST(MessageBox, OkOnlyStandsWhereCancelStoodAndStaysThereAfterAPress) {
    lgMsgBoxForm two;
    two.Init("x", 0);
    // The two-button layout serves as the reference, so the test holds no fixed button
    // coordinates.
    const QPoint cancel_place = button(&two, "btCancel")->pos();
    const QPoint ok_place = button(&two, "btOk")->pos();
    EXPECT_GT(cancel_place.x(), ok_place.x()) << "Cancel right of OK";

    lgMsgBoxForm one;
    one.Init("x", lgMsgBoxForm::kOkOnly);
    one.show();
    window_kit::PictureControl* ok = button(&one, "btOk");
    EXPECT_FALSE(button(&one, "btCancel")->isVisible());
    // The place is mixed: Cancel's x with OK's own y, so OK moves sideways only.
    EXPECT_EQ(ok->pos(), QPoint(cancel_place.x(), ok_place.y()));
    // The empty skin has no pressed picture: a press moves the button, the release puts it back.
    one.Interface()->ButtonDown(ok);
    // The button must really have moved while held, or the check after the release would pass
    // without proving anything.
    EXPECT_NE(ok->pos(), QPoint(cancel_place.x(), ok_place.y()));
    one.Interface()->ButtonUp(ok);
    EXPECT_EQ(ok->pos(), QPoint(cancel_place.x(), ok_place.y()));
}

TEST(MessageBox, TheBoxIsASetUpDialogThatDragsByItsTopStrip) {
    // Declared outside the inner block because the mover writes to it by reference for as long as
    // it is installed.
    std::vector<QWidget*> moved;
    // Records the window instead of moving it. Returning true reports the move as done.
    brambix::WindowMover previous = brambix::set_window_mover([&moved](QWidget* w) {
        moved.push_back(w);
        return true;
    });
    {
        // The box ends with this block, before the previous mover is put back.
        lgMsgBoxForm box;
        box.show();
        EXPECT_EQ(box.windowTitle(), "Kalvo7.0-Dialog");
        EXPECT_EQ(box.size(), QSize(386, 305));
        // The x holds for a screen 800 wide: (800 - 386) / 2 = 207. A screen of another size would
        // need other numbers.
        EXPECT_EQ(box.pos(), QPoint(207, 248)) << "centred";
        EXPECT_EQ(label_text(&box, "lbTitle"), QString::fromUtf8("Tarvin英语"));
        EXPECT_EQ(label_text(&box, "Label1"), QString::fromUtf8("请注意"));
        // At y = 10 the press lies in the top strip, clear of the buttons.
        QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(250, 10));
        QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(250, 10));
        // Exactly one call, and for the box itself rather than a child control.
        EXPECT_EQ(moved, std::vector<QWidget*>{&box});
    }
    brambix::set_window_mover(std::move(previous));
}

TEST(MessageBox, ShowMessageBoxRunsTheBoxModally) {
    // Queued before the call below, which blocks until the box is answered.
    qt_test::WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
    EXPECT_TRUE(comInterface::ShowMessageBox("ok?", 0));
    // The answer can still be read after the box is gone.
    EXPECT_TRUE(lgMsgbox::LastAnswer());

    qt_test::WhenModal([](QWidget* modal) {
        // If Escape ended the box, the click after it would come too late.
        QTest::keyClick(modal, Qt::Key_Escape);  // ignored
        QTest::mouseClick(button(modal, "btCancel"), Qt::LeftButton);
    });
    EXPECT_FALSE(lgMsgbox::ShowMessageBox("ok?", 0));
    EXPECT_FALSE(lgMsgbox::LastAnswer());
}

TEST(MessageBox, AProgramWithItsOwnSetUpHasTheBoxUseIt) {
    std::vector<std::string> calls;
    // The first function runs while the box is built, told that it is a dialog; the second runs
    // when the box is destroyed.
    lgMsgbox::SetFormSetup(
        [&calls](QWidget* w, bool dialog) {
            w->setWindowTitle("KalvoFerranquist");
            calls.push_back(dialog ? "setup dialog" : "setup");
        },
        [&calls](QWidget*) { calls.push_back("release"); });
    {
        lgMsgBoxForm box;
        // The title given by the program's own set-up must survive the rest of the constructor.
        EXPECT_EQ(box.windowTitle(), "KalvoFerranquist");
    }
    // Compared after the block because "release" is added by the destructor.
    EXPECT_EQ(calls, (std::vector<std::string>{"setup dialog", "release"}));
    // Empty functions bring back the built-in set-up, which the next box shows by its usual title.
    lgMsgbox::SetFormSetup({}, {});
    lgMsgBoxForm box;
    EXPECT_EQ(box.windowTitle(), "Kalvo7.0-Dialog");
}

TEST(SimpleMsg, TheNoticeShowsItsTitleAndTextUntilOk) {
    // The expectations inside the callback count only if it ran, and this flag proves that it did.
    bool seen = false;
    qt_test::WhenModal([&seen](QWidget* modal) {
        EXPECT_EQ(modal->windowTitle(), QString::fromUtf8("请注意"));
        EXPECT_EQ(label_text(modal, "lbTitle"), QString()) << "an empty title, not the design text";
        EXPECT_EQ(label_text(modal, "lbMsg"), QString::fromUtf8("你好"));
        seen = true;
        QTest::mouseClick(button(modal, "btOk"), Qt::LeftButton);
    });
    ShowSimpleMsg("", "\xC4\xE3\xBA\xC3");  // 你好
    EXPECT_TRUE(seen);

    MySimpleMsgForm notice;
    EXPECT_EQ(label_text(&notice, "lbTitle"), QString::fromUtf8("重要提示")) << "the design default before SetTexts";
    notice.SetTexts("\xD6\xD8\xD2\xAA", "x");  // 重要
    EXPECT_EQ(label_text(&notice, "lbTitle"), QString::fromUtf8("重要"));
}

// A title longer than the box was drawn for reads whole: the box grows with it.
TEST(SimpleMsg, ALongTitleWidensTheBox) {
    MySimpleMsgForm notice;
    // Taken before SetTexts, which resizes the box.
    const int drawn_width = notice.width();
    const QString title = QString::fromUtf8("重要提示：您的词库文件已经损坏，请重新安装词库，或从备份中恢复");
    // SetTexts takes GBK, while the title is kept as a QString so that its width can be measured
    // below.
    notice.SetTexts(platform::utf8_to_gbk(title.toStdString()), "x");
    auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(&notice, "lbTitle", 0));
    ASSERT_NE(label, nullptr);
    // Measured with the label's own font, so the check holds whichever font is in use.
    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(title));
    EXPECT_GT(notice.width(), drawn_width);
    // A label wider than the box would be cut at the edge, so widening the label alone is not
    // enough.
    EXPECT_LE(label->geometry().right(), notice.width());
    notice.show();
    // Leaves a picture of the widened box in the home folder; no expectation rests on it.
    notice.grab().save(QString::fromLocal8Bit(std::getenv("HOME")) + "/MySimpleMsgForm-long-title.png");

    MySimpleMsgForm short_one;
    short_one.SetTexts("\xD6\xD8\xD2\xAA", "x");  // 重要
    EXPECT_EQ(short_one.width(), drawn_width) << "a short title keeps the box as drawn";
}

// A notice longer than the design's text area: the window grows until the
// whole text shows, OK below it; Return and Escape close it as OK does.
TEST(SimpleMsg, ALongNoticeShowsWholeAndReturnClosesIt) {
    std::string text;
    // Each sentence has 22 characters, so the text comes to 528 characters, or 1056 bytes in GBK.
    for (int i = 0; i < 24; ++i) text += platform::utf8_to_gbk("录音文件制作完毕，请先确认录音文件能够播放。");
    MySimpleMsgForm notice;
    const QSize designed = notice.size();
    notice.SetTexts("", text);
    auto* message = qobject_cast<QLabel*>(window_kit::controlByIndex(&notice, "lbMsg", 0));
    ASSERT_NE(message, nullptr);
    // heightForWidth gives the height the wrapped text needs at the label's present width.
    EXPECT_GE(message->height(), message->heightForWidth(message->width())) << "the text is cut";
    EXPECT_GT(notice.height(), designed.height());
    // A long text adds height only; width is what a long title adds.
    EXPECT_EQ(notice.width(), designed.width());
    window_kit::PictureControl* ok = button(&notice, "btOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_GE(ok->y(), message->geometry().bottom()) << "OK lies over the text";
    // The window must grow past the button too, not just past the text.
    EXPECT_LE(ok->geometry().bottom(), notice.height());
    // A short text keeps the design's size.
    MySimpleMsgForm short_notice;
    short_notice.SetTexts("", "x");
    EXPECT_EQ(short_notice.size(), designed);

    // A new notice for each key, since the key closes it. Escape must give Accepted as well, where
    // a plain QDialog would give Rejected.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        MySimpleMsgForm shown;
        shown.SetTexts("", text);
        // The timer fires once exec() below runs its event loop. `shown` outlives the callback
        // because exec() returns only after the key has closed it.
        QTimer::singleShot(0, [&shown, key] { QTest::keyClick(&shown, key); });
        EXPECT_EQ(shown.exec(), QDialog::Accepted) << key;
    }
}

TEST(ShellCopy, TheNoticeSaysTheCopyFailed) {
    std::vector<platform::Notice> notices;
    // Collects the notices and answers OK, so no box waits for a user.
    platform::Notifier previous = platform::set_notifier([&notices](const platform::Notice& n) {
        notices.push_back(n);
        return platform::kAnswerOk;
    });
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("kalvo_shell_copy_" + std::to_string(::getpid()));
    fs::create_directories(root / "src");
    std::ofstream(root / "src" / "a.txt") << "a";
    // A plain file, used below where a folder would be needed.
    std::ofstream(root / "file") << "f";

    // A copy that succeeds gives 1 and no notice. The source ends in a backslash pattern, even
    // after a path with forward slashes.
    EXPECT_EQ(comFunctions::ShellCopyFiles(nullptr, (root / "src").string() + "\\*.*", (root / "dst").string()), 1);
    EXPECT_TRUE(notices.empty());
    // "file" is not a folder, so "file/x" cannot be created below it and the copy gives -1.
    EXPECT_EQ(comFunctions::ShellCopyFiles(nullptr, (root / "src").string() + "\\*.*", (root / "file" / "x").string()),
              -1);
    // Stops the test here if there is no notice, since the next lines index the first one.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "\xBF\xBD\xB1\xB4\xCA\xA7\xB0\xDC");  // 拷贝失败
    EXPECT_EQ(notices[0].caption, "Kalvo7.0");
    platform::set_notifier(std::move(previous));
    fs::remove_all(root);
}

}  // namespace

// The libraries' notices get a plain box whose answer is the button pressed.
TEST(NoticeBox, AnswersWithTheButtonPressed) {
    // The buttons a library asks for, the one the user presses, and the code notify() must return
    // for it.
    struct Case {
        platform::NoticeButtons buttons;
        QMessageBox::StandardButton pressed;
        int answer;
    } cases[] = {
        {platform::NoticeButtons::Ok, QMessageBox::Ok, platform::kAnswerOk},
        {platform::NoticeButtons::YesNo, QMessageBox::Yes, platform::kAnswerYes},
        {platform::NoticeButtons::YesNo, QMessageBox::No, platform::kAnswerNo},
        {platform::NoticeButtons::OkCancel, QMessageBox::Cancel, platform::kAnswerCancel},
        {platform::NoticeButtons::RetryCancel, QMessageBox::Retry, platform::kAnswerRetry},
        {platform::NoticeButtons::YesNoCancel, QMessageBox::Cancel, platform::kAnswerCancel},
    };
    // Makes the box the process's notifier, so the notify() calls below show a real QMessageBox.
    NoticeBox::Install();
    for (const Case& c : cases) {
        QString caption;
        qt_test::WhenModal<QMessageBox>([&](QMessageBox* box) {
            // Read while the box is up, because it is gone once notify() returns.
            caption = box->windowTitle();
            box->button(c.pressed)->click();
        });
        // Blocks until the queued callback has clicked, so its references to `c` and `caption`
        // stay valid.
        const int answer = platform::notify({"\xCC\xE1\xCA\xBE", "text", platform::NoticeIcon::Question, c.buttons});
        EXPECT_EQ(answer, c.answer) << static_cast<int>(c.buttons);
        EXPECT_EQ(caption, QString::fromUtf8("提示"));
    }
    platform::set_notifier({});
}

namespace {

// Qt's standard buttons speak Chinese in every program, without a call of its own.
TEST(QtTexts, StandardButtonsOfAPlainMessageBoxAreChinese) {
    // Without Qt's own Chinese file the button texts could not be Chinese, so the test is skipped
    // rather than failed.
    if (!QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm"))
        GTEST_SKIP() << "Qt's Chinese translations (qt6-translations-l10n) are not installed";
    QMessageBox box(QMessageBox::Information, "t", "x", QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QString::fromUtf8("\xE7\xA1\xAE\xE5\xAE\x9A"));      // 确定
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QString::fromUtf8("\xE5\x8F\x96\xE6\xB6\x88"));  // 取消
}

}  // namespace

namespace {

// The learning-data library learns the screen's size from the running program.
TEST(ApplicationStart, TheLibrariesKnowTheScreensSize) {
    // Starting at -1 makes a call that fills in nothing fail the comparisons.
    std::int32_t width = -1, height = -1;
    caddock::vcGetScreenExtent(width, height);
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(width, QGuiApplication::primaryScreen()->size().width());
    EXPECT_EQ(height, QGuiApplication::primaryScreen()->size().height());
    // Two zeros would agree with each other, so the width must also be a real one.
    EXPECT_GT(width, 0);
}

}  // namespace
