// The notice window.
#include "programs/common/simple_msg_form.h"

#include <algorithm>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include "programs/common/functions.h"
#include "programs/common/message_window.h"
#include "window-kit/interface.h"
#include "window-kit/picture_control.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

constexpr int kTitleBandHeight = 48;

}  // namespace

MySimpleMsgForm::MySimpleMsgForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(QString::fromUtf8(window_kit::kMySimpleMsgFormTable.caption));
    // The controls are created before the kit object is initialized, because the lookups of
    // "lbMsg" and "btOk" below need them in place.
    message_window::Build(this, window_kit::kMySimpleMsgFormTable, "lbTitle", "ImgIcon", QStyle::SP_MessageBoxWarning);

    comFunctions::CenterForm(this);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, "MySimpleMsgForm");
    interface_->ConnectMouse();  // moves over the window and the text clear the hover look
    // Text height and button position are noted before any text is set. FitText measures from
    // these values, so calling SetTexts again does not add one growth to another.
    if (QLabel* message = message_window::LabelNamed(this, "lbMsg")) designed_text_height_ = message->height();
    if (window_kit::PictureControl* ok = interface_->GetButton(QStringLiteral("btOk"))) designed_ok_top_ = ok->y();
}

// The kit object goes with the window: destroying it inside its own click would
// pull the connection from under the running call.
MySimpleMsgForm::~MySimpleMsgForm() = default;

// Fitting comes last because it measures the text that has just been put into the label.
void MySimpleMsgForm::SetTexts(std::string_view title, std::string_view text) {
    message_window::SetLabelText(this, "lbTitle", title);
    message_window::SetLabelText(this, "lbMsg", text);
    FitText();
}

// The text's label, the OK button below it and the window grow by what the
// wrapped text needs beyond the design's height, within the screen.
void MySimpleMsgForm::FitText() {
    QLabel* message = message_window::LabelNamed(this, "lbMsg");
    if (!message) return;
    const int table_height = window_kit::kMySimpleMsgFormTable.height;
    // Height the wrapped text needs at the label's present width. A shorter text, or the -1 Qt
    // gives when height does not depend on width, becomes growth 0, so the window does not shrink
    // below the design.
    const int needed = message->heightForWidth(message->width());
    int growth = std::max(0, needed - designed_text_height_);
    // Growth is capped to leave 60 pixels of the available screen height: with 1040 available and
    // a design 200 high, it is at most 780. Without any screen there is no cap.
    if (const QScreen* on = screen() ? screen() : QGuiApplication::primaryScreen())
        growth = std::min(growth, std::max(0, on->availableGeometry().height() - 60 - table_height));
    message->resize(message->width(), designed_text_height_ + growth);
    if (window_kit::PictureControl* ok = interface_->GetButton(QStringLiteral("btOk"))) {
        // The same growth is applied to label, button and window, which keeps the designed
        // distances below the text.
        ok->move(ok->x(), designed_ok_top_ + growth);
        interface_->RecountPos(QStringLiteral("btOk"));
    }
    setFixedSize(width(), table_height + growth);
    // Centred once more, as the constructor centred the window at its designed height.
    comFunctions::CenterForm(this);
}

void MySimpleMsgForm::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Caught before QDialog sees them, because its own Escape would reject the dialog; here all
    // three keys end in accept.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        btOk_click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MySimpleMsgForm::btOk_click() { accept(); }

void MySimpleMsgForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Painted from back to front: the panel over everything, the white band over rows 0 to 47,
    // then the one-pixel line at row 48.
    painter.fillRect(rect(), window_kit::look::kPanel);
    painter.fillRect(QRect(0, 0, width(), kTitleBandHeight), Qt::white);
    painter.fillRect(QRect(0, kTitleBandHeight, width(), 1), window_kit::look::kWindowBorder);
}

void ShowSimpleMsg(std::string_view title, std::string_view text) {
    // Widgets need a QApplication. In a process with none, or with only a QCoreApplication, the
    // notice is dropped silently.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // With no active window the parent is null and the notice stands alone. It lives on the stack,
    // which works because exec returns only after it closes.
    MySimpleMsgForm notice(QApplication::activeWindow());
    notice.SetTexts(title, text);
    notice.exec();
}
