// The login window.
#include "programs/kalvo/core/register_form.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "programs/common/detail.h"
#include "programs/common/form_setup.h"
#include "programs/common/functions.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/learner_login.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/core/messages.h"
#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// Place of the name list, which is made by hand in the constructor: 320 wide from x 30, so it ends
// at x 350.
const QRect kNameListPlace(30, 106, 320, 26);

QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

// Gives null when the form has no such control or the control is not a QLabel, so the callers test
// the result before using it.
QLabel* LabelNamed(QWidget* form, const char* name) {
    return qobject_cast<QLabel*>(window_kit::controlByIndex(form, QString::fromLatin1(name), 0));
}

}  // namespace

// The controls are built from the window table first, then the two labels are adjusted and the
// name list is made. Form_Load comes last because it fills that list.
RegisterForm::RegisterForm(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    const window_kit::WindowTable& table = window_kit::kRegisterFormTable;
    setObjectName(QString::fromLatin1(table.folder));
    setFixedSize(table.width, table.height);
    setMouseTracking(true);  // moves over the window end a button's hover look
    window_kit::BuildControls(this, table);
    if (QLabel* heading = LabelNamed(this, "lbHeading")) heading->setFont(window_kit::look::CaptionFont(16, true));
    if (QLabel* hint = LabelNamed(this, "lbHint")) {
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    name_list_ = new QComboBox(this);
    name_list_->setObjectName("cbName");
    name_list_->setEditable(true);
    name_list_->setGeometry(kNameListPlace);
    name_list_->installEventFilter(this);
    // The line edit exists only once setEditable(true) has run. Typing goes to it rather than to
    // the combo box, so both get the filter that catches Enter.
    name_list_->lineEdit()->installEventFilter(this);
    Form_Load();
}

RegisterForm::~RegisterForm() { Form_Unload(); }

void RegisterForm::Form_Load() {
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, window_kit::kRegisterFormTable.folder);
    interface_->ConnectMouse();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The folder search ends inside the listing.
    for (const std::string& name : LearnerLogin::ListLearners(KalvoGlobals::AppPath))
        name_list_->addItem(Screen(name), QByteArray::fromStdString(name));
    if (name_list_->count() == 0) {
        name_list_->setFocus();
    } else {
        // The first learner is the fallback, because findData gives -1 when the current learner is
        // not listed. The search compares the stored name bytes, not the converted screen text.
        name_list_->setCurrentIndex(0);
        int chosen = name_list_->findData(QByteArray::fromStdString(KalvoGlobals::LearnerName));
        if (chosen >= 0) name_list_->setCurrentIndex(chosen);
    }
    QGuiApplication::restoreOverrideCursor();
}

// Runs from the destructor's body, while the child controls still exist. The interface goes before
// the form is released, the reverse of the order in Form_Load.
void RegisterForm::Form_Unload() {
    interface_.reset();
    comInterface::ReleaseForm(this);
}

bool RegisterForm::ChangeLearner(QWidget* opener, QLabel* user_label) {
    // Must be cleared before exec(): both buttons read it, and with 0 they end the modal loop by
    // accept() or reject() instead of opening the main window or quitting.
    KalvoGlobals::LoginAtStart = 0;
    RegisterForm login(opener);
    login.user_label_ = user_label;
    return login.exec() == QDialog::Accepted;
}

// Returning true swallows Enter after the login attempt. Passed on, it would make an editable
// combo box add the typed text to its list, which is Qt's default.
bool RegisterForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btOk_click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// At start btCancel_click calls close() itself and so comes back here; answered_ is true by then,
// which stops a second cancel.
void RegisterForm::closeEvent(QCloseEvent* event) {
    // A close from outside (the window manager) is the close button.
    if (!answered_) btCancel_click();
    event->accept();
}

void RegisterForm::keyPressEvent(QKeyEvent* event) {
    // Escape is the close button; Enter belongs to the name list.
    if (event->key() == Qt::Key_Escape) {
        btCancel_click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void RegisterForm::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), window_kit::kRegisterFormTable.heading,
                                            window_kit::kRegisterFormTable.controls);
}

void RegisterForm::btOk_click() {
    // A listed entry counts as chosen only while the text still is its name.
    int index = name_list_->currentIndex();
    // With "Anna" chosen and the text then changed to "Anna2", the index can still point at
    // "Anna". Comparing the texts sends "Anna2" down the typed road instead of logging Anna in.
    bool from_list = index >= 0 && name_list_->itemText(index) == name_list_->currentText();
    LearnerLogin::LoginResult result =
        from_list ? LearnerLogin::LogIn(name_list_->itemData(index).toByteArray().toStdString(), true)
                  : LearnerLogin::LogInTyped(name_list_->currentText().toStdString());
    if (!result.logged_in) {
        // After a refusal the window stays open with answered_ still false, so another name can be
        // tried and a later close still counts as cancel.
        platform::notify(std::string(comInterface::DialogCaption()), result.message, result.icon);
        return;
    }
    // Set before accept() or close(), since closeEvent would otherwise take a successful login for
    // a cancel.
    answered_ = true;
    if (!KalvoGlobals::LoginAtStart) {
        // A change of learner: the user-management road goes on in the main window.
        if (user_label_) user_label_->setText(Screen(std::string(KalvoMessages::kUserLabel) + KalvoGlobals::LearnerName));
        accept();
        return;
    }
    close();
    OpenMainWindow();
}

void RegisterForm::btCancel_click() {
    answered_ = true;
    if (KalvoGlobals::LoginAtStart) {
        close();
        Detail::CloseDetailDictionaries();
        // No main window comes: the program ends here.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        return;
    }
    reject();
    // An empty PrevUserFolder means there is no learner to go back to. The not-in-use mark is
    // saved only when the previous folder could be entered again.
    if (!KalvoGlobals::PrevUserFolder.empty()) {
        KalvoGlobals::UserFolder = KalvoGlobals::PrevUserFolder;
        if (LearnerLogin::EnterLearnerFolder(KalvoGlobals::UserFolder))
            LearnerSettings(KalvoGlobals::UserFolder).Save(LearnerKeys::kUsingCard.name, LearnerKeys::kNotInUse);
    }
}
