/*
 * Turns a window table into a frameless dialog of fixed size. The constructor creates the table's
 * controls, sets up the form and then attaches the kit object to the finished window; the
 * destructor undoes the last two in reverse. The table is kept, since placing extra widgets and
 * painting the background both read its rows again. Labels are reached by name and index, and a
 * missing one is skipped quietly. Text passes between GBK and Qt strings by way of UTF-8.
 */
#include "programs/common/skinned_dialog.h"

#include <QLabel>
#include <QPainter>

#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"

SkinnedDialog::SkinnedDialog(const window_kit::WindowTable& table, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), table_(table) {
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);  // moves over the window end a button's hover look
    window_kit::BuildControls(this, table);
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
}

SkinnedDialog::~SkinnedDialog() {
    // Reset by hand so that the kit object goes before the form is released and while the controls
    // still exist; left to member destruction, it would go after ReleaseForm.
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void SkinnedDialog::PlaceOver(QWidget* control, const char* row_name, const char* name) const {
    window_kit::setControlIdentity(control, QString::fromLatin1(name), 0, QString());
    // The names are compared by content, not by pointer. The loop does not stop at a match, so the
    // last row of that name decides the place; with no match the control keeps its geometry but
    // has already received its new identity.
    for (const window_kit::ControlRow& row : table_.controls)
        if (std::string_view(row.name) == row_name) control->setGeometry(row.left, row.top, row.width, row.height);
}

QWidget* SkinnedDialog::Control(const char* name, int index) const {
    return window_kit::controlByIndex(this, QString::fromLatin1(name), index);
}

void SkinnedDialog::SetLabelText(const char* name, int index, const QString& text) {
    // The cast gives null both for a missing control and for one that is not a label, so either is
    // left alone.
    if (auto* label = qobject_cast<QLabel*>(Control(name, index))) label->setText(text);
}

void SkinnedDialog::ColourTitle(int index) {
    if (QWidget* title = Control("lbTitle", index)) {
        // Works on a copy of the title's own palette, so only the text colour changes and the
        // other roles stay.
        QPalette palette = title->palette();
        palette.setColor(QPalette::WindowText, window_kit::look::kTitleText);
        title->setPalette(palette);
    }
}

QString SkinnedDialog::Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }
std::string SkinnedDialog::Gbk(const QString& text) { return platform::utf8_to_gbk(text.toStdString()); }

void SkinnedDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), table_.heading, table_.controls);
}
