#include "programs/kalvo/review/review_dialog.h"

#include <QLabel>
#include <QPainter>

#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"

ReviewDialog::ReviewDialog(const window_kit::WindowTable& table, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), table_(table) {
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);
    window_kit::BuildControls(this, table);
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, table.folder);
    interface_->ConnectMouse();
}

ReviewDialog::~ReviewDialog() {
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void ReviewDialog::PlaceOver(QWidget* control, const char* name) const {
    window_kit::setControlIdentity(control, QString::fromLatin1(name), 0, QString());
    for (const window_kit::ControlRow& row : table_.controls)
        if (std::string_view(row.name) == name) control->setGeometry(row.left, row.top, row.width, row.height);
}

void ReviewDialog::SetLabelText(const char* name, int index, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(this, name, index))) label->setText(text);
}

QString ReviewDialog::Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

void ReviewDialog::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), table_.heading, table_.controls);
}
