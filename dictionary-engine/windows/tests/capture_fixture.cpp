// A program under the pointer for the capture tests: a line of text, a
// password field and an empty area. It prints the screen rectangles of the
// characters the tests point at, and every key and button press it receives;
// "select <text>" on its input makes it own the PRIMARY selection.
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <iostream>
#include <string>
#include <unistd.h>

namespace {

class Reporter : public QObject {
protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && object->isWidgetType()) {
            std::printf("key %d\n", static_cast<QKeyEvent*>(event)->key());
            std::fflush(stdout);
        }
        if (event->type() == QEvent::MouseButtonPress) {
            std::printf("button %d\n", static_cast<int>(static_cast<QMouseEvent*>(event)->button()));
            std::fflush(stdout);
        }
        return false;
    }
};

void print_char(const char* name, QLineEdit* edit, int offset) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    const QRect r = accessible && accessible->textInterface() ? accessible->textInterface()->characterRect(offset)
                                                               : QRect();
    const QRect field(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    std::printf("at %s %d %d %d %d %d %d\n", name, r.center().x(), r.center().y(), field.top(), field.bottom(),
                r.top(), r.bottom());
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("capture fixture");
    window.setGeometry(0, 0, 640, 240);
    QLineEdit text(QString::fromUtf8("hello wonderful world 中文词典"), &window);
    text.setReadOnly(true);
    text.setGeometry(20, 20, 560, 34);
    QFont font = text.font();
    font.setPixelSize(18);
    text.setFont(font);
    QLineEdit password(QString::fromUtf8("secret words"), &window);
    password.setEchoMode(QLineEdit::Password);
    password.setGeometry(20, 80, 300, 34);
    password.setFont(font);
    Reporter reporter;
    app.installEventFilter(&reporter);
    window.show();
    window.activateWindow();

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[256];
        const ssize_t n = read(STDIN_FILENO, line, sizeof line - 1);
        if (n <= 0) {
            app.quit();
            return;
        }
        line[n] = '\0';
        std::string command(line);
        while (!command.empty() && command.back() == '\n') command.pop_back();
        if (command.rfind("select ", 0) == 0) {
            QApplication::clipboard()->setText(QString::fromStdString(command.substr(7)), QClipboard::Selection);
            std::printf("selected\n");
            std::fflush(stdout);
        }
    });
    // Ready once the window has the keyboard focus (without a window manager
    // it takes it itself once it is mapped).
    QTimer ready;
    QObject::connect(&ready, &QTimer::timeout, [&] {
        if (QApplication::activeWindow() != &window) {
            window.activateWindow();
            return;
        }
        ready.stop();
        print_char("wonderful", &text, 9);
        print_char("chinese", &text, 23);
        print_char("password", &password, 3);
        std::printf("at empty 300 200 0 0 0 0\nready\n");
        std::fflush(stdout);
    });
    ready.start(50);
    return app.exec();
}
