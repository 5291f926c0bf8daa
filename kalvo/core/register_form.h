// RegisterForm: the login window. Lists the learners of the installation folder
// in an editable name list, logs a listed or typed learner in (a new learner's
// record folder with twenty empty notebooks is made by LearnerLogin), and at
// start opens the main window; cancel at start closes the dictionaries and ends.
#pragma once

#include <QWidget>

class QComboBox;
class QPushButton;

class RegisterForm : public QWidget {
    Q_OBJECT
public:
    explicit RegisterForm(QWidget* parent = nullptr);
    ~RegisterForm() override;
    QComboBox* NameList() const { return name_list_; }

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click() { btCancel_click(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    QPushButton* AddButton(const char* tag, const QString& text);

    QComboBox* name_list_ = nullptr;
};
