// The answers to modal windows that are not templates.
#include "test-support/qt/modal_answers.h"

#include <QLabel>
#include <QtTest/QTest>

namespace qt_test {

QString LabelTexts(const QWidget* window) {
    QString text;
    for (const QLabel* label : window->findChildren<QLabel*>()) text += label->text();
    return text;
}

std::vector<std::string> ModalTexts(const std::function<void()>& action,
                                    const std::function<void(QWidget*)>& dismiss) {
    std::vector<std::string> texts;
    // The watch's timer also fires in the modal window's own loop, so this runs while action() is
    // still blocked. A window that dismiss leaves up is read again at the next tick.
    ModalWatch<> closer([&texts, &dismiss](QWidget* modal) {
        texts.push_back(LabelTexts(modal).toStdString());
        dismiss(modal);
    });
    action();
    return texts;
}

void PressEnterOrClose(QWidget* modal) {
    QTest::keyClick(modal, Qt::Key_Return);
    // A box that Enter has closed is hidden by now.
    if (modal->isVisible()) modal->close();
}

}  // namespace qt_test
