// The one QApplication of a test program that makes it on demand: made at the
// first call (after the test has set its environment) and never destroyed, as
// Qt's own thread storage is gone by the time static objects end. A program
// linked with test_support_qt_main has its application already.
#pragma once

#include <QApplication>

namespace qt_test {

QApplication& Application();

}  // namespace qt_test
