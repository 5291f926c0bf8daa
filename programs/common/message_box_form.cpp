// The skinned confirmation box.
#include "programs/common/message_box_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>

#include "programs/common/form_setup.h"
#include "programs/common/message_window.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// A function-local static, made at first use. It outlives every box, so LastAnswer can still read
// the answer after ShowMessageBox has destroyed its window.
bool& last_answer() {
    static bool answer = false;
    return answer;
}

lgMsgbox::FormSetup& form_setup() {
    static lgMsgbox::FormSetup setup;
    return setup;
}
lgMsgbox::FormRelease& form_release() {
    static lgMsgbox::FormRelease release;
    return release;
}

}  // namespace

lgMsgBoxForm::lgMsgBoxForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    message_window::Build(this, window_kit::kLgMsgBoxFormTable, "Label1", "ImgMsg", QStyle::SP_MessageBoxInformation);
    // An empty std::function tests false, which is how the default set-up is chosen. Form_Unload
    // makes the same test on the release function.
    if (form_setup()) form_setup()(this, true);
    else comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, "lgMsgBoxForm");
    interface_->ConnectMouse();
    interface_->HideButton("btYes");
    interface_->HideButton("btNo");
}

lgMsgBoxForm::~lgMsgBoxForm() { Form_Unload(); }

void lgMsgBoxForm::Form_Unload() {
    // The interface goes first, while the window and its child controls still exist; Qt deletes
    // the children only after the destructor body has run.
    interface_.reset();
    if (form_release()) form_release()(this);
    else comInterface::ReleaseForm(this);
}

void lgMsgBoxForm::Init(std::string_view message, int mode) {
    message_window::SetLabelText(this, "lbMsg", message);
    if (!interface_) return;
    const bool question = mode == kYesNo;
    // The two pairs are switched in opposite directions, so a box can be given a new mode by
    // another Init. A mode other than the three constants gives OK and Cancel.
    for (const char* tag : {"btYes", "btNo"}) question ? interface_->ShowButton(tag) : interface_->HideButton(tag);
    for (const char* tag : {"btOk", "btCancel"}) question ? interface_->HideButton(tag) : interface_->ShowButton(tag);
    if (mode != kOkOnly) return;
    window_kit::PictureControl* ok = interface_->GetButton("btOk");
    window_kit::PictureControl* cancel = interface_->GetButton("btCancel");
    // With either button missing, Cancel is left as it is and OK is not moved.
    if (!ok || !cancel) return;
    interface_->HideButton("btCancel");
    ok->move(cancel->x(), ok->y());
    interface_->RecountPos("btOk");
}

void lgMsgBoxForm::btOk_click() {
    answer_ = true;
    // Set before accept, because closeEvent refuses to close a box that has no answer yet.
    answered_ = true;
    last_answer() = true;
    accept();
}

void lgMsgBoxForm::btCancel_click() {
    answer_ = false;
    answered_ = true;
    last_answer() = false;
    reject();
}

// The base handler is not called: QDialog's own would reject the box on Escape.
void lgMsgBoxForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        btOk_click();
        return;
    }
    event->accept();  // Escape does not cancel
}

void lgMsgBoxForm::closeEvent(QCloseEvent* event) {
    // Only OK and Cancel end the box.
    if (answered_) event->accept();
    else event->ignore();
}

void lgMsgBoxForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), nullptr, window_kit::kLgMsgBoxFormTable.controls);
}

namespace lgMsgbox {

bool ShowMessageBox(std::string_view message, int mode) {
    // The cast fails both without an application object and with one that is no QApplication. The
    // assignment also clears the stored answer, so an earlier true does not remain.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return last_answer() = false;
    lgMsgBoxForm box(QApplication::activeWindow());
    box.Init(message, mode);
    box.exec();
    // Stored again from the box itself: if exec ends without a button, answer_ is still false and
    // replaces the previous box's answer.
    return last_answer() = box.Answer();
}

bool LastAnswer() { return last_answer(); }

// The functions are looked up when a box is built and again when it is destroyed, so change the
// pair only while no box is open.
void SetFormSetup(FormSetup setup, FormRelease release) {
    form_setup() = std::move(setup);
    form_release() = std::move(release);
}

}  // namespace lgMsgbox
