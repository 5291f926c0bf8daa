/*
 * Gives a window the common form set-up, its skin's interface and working caption buttons. The
 * constructor sets up the form first and then the interface on it, and the destructor undoes the
 * two in reverse order. The caption slots pass their work to KalvoGlobals, while PlaceOver seats a
 * control made by a subclass where the window's table has a row for it.
 */
#include "programs/kalvo/exams/stand_in_window.h"

#include <string_view>

#include "programs/common/form_setup.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_window_link.h"
#include "window-kit/control_identity.h"
#include "window-kit/interface.h"

StandInWindow::StandInWindow(const window_kit::WindowTable& table, QWidget* parent)
    : window_kit::SkinnedForm(table, parent) {
    setObjectName(table.folder);
    comInterface::SetupForm(this, false);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
}

StandInWindow::~StandInWindow() {
    // Reset by hand because the member's own destructor would run after ReleaseForm, with the
    // interface still set up on a released form.
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void StandInWindow::PlaceOver(QWidget* control, const char* name, int index) {
    window_kit::setControlIdentity(control, QString::fromLatin1(name), index, QString());
    // Name and index must both match; without such a row the control keeps the geometry it came
    // with.
    for (const window_kit::ControlRow& row : Table().controls)
        if (std::string_view(row.name) == name && row.index == index)
            control->setGeometry(row.left, row.top, row.width, row.height);
    // Qt hides a widget when its parent changes, so show has to come after setParent.
    control->setParent(this);
    control->show();
}

void StandInWindow::btWinMin_click() { KalvoGlobals::MinimiseWithBackground(this); }

void StandInWindow::btWinMax_click() { KalvoGlobals::ToggleBackground(this); }
void StandInWindow::btWinNormal_click() { KalvoGlobals::ToggleBackground(this); }

void StandInWindow::HandleWinMaxButton() {
    KalvoGlobals::ShowWinMaxPair(*interface_);
    MainWindow().HandleWinMaxButton();
}
