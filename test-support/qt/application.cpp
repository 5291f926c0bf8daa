// The on-demand QApplication of a test program.
#include "test-support/qt/application.h"

namespace qt_test {

QApplication& Application() {
    static int argc = 1;
    static char name[] = "kalvo_qt_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

}  // namespace qt_test
