// MySimpleMsgForm: the notice window of the card program and the recorder, a
// fixed dialog with a normal border captioned "请注意": a title line on a white
// band beside an icon, the notice text and OK. The window grows downwards
// until the whole text shows; Return, Enter and Escape are OK. It has no drag hook.
#pragma once

#include <memory>
#include <string_view>

#include <QDialog>

#include "programs/common/api.h"

namespace window_kit {
class CInterface;
}

class KALVO_MODULES_API MySimpleMsgForm : public QDialog {
    Q_OBJECT
public:
    explicit MySimpleMsgForm(QWidget* parent = nullptr);  // Form_Load
    ~MySimpleMsgForm() override;

    // Title line and text (GBK); an empty title leaves the line empty.
    void SetTexts(std::string_view title, std::string_view text);
    window_kit::CInterface* Interface() const { return interface_.get(); }

public slots:
    void btOk_click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FitText();

    std::unique_ptr<window_kit::CInterface> interface_;
    int designed_text_height_ = 0;
    int designed_ok_top_ = 0;
};

// Shows the notice modally over the active window and returns when it closes.
KALVO_MODULES_API void ShowSimpleMsg(std::string_view title, std::string_view text);
