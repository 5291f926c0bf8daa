#include "programs/kalvo/exams/stand_in_window.h"

#include "programs/common/form_setup.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/main_form.h"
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
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void StandInWindow::btWinMin_click() {
    showMinimized();
    KalvoGlobals::HideBackground();
}

void StandInWindow::btWinMax_click() { KalvoGlobals::ToggleBackground(this); }
void StandInWindow::btWinNormal_click() { KalvoGlobals::ToggleBackground(this); }

void StandInWindow::HandleWinMaxButton() {
    interface_->HideButton(KalvoGlobals::ShowBackground ? "btWinMax" : "btWinNormal");
    interface_->ShowButton(KalvoGlobals::ShowBackground ? "btWinNormal" : "btWinMax");
    if (MainForm* main = MainForm::Current()) main->HandleWinMaxButton();
}
