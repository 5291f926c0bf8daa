// The notice window.
#include "kalvo/core/common/simple_msg_form.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include "kalvo/core/common/functions.h"
#include "platform/text/gbk.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

constexpr int kTitleBandHeight = 48;

// Gives nullptr both when no control has this name and when the control is not a QLabel, so
// callers test the result.
QLabel* label_named(QWidget* form, const char* name) {
    return qobject_cast<QLabel*>(window_kit::controlByIndex(form, QString::fromLatin1(name), 0));
}

QString screen_text(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

}  // namespace

// The window flags give a title bar without a close button. The order below matters: controls are
// built before they are looked up by name, and the size is fixed before the window is centred by
// it.
MySimpleMsgForm::MySimpleMsgForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    const window_kit::WindowTable& table = window_kit::kMySimpleMsgFormTable;
    setObjectName("MySimpleMsgForm");
    setWindowTitle(QString::fromUtf8(table.caption));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);
    window_kit::BuildControls(this, table);
    if (QLabel* title = label_named(this, "lbTitle")) title->setFont(window_kit::look::CaptionFont(14, true));
    if (QLabel* icon = label_named(this, "ImgIcon"))
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    if (QLabel* message = label_named(this, "lbMsg")) {
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    comFunctions::CenterForm(this);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, "MySimpleMsgForm");
    interface_->ConnectMouse();  // moves over the window and the text clear the hover look
}

// The kit object goes with the window: destroying it inside its own click would
// pull the connection from under the running call.
MySimpleMsgForm::~MySimpleMsgForm() = default;

// Both texts are GBK and are converted for Qt. A label that is not found is skipped.
void MySimpleMsgForm::SetTexts(std::string_view title, std::string_view text) {
    if (QLabel* line = label_named(this, "lbTitle")) line->setText(screen_text(title));
    if (QLabel* message = label_named(this, "lbMsg")) message->setText(screen_text(text));
}

// Ends the exec() in ShowSimpleMsg.
void MySimpleMsgForm::btOk_click() { accept(); }

// Later fills cover earlier ones: the panel colour fills everything, white covers rows 0 to 47,
// and the border line takes row 48.
void MySimpleMsgForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), window_kit::look::kPanel);
    painter.fillRect(QRect(0, 0, width(), kTitleBandHeight), Qt::white);
    painter.fillRect(QRect(0, kTitleBandHeight, width(), 1), window_kit::look::kWindowBorder);
}

void ShowSimpleMsg(std::string_view title, std::string_view text) {
    // Without a QApplication, as in a console program, no widget can be created, so the message is
    // dropped.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    MySimpleMsgForm notice(QApplication::activeWindow());
    notice.SetTexts(title, text);
    // Blocks until the notice is closed; only then does the local object, with its kit object, go
    // away, after the click has returned.
    notice.exec();
}
