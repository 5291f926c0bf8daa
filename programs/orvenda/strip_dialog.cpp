/*
 * Routes the keys and closing of the strip's dialogs: reject() goes through the overridable
 * btWinClose_click().
 */
#include "programs/orvenda/strip_dialog.h"

#include <QKeyEvent>

StripDialog::StripDialog(const window_kit::WindowTable& table, QWidget* parent) : SkinnedDialog(table, parent) {
    ColourTitle(0);
}

bool StripDialog::ShowModal() { return exec() == QDialog::Accepted; }

// An override has to finish with QDialog::reject() as here; a plain reject() would call it again
// without end.
void StripDialog::btWinClose_click() { QDialog::reject(); }

void StripDialog::reject() { btWinClose_click(); }

void StripDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && metaObject()->indexOfSlot("btOk_click()") >= 0) {
        QMetaObject::invokeMethod(this, "btOk_click");
        return;
    }
    SkinnedDialog::keyPressEvent(event);
}
