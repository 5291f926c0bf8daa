// StandInWindow: a window that stands in place of the main window while it runs
// (the test pages, the results, the games): set up as a form with its skin's
// picture buttons, and the caption buttons: minimise hides the background too,
// maximise and normal toggle it, and their pair follows the main window's.
#pragma once

#include <memory>

#include "window-kit/skinned_form.h"

namespace window_kit {
class CInterface;
}

class StandInWindow : public window_kit::SkinnedForm {
    Q_OBJECT
public:
    ~StandInWindow() override;  // Form_Unload
    window_kit::CInterface* Interface() const { return interface_.get(); }

public slots:
    void btWinMin_click();
    void btWinMax_click();
    void btWinNormal_click();
    void HandleWinMaxButton();

protected:
    StandInWindow(const window_kit::WindowTable& table, QWidget* parent);
    // Places a control of the window's own over the table's row of that name and index.
    template <typename Control>
    Control* Over(Control* control, const char* name, int index = 0) {
        PlaceOver(control, name, index);
        return control;
    }
    void PlaceOver(QWidget* control, const char* name, int index);

    std::unique_ptr<window_kit::CInterface> interface_;
};
