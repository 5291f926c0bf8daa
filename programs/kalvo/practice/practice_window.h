// What every practice window of the review window shares (the drills, the
// listening game, follow-reading and browsing): not modal and gone when closed,
// the program's caption, and the title band's buttons over the full-screen
// background.
#pragma once

#include <QPointer>

#include "programs/kalvo/review/review_dialog.h"

class ReviewForm;

class PracticeWindow : public ReviewDialog {
    Q_OBJECT
public slots:
    // Minimised, and the background hidden with it.
    void btWinMin_click();
    // Both switch the full-screen background (the title band then shows the other).
    void btWinMax_click();
    void btWinNormal_click();
    // "btWinNormal" while the background is on, "btWinMax" otherwise; the review
    // window's band follows.
    void HandleWinMaxButton();

protected:
    PracticeWindow(const window_kit::WindowTable& table, ReviewForm& review);
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPointer<ReviewForm> review_;  // the main program may unload it first
};
