// lgMsgBoxForm: the skinned confirmation box (lgMsgbox::ShowMessageBox), a
// borderless dialog with the message, OK and, unless only OK is asked for,
// Cancel, or for a question Yes and No in their places. Enter means OK (Yes); Escape and every other key do nothing; the box has no
// close button and ends only through OK or Cancel. The answer stays in the
// module until the next box.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include <QDialog>

#include "programs/common/api.h"

namespace window_kit {
class CInterface;
}

class KALVO_MODULES_API lgMsgBoxForm : public QDialog {
    Q_OBJECT
public:
    explicit lgMsgBoxForm(QWidget* parent = nullptr);  // Form_Load
    ~lgMsgBoxForm() override;                           // Form_Unload

    static constexpr int kOkCancel = 0;
    static constexpr int kOkOnly = 1;
    static constexpr int kYesNo = 4;
    // The message (GBK); mode kOkOnly hides Cancel and puts OK in its place,
    // kYesNo shows Yes and No instead of OK and Cancel.
    void Init(std::string_view message, int mode);
    bool Answer() const { return answer_; }
    window_kit::CInterface* Interface() const { return interface_.get(); }

public slots:
    void btOk_click();
    void btCancel_click();
    void btYes_click() { btOk_click(); }
    void btNo_click() { btCancel_click(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Form_KeyDown
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Unload();

    std::unique_ptr<window_kit::CInterface> interface_;
    bool answer_ = false;
    bool answered_ = false;
};

namespace lgMsgbox {

// The set-up the box runs at load (with the dialog flag set) and the tear-down
// at unload: the form set-up's by default; a program with a set-up of its own
// (the recorder) installs its pair. Empty functions restore the default.
using FormSetup = std::function<void(QWidget* window, bool dialog)>;
using FormRelease = std::function<void(QWidget* window)>;
KALVO_MODULES_API void SetFormSetup(FormSetup setup, FormRelease release);

// Shows the box modally over the active window: true for OK (Yes), false for
// Cancel (No), and false, without a box, when the program has no windows.
KALVO_MODULES_API bool ShowMessageBox(std::string_view message, int mode);
// The answer of the last box.
KALVO_MODULES_API bool LastAnswer();

}  // namespace lgMsgbox
