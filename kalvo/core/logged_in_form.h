// The road from a login into the main window: the sound-folder check, the grey
// cover while the main window loads, the user label "用户：" + name. Until the
// main window exists, LoggedInForm stands in for it and says who is logged in;
// closing it ends the program's windows.
#pragma once

#include <QWidget>

class QLabel;

class LoggedInForm : public QWidget {
    Q_OBJECT
public:
    explicit LoggedInForm(QWidget* parent = nullptr);
    QLabel* UserLabel() const { return user_label_; }

private:
    QLabel* user_label_ = nullptr;
};

// Opens the main window for KalvoGlobals::LearnerName, whose folder is current.
void OpenMainWindow();
