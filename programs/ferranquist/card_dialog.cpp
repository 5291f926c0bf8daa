// The card program's small dialogs.
#include "programs/ferranquist/card_dialog.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>

#include "programs/common/functions.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/window_table.h"

namespace CardDialog {

// Gives a dialog its standard frame in steps the dialog calls in order. The flags go to its
// QDialog constructor, SetUp then builds the controls from a table, and PaintBackground draws
// behind them from the same table at each paint. WaitPointer stands apart and ties the wait cursor
// to a scope.
Qt::WindowFlags Flags() { return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint; }

std::unique_ptr<window_kit::CInterface> SetUp(QDialog* dialog, const window_kit::WindowTable& table) {
    dialog->setObjectName(QString::fromLatin1(table.folder));
    dialog->setWindowTitle(QString::fromUtf8(table.caption));
    dialog->setFixedSize(table.width, table.height);
    dialog->setMouseTracking(true);  // moves over the background end a button's hover look
    window_kit::BuildControls(dialog, table);
    comFunctions::CenterForm(dialog);
    auto interface = std::make_unique<window_kit::CInterface>();
    interface->InitInterface(dialog, table.folder);
    interface->ConnectMouse();
    return interface;
}

// Call it from the dialog's paintEvent, since Qt lets a QPainter draw on a widget only there.
void PaintBackground(QWidget* dialog, const window_kit::WindowTable& table) {
    QPainter painter(dialog);
    window_kit::look::PaintWindowBackground(painter, dialog->size(), nullptr, table.controls);
}

// Qt keeps override cursors on a stack, so each one set here needs the restore in the destructor,
// and nested objects unwind correctly.
WaitPointer::WaitPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitPointer::~WaitPointer() { QApplication::restoreOverrideCursor(); }

}  // namespace CardDialog
