// RegisterForm: the login window. Lists the learners of the installation folder
// in an editable name list and logs a listed or typed learner in (a new
// learner's record folder with twenty empty notebooks is made by LearnerLogin).
// At start (KalvoGlobals::LoginAtStart) it is shown without waiting: a login
// opens the main window, cancel closes the dictionaries and so ends the
// program. For a change of learner the main window calls ChangeLearner.
#pragma once

#include <memory>

#include <QDialog>

class QComboBox;
class QLabel;

namespace window_kit {
class CInterface;
}

class RegisterForm : public QDialog {
    Q_OBJECT
public:
    explicit RegisterForm(QWidget* parent = nullptr);  // Form_Load
    ~RegisterForm() override;                           // Form_Unload
    QComboBox* NameList() const { return name_list_; }

    // The change of learner: the main window has made the installation folder
    // current and set PrevUserFolder; this shows the login window modally.
    // True after a login: the new learner is current (folder, settings, the
    // notebook-in-use flags) and `user_label`, when given, reads "用户：" and
    // the name. False after cancel: the previous learner is current again.
    static bool ChangeLearner(QWidget* opener, QLabel* user_label);

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click() { btCancel_click(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Load();
    void Form_Unload();

    std::unique_ptr<window_kit::CInterface> interface_;
    QComboBox* name_list_ = nullptr;
    QLabel* user_label_ = nullptr;  // the main window's, during a change of learner
    bool answered_ = false;         // OK or cancel has run
};
