// BackgroundForm: the black full-screen window that stands behind the study
// windows while the learner's setting "ShowBackGround" is on (disabled, not in
// the task bar), and the routines of KalvoGlobals that switch it; also the grey
// cover (BlankForm) that the windows show while another window loads. The main
// window loads both and unloads them at the end.
#pragma once

#include <QWidget>

class BlankForm;

namespace window_kit {
class CInterface;
}

class BackgroundForm : public QWidget {
    Q_OBJECT
public:
    explicit BackgroundForm(QWidget* parent = nullptr);
};

namespace KalvoGlobals {

// Made by the main window's load (hidden); destroyed by its unload.
void LoadBackgroundWindows();
void UnloadBackgroundWindows();
BackgroundForm* BackgroundWindow();  // nullptr while not loaded
BlankForm* CoverWindow();            // nullptr while not loaded

// The background switch of the windows' "btWinMax"/"btWinNormal": flips
// ShowBackground, shows or hides the background (the window in front of it
// again), calls the window's "HandleWinMaxButton" by name and stores the flag
// as "ShowBackGround" ("-1" or "0").
void ToggleBackground(QWidget* window);
// From a window's resize: in normal state with the flag on, the background shows.
void RestoreBackground(QWidget* window);
void HideBackground();
void ShowBackgroundIfOn();
// The title band of a study window: "btWinMin" minimises the window and hides
// the background with it; the pair "btWinNormal" (background on) or "btWinMax"
// (off) shows as the flag stands.
void MinimiseWithBackground(QWidget* window);
void ShowWinMaxPair(window_kit::CInterface& buttons);

// The cover over the screen while a window loads, and away again.
void ShowCover();
void HideCover();

}  // namespace KalvoGlobals
