// SelectQtNumForm: the question count of the vocabulary estimate, 20 to 200
// (50 at first). OK puts the chosen count into QuizState's DueWordCount;
// Cancel and the close button put 0 there (the estimate then ends).
#pragma once

#include <memory>

#include <QDialog>

namespace window_kit {
class CInterface;
class CRadioGroup;
}  // namespace window_kit

class SelectQtNumForm : public QDialog {
    Q_OBJECT
public:
    explicit SelectQtNumForm(QWidget* parent = nullptr);  // Form_Load
    ~SelectQtNumForm() override;                          // Form_Unload

    window_kit::CRadioGroup& Options() { return *options_; }

public slots:
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void reject() override;  // Escape and the window manager's close cancel

private:
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CRadioGroup> options_;
};
