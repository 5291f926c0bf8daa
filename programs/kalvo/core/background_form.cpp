/*
 * Manages two windows shared by the whole program, a black background and a cover, which are
 * created by LoadBackgroundWindows and given up by UnloadBackgroundWindows. ShowBackground holds
 * the learner's wish, -1 or 0, apart from whether the background is visible at the moment;
 * minimising hides the window without touching the wish, and restoring consults it. The functions
 * test the pointers first, so calls made before loading or after unloading do nothing to the two
 * windows.
 */
#include "programs/kalvo/core/background_form.h"

#include <QPalette>
#include <QPointer>

#include "programs/kalvo/core/blank_form.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "window-kit/interface.h"

// Below every other window for the window manager (a click on it would
// otherwise raise it over the main window), never focused, not in the task bar.
BackgroundForm::BackgroundForm(QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnBottomHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName("BackgroundForm");
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setEnabled(false);  // clicks on it reach no one
}

namespace KalvoGlobals {

namespace {
// A QPointer turns null when its window is destroyed elsewhere, so the tests below never meet a
// dangling pointer.
QPointer<BackgroundForm> g_background;
QPointer<BlankForm> g_cover;
}  // namespace

void LoadBackgroundWindows() {
    // A repeated call keeps the existing windows. They have no parent, so nothing but the unload
    // deletes them.
    if (!g_background) g_background = new BackgroundForm();
    if (!g_cover) g_cover = new BlankForm();
}

void UnloadBackgroundWindows() {
    // Later, not at once: the unload may run inside a walk over the top-level windows.
    for (QWidget* window : {static_cast<QWidget*>(g_background.data()), static_cast<QWidget*>(g_cover.data())})
        if (window) {
            window->hide();
            window->deleteLater();
        }
    // Cleared at once although deletion waits for the event loop, so a load in between creates new
    // windows instead of reusing the doomed ones.
    g_background = nullptr;
    g_cover = nullptr;
}

BackgroundForm* BackgroundWindow() { return g_background.data(); }
BlankForm* CoverWindow() { return g_cover.data(); }

void ToggleBackground(QWidget* window) {
    if (ShowBackground) {
        ShowBackground = 0;
        HideBackground();
    } else {
        ShowBackground = -1;
        // The background comes first and the main window is raised after it, so that it ends up in
        // front.
        if (g_background) g_background->showMaximized();
        if (window) {
            window->show();
            window->raise();
            window->activateWindow();
        }
    }
    // Called by name, so any window with such an invokable method will do. The flag has already
    // changed, and the handler finds the new state.
    if (window) QMetaObject::invokeMethod(window, "HandleWinMaxButton");
    cmKalvoCommon::SaveUserSetting(LearnerKeys::kShowBackground.name, ShowBackground ? "-1" : "0");
}

void RestoreBackground(QWidget* window) {
    if (!window) return;
    Qt::WindowStates state = window->windowState();
    // Only a window in its normal state brings the background back, and only if the wish is on and
    // the background is not already showing.
    if (!(state & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) && ShowBackground &&
        g_background && !g_background->isVisible()) {
        g_background->showMaximized();
        window->raise();
    }
}

void HideBackground() {
    if (g_background && g_background->isVisible()) g_background->hide();
}

// The window must not be null. ShowBackground stays as it is, which lets RestoreBackground show
// the background again.
void MinimiseWithBackground(QWidget* window) {
    window->showMinimized();
    HideBackground();
}

void ShowWinMaxPair(window_kit::CInterface& buttons) {
    // Exactly one of the pair is meant to show: with ShowBackground at -1, btWinMax goes and
    // btWinNormal appears.
    buttons.HideButton(ShowBackground ? "btWinMax" : "btWinNormal");
    buttons.ShowButton(ShowBackground ? "btWinNormal" : "btWinMax");
}

void ShowBackgroundIfOn() {
    if (ShowBackground && g_background && !g_background->isVisible()) g_background->showMaximized();
}

void ShowCover() {
    if (g_cover) g_cover->showMaximized();
}

void HideCover() {
    if (g_cover) g_cover->hide();
}

}  // namespace KalvoGlobals
