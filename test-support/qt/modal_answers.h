// Answering the modal windows a test opens. A modal window runs its own event
// loop, so a test arms an answer before the call that opens the window: once
// (WhenModal, IfModal, WhenShown) or on a timer for as long as a call runs
// (ModalWatch, ModalTexts).
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace qt_test {

// Runs `action` on the active modal window, of kind Window, once the event loop
// next runs (after `delay_ms`); the test fails when no such window is up then.
template <typename Window = QWidget, typename Action>
void WhenModal(Action action, int delay_ms = 0) {
    QTimer::singleShot(delay_ms, [action]() mutable {
        auto* modal = qobject_cast<Window*>(QApplication::activeModalWidget());
        ASSERT_NE(modal, nullptr) << "no modal " << Window::staticMetaObject.className() << " is up";
        action(modal);
    });
}

// Runs `action` on the active modal window, of kind Window, if one is up once the
// event loop next runs; nothing happens otherwise.
template <typename Window = QWidget, typename Action>
void IfModal(Action action) {
    QTimer::singleShot(0, [action]() mutable {
        if (auto* modal = qobject_cast<Window*>(QApplication::activeModalWidget())) action(modal);
    });
}

// While it lives (or until Stop), hands the active modal window to `answer`
// every `interval`, when one of kind Window is up.
template <typename Window = QWidget>
class ModalWatch {
public:
    template <typename Answer>
    explicit ModalWatch(Answer answer, std::chrono::milliseconds interval = std::chrono::milliseconds(10)) {
        QObject::connect(&timer_, &QTimer::timeout, [answer]() mutable {
            if (auto* modal = qobject_cast<Window*>(QApplication::activeModalWidget())) answer(modal);
        });
        timer_.start(interval);
    }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;

    void Stop() { timer_.stop(); }

private:
    QTimer timer_;
};

// Acts once on the first visible top-level window of kind Window, as soon as one
// shows: the timer looks every `interval` (in a modal window's own loop too).
template <typename Window, typename Action>
void WhenShown(Action action, std::chrono::milliseconds interval) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, action]() mutable {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<Window*>(top);
            if (!window || !window->isVisible()) continue;
            poll->stop();
            poll->deleteLater();
            action(*window);
            return;
        }
    });
    poll->start(interval);
}

// The texts of a window's labels, one after another.
QString LabelTexts(const QWidget* window);

// The label texts (UTF-8) of the modal windows that come up while `action` runs,
// each window handed to `dismiss` once read.
std::vector<std::string> ModalTexts(const std::function<void()>& action,
                                    const std::function<void(QWidget*)>& dismiss);

// Enter answers a skinned box (which refuses a plain close); any other window closes.
void PressEnterOrClose(QWidget* modal);

}  // namespace qt_test
