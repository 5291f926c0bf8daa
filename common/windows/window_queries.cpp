// Keyboard, mouse and window queries.
#include "common/windows/window_queries.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

#include "common/system/suite_programs.h"
#include "common/windows/qt_text.h"

namespace brambix {

int vcIfCtrlPressed() {
    // Asks for the state of the keyboard at this moment, not the state recorded with the last
    // event handled.
    return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) ? 1 : 0;
}

void vcGetMousePosition(int& x, int& y) {
    QPoint position = QCursor::pos();
    x = position.x();
    y = position.y();
}

std::intptr_t vcFindWindow(std::string_view title) {
    // Widgets exist only under a QApplication. With another kind of application object, or none,
    // the search goes straight to the suite's registered titles.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (windows_detail::to_gbk(widget->windowTitle()) == title)
                return reinterpret_cast<std::intptr_t>(widget);
    }
    return suite_window_handle(title);
}

}  // namespace brambix
