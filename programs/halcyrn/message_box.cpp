#include "programs/halcyrn/message_box.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QTranslator>

#include "platform/text/gbk.h"

namespace HalcyrnMessages {
namespace {

QString FromGbk(const std::string& text) { return QString::fromStdString(platform::gbk_to_utf8(text)); }

}  // namespace

std::unique_ptr<QMessageBox> MessageBoxFor(const platform::Notice& notice) {
    return std::make_unique<QMessageBox>(QMessageBox::NoIcon, FromGbk(notice.caption), FromGbk(notice.text),
                                         QMessageBox::Ok);
}

void Install(QApplication& application) {
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    platform::set_notifier([](const platform::Notice& notice) {
        MessageBoxFor(notice)->exec();
        return static_cast<int>(platform::kAnswerOk);
    });
}

}  // namespace HalcyrnMessages
