// The box the review message is shown in, drawn offscreen: its caption, its
// Chinese text and Qt's own button in Chinese. The picture is saved under the
// test's home for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QLibraryInfo>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/halcyrn/message_box.h"
#include "programs/halcyrn/messages.h"
#include "programs/halcyrn/reminders.h"

namespace fs = std::filesystem;

namespace {

TEST(ReviewMessageBox, ShowsTheMessageWithAChineseButton) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    // Message boxes are widgets and need a QApplication. The cast gives null when the test program
    // has created none or only a QCoreApplication.
    ASSERT_TRUE(application);
    HalcyrnMessages::Install(*application);
    // Cleared after Install, so that whatever notifier is set by then does not outlive this line.
    platform::set_notifier({});  // no box pops up in the other tests

    // GBK takes two bytes for each of these characters, so the eight bytes are the four characters
    // of the title.
    const std::string title = "\xCB\xC4\xBC\xB6\xB4\xCA\xBB\xE3";  // 四级词汇
    const std::string text = Oldfunctions::ReviewMessage(title, 3);
    auto box = HalcyrnMessages::MessageBoxFor({"TarvinHalcyrn", text});
    box->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("TarvinHalcyrn"));
    // The message stays in GBK up to the box, and the box holds Unicode, so the expected text has
    // to be converted before the two are compared.
    EXPECT_EQ(box->text().toStdString(), platform::gbk_to_utf8(text));
    ASSERT_EQ(box->buttons().size(), 1);
    // The Chinese button text comes from Qt's own translation file. Where that file is not
    // installed the wording goes unchecked and the rest of the test still counts. The "&" removed
    // below only marks the keyboard shortcut.
    if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm")) {
        EXPECT_EQ(box->buttons().front()->text().remove('&'), QString::fromUtf8("确定"));
    }
    const fs::path shots = fs::path(std::getenv("HOME")) / "screenshots";
    fs::create_directories(shots);
    EXPECT_TRUE(box->grab().save(QString::fromStdString((shots / "review_message.png").string())));
}

TEST(LauncherMessageBoxes, TheQuestionHasYesAndNoAndTheRefusalTwoLines) {
    // Same condition as in the test above: without Qt's Chinese file only the buttons' presence is
    // checked, not their wording.
    const bool chinese = QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm");
    const fs::path shots = fs::path(std::getenv("HOME")) / "screenshots";
    fs::create_directories(shots);

    // Icon and buttons are named here because the question needs an answer. The refusal further
    // down leaves both out and takes the defaults.
    auto question = HalcyrnMessages::MessageBoxFor({std::string(HalcyrnTexts::kMakerCaption),
                                                    std::string(HalcyrnTexts::kAutoStartOffQuestion),
                                                    platform::NoticeIcon::Question, platform::NoticeButtons::YesNo});
    question->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(question->windowTitle(), QStringLiteral("TarvinArvenny"));
    ASSERT_EQ(question->buttons().size(), 2);
    ASSERT_TRUE(question->button(QMessageBox::Yes));
    // button() returns null for a button the box does not have, so both are asserted before the
    // text of No is read.
    ASSERT_TRUE(question->button(QMessageBox::No));
    // Only the beginning is compared, since a translated button may carry a shortcut after the
    // word, such as "(&N)".
    if (chinese) EXPECT_TRUE(question->button(QMessageBox::No)->text().startsWith(QString::fromUtf8("否")));
    EXPECT_TRUE(question->grab().save(QString::fromStdString((shots / "auto_start_question.png").string())));

    // The lines are joined with CR LF on the way in, but the box must hold a bare LF between them.
    // A CR left in the text would fail the comparison below.
    const std::string two_lines =
        std::string(HalcyrnTexts::kExitRefusedFirst) + "\r\n" + std::string(HalcyrnTexts::kExitRefusedSecond);
    auto refusal = HalcyrnMessages::MessageBoxFor({std::string(HalcyrnTexts::kApplicationTitle), two_lines});
    refusal->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(refusal->text().toStdString(), platform::gbk_to_utf8(std::string(HalcyrnTexts::kExitRefusedFirst)) + "\n" +
                                                 platform::gbk_to_utf8(std::string(HalcyrnTexts::kExitRefusedSecond)));
    EXPECT_TRUE(refusal->grab().save(QString::fromStdString((shots / "exit_refused.png").string())));
}

}  // namespace
