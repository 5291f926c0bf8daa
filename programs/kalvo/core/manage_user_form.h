// ManageUserForm: the chooser of the main window's user management. Four
// options (change the learner, back up, restore, upgrade older records), the
// first selected at first; a press on an option or on its label selects it. OK
// hands the selected option's Tag to the caller and closes; Cancel and the
// close button close without a choice.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QDialog>

namespace window_kit {
class CInterface;
class CRadioGroup;
}  // namespace window_kit

// The looks the learner-management windows share: the title band's label in
// the band's colour, the heading below it in bold.
void StyleLearnerFormLabels(QWidget* form);

class ManageUserForm : public QDialog {
    Q_OBJECT
public:
    using ModeSink = std::function<void(const std::string&)>;
    ManageUserForm(QWidget* parent, ModeSink set_mode);  // Form_Load
    ~ManageUserForm() override;                         // Form_Unload

    window_kit::CRadioGroup& Options() { return *options_; }

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ModeSink set_mode_;
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CRadioGroup> options_;
};
