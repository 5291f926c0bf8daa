// The notice window.
#include "programs/common/simple_msg_form.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include "programs/common/functions.h"
#include "programs/common/message_window.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

constexpr int kTitleBandHeight = 48;

}  // namespace

MySimpleMsgForm::MySimpleMsgForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QString::fromUtf8(window_kit::kMySimpleMsgFormTable.caption));
    message_window::Build(this, window_kit::kMySimpleMsgFormTable, "lbTitle", "ImgIcon", QStyle::SP_MessageBoxWarning);

    comFunctions::CenterForm(this);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, "MySimpleMsgForm");
    interface_->ConnectMouse();  // moves over the window and the text clear the hover look
}

// The kit object goes with the window: destroying it inside its own click would
// pull the connection from under the running call.
MySimpleMsgForm::~MySimpleMsgForm() = default;

void MySimpleMsgForm::SetTexts(std::string_view title, std::string_view text) {
    message_window::SetLabelText(this, "lbTitle", title);
    message_window::SetLabelText(this, "lbMsg", text);
}

void MySimpleMsgForm::btOk_click() { accept(); }

void MySimpleMsgForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), window_kit::look::kPanel);
    painter.fillRect(QRect(0, 0, width(), kTitleBandHeight), Qt::white);
    painter.fillRect(QRect(0, kTitleBandHeight, width(), 1), window_kit::look::kWindowBorder);
}

void ShowSimpleMsg(std::string_view title, std::string_view text) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    MySimpleMsgForm notice(QApplication::activeWindow());
    notice.SetTexts(title, text);
    notice.exec();
}
