#include "programs/orvenda/strip_dialog.h"

StripDialog::StripDialog(const window_kit::WindowTable& table, QWidget* parent) : SkinnedDialog(table, parent) {
    ColourTitle(0);
}

bool StripDialog::ShowModal() { return exec() == QDialog::Accepted; }

void StripDialog::btWinClose_click() { QDialog::reject(); }

void StripDialog::reject() { btWinClose_click(); }
