/*
 * Turns a platform notice into a modal QMessageBox and the pressed button back into a platform
 * answer code. Install registers Show as the notifier; Show converts the GBK texts, maps icon and
 * buttons, widens the box for its title, runs it and translates the result. No state is kept here
 * between notices.
 */
#include "programs/common/notice_box.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QString>

#include "platform/text/gbk.h"

namespace NoticeBox {
namespace {

QString FromGbk(const std::string& text) { return QString::fromStdString(platform::gbk_to_utf8(text)); }

// The Ok case leaves the switch and shares the final return with values outside the enum, so the
// box has at least an OK button.
QMessageBox::StandardButtons ButtonsOf(platform::NoticeButtons buttons) {
    switch (buttons) {
        case platform::NoticeButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case platform::NoticeButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case platform::NoticeButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case platform::NoticeButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
        case platform::NoticeButtons::Ok: break;
    }
    return QMessageBox::Ok;
}

int AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Cancel: return platform::kAnswerCancel;
        case QMessageBox::Retry: return platform::kAnswerRetry;
        case QMessageBox::Yes: return platform::kAnswerYes;
        case QMessageBox::No: return platform::kAnswerNo;
        default: return platform::kAnswerOk;
    }
}

}  // namespace

int TitleWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);  // window managers draw titles bold, and never smaller
    font.setPointSizeF(font.pointSizeF() * 1.2);
    // A title measuring 200 pixels in the enlarged bold font asks for 200 + 150 = 350.
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarReserve;
}

void FitTitle(QMessageBox& box) {
    // A box of a short message is narrower than its title bar needs: the window
    // manager would cut the caption. A spacer across the grid keeps it wide.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    // The grid is QMessageBox's own layout. If it is of another kind, the box keeps its natural
    // width.
    if (!grid) return;
    // Rows count from 0, so rowCount() names a new row below the last. The spacer spans all
    // columns, has no height, and belongs to the grid, which deletes it.
    grid->addItem(new QSpacerItem(TitleWidth(box.windowTitle()), 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

int Show(const platform::Notice& notice) {
    const QMessageBox::Icon icon = notice.icon == platform::NoticeIcon::Warning ? QMessageBox::Warning
                                   : notice.icon == platform::NoticeIcon::Error ? QMessageBox::Critical
                                   : notice.icon == platform::NoticeIcon::Question ? QMessageBox::Question
                                   : notice.icon == platform::NoticeIcon::Information ? QMessageBox::Information
                                                                                       : QMessageBox::NoIcon;
    QMessageBox box(icon, FromGbk(notice.caption), FromGbk(notice.text), ButtonsOf(notice.buttons));
    // Must come after the constructor has set the title, which is measured here, and before exec
    // shows the box.
    FitTitle(box);
    return AnswerOf(box.exec());
}

void Install() { platform::set_notifier(Show); }

}  // namespace NoticeBox
