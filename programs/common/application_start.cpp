// What every program that links these modules gets as soon as it makes its
// application object: Qt's own texts (the standard buttons of message boxes and
// dialogs, the menus of text fields) in Chinese like the suite's own, and the
// screen's size for the learning-data library, which has no windows of its own.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTranslator>

#include "learning-data/caddock/load/small_exports.h"
#include "programs/common/functions.h"

namespace comFunctions {

bool LoadQtChineseTexts() {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return false;
    static QTranslator* installed = nullptr;
    if (installed) return true;
    auto* translator = new QTranslator(application);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    // Gone with the application; a later application loads them again.
    installed = translator;
    QObject::connect(translator, &QObject::destroyed, [] { installed = nullptr; });
    return true;
}

}  // namespace comFunctions

namespace {

void TellScreenExtent(std::int32_t& width, std::int32_t& height) {
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (!screen) return;
    width = screen->size().width();
    height = screen->size().height();
}

void AtApplicationStart() {
    comFunctions::LoadQtChineseTexts();
    caddock::SetScreenExtentSource(TellScreenExtent);
}

}  // namespace
Q_COREAPP_STARTUP_FUNCTION(AtApplicationStart)
