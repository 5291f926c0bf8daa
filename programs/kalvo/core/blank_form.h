// BlankForm: the grey full-screen cover shown while the main window loads.
#pragma once

#include <QWidget>

class BlankForm : public QWidget {
    Q_OBJECT
public:
    explicit BlankForm(QWidget* parent = nullptr)
        : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool) {
        setAutoFillBackground(true);
        QPalette grey = palette();
        grey.setColor(QPalette::Window, Qt::gray);
        setPalette(grey);
    }
};
