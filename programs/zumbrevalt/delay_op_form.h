// DelayOpForm: what to do with the re-test records still listed when an
// AutoTest run ends: delete them all, leave them (the launcher offers them
// again at its next check), or postpone them by 1 to 24 hours. It acts on
// every listed record, checked or not; OK and the close button both apply the
// selected option.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QDialog>

class QComboBox;

namespace window_kit {
class CInterface;
class CRadioGroup;
}  // namespace window_kit

class DelayOpForm : public QDialog {
    Q_OBJECT
public:
    // `entries`: the set-up window's list, "%05d+<record file name>" each.
    explicit DelayOpForm(std::vector<std::string> entries, QWidget* parent = nullptr);  // Form_Load
    ~DelayOpForm() override;                                                            // Form_Unload

    // The option's action on the records: "Delete", "SimpleCancel" or "Delay" (by `hours`).
    static void Apply(std::string_view option, int hours, const std::vector<std::string>& entries);

    window_kit::CRadioGroup& Options() { return *options_; }
    QComboBox* DelayBox() const { return cbDelay_; }

public slots:
    void btOk_click();
    void btWinClose_click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;  // Escape and the window manager's close are the close button

private:
    void OptionSelected(const QString& tag);

    std::vector<std::string> entries_;
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CRadioGroup> options_;
    QComboBox* cbDelay_ = nullptr;
    bool applied_ = false;
};
