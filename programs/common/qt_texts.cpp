// Qt's own texts (the standard buttons of message boxes and dialogs, the menus
// of text fields) in Chinese like the suite's own: Qt's translations are loaded
// as soon as a program that links these modules makes its application object.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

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
void LoadQtChineseTextsAtStart() { comFunctions::LoadQtChineseTexts(); }
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(LoadQtChineseTextsAtStart)
