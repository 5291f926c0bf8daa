/*
 * Sets up a practice window and ties its title band to the full-screen background. Button clicks,
 * resizing and window state changes go on to KalvoGlobals. The constructor calls
 * HandleWinMaxButton once, so a new window starts with the right button.
 */
#include "programs/kalvo/practice/practice_window.h"

#include <QEvent>

#include "programs/common/form_setup.h"
#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/review/review_form.h"
#include "window-kit/interface.h"

PracticeWindow::PracticeWindow(const window_kit::WindowTable& table, ReviewForm& review)
    : ReviewDialog(table, nullptr), review_(&review) {
    setModal(false);
    // close() also destroys the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    comInterface::SetNormalCaption(this);  // a study window, not a dialog
    HandleWinMaxButton();
}

void PracticeWindow::btWinMin_click() { KalvoGlobals::MinimiseWithBackground(this); }

void PracticeWindow::btWinMax_click() { KalvoGlobals::ToggleBackground(this); }
void PracticeWindow::btWinNormal_click() { KalvoGlobals::ToggleBackground(this); }

void PracticeWindow::HandleWinMaxButton() {
    KalvoGlobals::ShowWinMaxPair(*Interface());
    // The QPointer turns null once the review window is destroyed, and this window may outlive it.
    if (review_) review_->HandleWinMaxButton();
}

void PracticeWindow::resizeEvent(QResizeEvent* event) {
    ReviewDialog::resizeEvent(event);
    KalvoGlobals::RestoreBackground(this);
}

void PracticeWindow::changeEvent(QEvent* event) {
    ReviewDialog::changeEvent(event);
    // Back from the task bar: the background comes back behind the window.
    if (event->type() == QEvent::WindowStateChange) KalvoGlobals::RestoreBackground(this);
}
