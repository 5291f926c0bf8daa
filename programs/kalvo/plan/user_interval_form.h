// UserIntervalForm: the built-in forgetting-critical days or six days of the
// learner's own. The six boxes "teInterval" hold days counted from the
// learning day as day 1 (the built-in ones 2, 5, 10, 30, 60, 100); "Default"
// shows those, disabled, "Custom" the learner's own, editable (a switch drops
// what was typed). OK with "Default" stores "DefaultInterval" "1" and keeps the
// own days; OK with "Custom" checks the six days (the first faulty box keeps
// the window open with its message) and stores each day less one as
// "UserInterval1".."UserInterval6" and "DefaultInterval" "0". Cancel and the
// close button change nothing. Works on the main program's interval tables.
#pragma once

#include <array>
#include <memory>

#include <QDialog>

class QLineEdit;

namespace window_kit {
class CInterface;
class CRadioGroup;
}  // namespace window_kit

class UserIntervalForm : public QDialog {
    Q_OBJECT
public:
    explicit UserIntervalForm(QWidget* parent = nullptr);  // Form_Load
    ~UserIntervalForm() override;                         // Form_Unload

    window_kit::CRadioGroup& Options() { return *options_; }
    QLineEdit* Box(int i) const { return boxes_[static_cast<std::size_t>(i)]; }

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowMode(const QString& tag);

    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CRadioGroup> options_;
    std::array<QLineEdit*, 6> boxes_{};
};
