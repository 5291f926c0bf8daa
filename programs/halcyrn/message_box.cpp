/*
 * Shows the platform's notices as modal Qt message boxes and turns the button pressed back into
 * the platform's answer code. Once Install has run, a notice passes through MessageBoxFor, which
 * converts its GBK texts and picks the buttons and icon; exec then waits for the user and AnswerOf
 * translates the result. Install needs a constructed QApplication, which also owns the translator.
 */
#include "programs/halcyrn/message_box.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include "platform/text/gbk.h"

namespace HalcyrnMessages {
namespace {

QString FromGbk(const std::string& text) { return QString::fromStdString(platform::gbk_to_utf8(text)); }

QMessageBox::StandardButtons ButtonsFor(platform::NoticeButtons buttons) {
    switch (buttons) {
        // Falls through to the return after the switch, so a value outside the enumeration still
        // gets a button to close the box with.
        case platform::NoticeButtons::Ok: break;
        case platform::NoticeButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
        case platform::NoticeButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
        case platform::NoticeButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case platform::NoticeButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

int AnswerOf(int button) {
    switch (button) {
        case QMessageBox::Yes: return platform::kAnswerYes;
        case QMessageBox::No: return platform::kAnswerNo;
        case QMessageBox::Cancel: return platform::kAnswerCancel;
        case QMessageBox::Retry: return platform::kAnswerRetry;
        default: return platform::kAnswerOk;
    }
}

}  // namespace

std::unique_ptr<QMessageBox> MessageBoxFor(const platform::Notice& notice) {
    // Lines end in CR LF in the texts; the box breaks at LF alone.
    QString text = FromGbk(notice.text);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QMessageBox::Icon icon = notice.icon == platform::NoticeIcon::Question ? QMessageBox::Question
                                                                                 : QMessageBox::NoIcon;
    return std::make_unique<QMessageBox>(icon, FromGbk(notice.caption), text, ButtonsFor(notice.buttons));
}

void Install(QApplication& application) {
    auto* translator = new QTranslator(&application);
    // If the load fails the translator is not installed: the boxes still work, with Qt's built-in
    // English button texts.
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    platform::set_notifier([](const platform::Notice& notice) {
        return AnswerOf(MessageBoxFor(notice)->exec());
    });
}

}  // namespace HalcyrnMessages
