// What the card program's small dialogs of a standard border share: their
// set-up from a control table (fixed size, no minimise or maximise box, centred,
// the kit's picture buttons), their painted background, and the wait pointer of
// a long step.
#pragma once

#include <memory>

#include <QWidget>

class QDialog;
class QPainter;
class QWidget;

namespace window_kit {
class CInterface;
struct WindowTable;
}  // namespace window_kit

namespace CardDialog {

// The window flags of such a dialog: a title and a close box only.
Qt::WindowFlags Flags();
// Builds the table's controls on the dialog, takes its caption and centres it;
// the returned kit object drives the picture buttons.
std::unique_ptr<window_kit::CInterface> SetUp(QDialog* dialog, const window_kit::WindowTable& table);
void PaintBackground(QWidget* dialog, const window_kit::WindowTable& table);

class WaitPointer {
public:
    WaitPointer();
    ~WaitPointer();
    WaitPointer(const WaitPointer&) = delete;
    WaitPointer& operator=(const WaitPointer&) = delete;
};

}  // namespace CardDialog
