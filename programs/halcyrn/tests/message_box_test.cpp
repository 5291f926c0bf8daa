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
#include "programs/halcyrn/reminders.h"

namespace fs = std::filesystem;

namespace {

TEST(ReviewMessageBox, ShowsTheMessageWithAChineseButton) {
    auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_TRUE(application);
    HalcyrnMessages::Install(*application);
    platform::set_notifier({});  // no box pops up in the other tests

    const std::string title = "\xCB\xC4\xBC\xB6\xB4\xCA\xBB\xE3";  // 四级词汇
    const std::string text = Oldfunctions::ReviewMessage(title, 3);
    auto box = HalcyrnMessages::MessageBoxFor({"TarvinHalcyrn", text});
    box->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(box->windowTitle(), QStringLiteral("TarvinHalcyrn"));
    EXPECT_EQ(box->text().toStdString(), platform::gbk_to_utf8(text));
    ASSERT_EQ(box->buttons().size(), 1);
    if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm")) {
        EXPECT_EQ(box->buttons().front()->text().remove('&'), QString::fromUtf8("确定"));
    }
    const fs::path shots = fs::path(std::getenv("HOME")) / "screenshots";
    fs::create_directories(shots);
    EXPECT_TRUE(box->grab().save(QString::fromStdString((shots / "review_message.png").string())));
}

}  // namespace
