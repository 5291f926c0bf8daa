// StripDialog: the base of the strip's small dialogs, a skinned dialog as every
// program's, with the title label in the title colour. The window's own
// controls (lists, drop-down lists, the scroll bar) go over the table's panels
// of the same name. Escape and the window manager's close act as the close box;
// Return and Enter as OK.
#pragma once

#include "programs/common/skinned_dialog.h"

class StripDialog : public SkinnedDialog {
    Q_OBJECT
public:
    StripDialog(const window_kit::WindowTable& table, QWidget* parent);

    // Shows the dialog modally; true when it was left through OK.
    bool ShowModal();

public slots:
    virtual void btWinClose_click();

protected:
    void reject() override;
    // Return and Enter press the dialog's OK button, when it has one.
    void keyPressEvent(QKeyEvent* event) override;
};
