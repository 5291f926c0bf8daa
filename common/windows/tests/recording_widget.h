// A widget that records the input events that reach its own handlers.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <string>
#include <vector>

// Each handler appends one line to a public log, so a test can compare the exact events and their
// order. The handlers do not call the base class, so QWidget's default treatment, such as leaving
// a mouse press to the parent, does not follow.
class RecordingWidget : public QWidget {
public:
    explicit RecordingWidget(const QString& title = {}, QSize size = {400, 300}) {
        // Without a frame the window's outer geometry equals its client area, which keeps
        // positions and sizes in tests exact.
        setWindowFlag(Qt::FramelessWindowHint);
        setWindowTitle(title);
        resize(size);
    }
    std::vector<std::string> log;

protected:
    void mousePressEvent(QMouseEvent* e) override { log.push_back("press " + button(e->button())); }
    void mouseReleaseEvent(QMouseEvent* e) override { log.push_back("release " + button(e->button())); }
    void wheelEvent(QWheelEvent*) override { log.push_back("wheel"); }
    void keyPressEvent(QKeyEvent* e) override { log.push_back("key " + key(e)); }
    void keyReleaseEvent(QKeyEvent* e) override { log.push_back("key-up " + key(e)); }
    void contextMenuEvent(QContextMenuEvent*) override { log.push_back("context menu"); }

private:
    static std::string button(Qt::MouseButton b) {
        return b == Qt::LeftButton ? "left" : b == Qt::RightButton ? "right" : "other";
    }
    static std::string key(QKeyEvent* e) {
        // Qt's portable key names make the log readable: F12 is logged as "key F12", and C with
        // Control held as "key Ctrl+C".
        std::string name = QKeySequence(e->key()).toString().toStdString();
        if (e->modifiers() & Qt::ControlModifier) name = "Ctrl+" + name;
        return name;
    }
};

// Sends a mouse event at a client point, the given button changing.
inline void send_mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                       Qt::MouseButtons held) {
    // The event carries both local and global positions, so the global one is derived from the
    // widget's place and the two agree.
    QPointF global = widget->mapToGlobal(QPointF(at));
    QMouseEvent event(type, QPointF(at), global, button, held, Qt::NoModifier);
    // Delivery is immediate and the sender keeps ownership, so a local event is enough and the log
    // is filled on return.
    QCoreApplication::sendEvent(widget, &event);
}
inline void press(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    // On a press the changing button also counts as held, so it is passed for both.
    send_mouse(widget, QEvent::MouseButtonPress, at, button, button);
}
