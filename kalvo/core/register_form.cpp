/*
 * Shows the login window, where a learner's name is picked from a list or typed, and hands it to
 * LearnerLogin. KalvoGlobals::LoginAtStart tells its two uses apart. At program start, a
 * successful login opens the main window and a cancel closes the start-up dictionaries. On a
 * change of learner, success only closes the window, as MainForm carries on, and a cancel returns
 * to the previous learner's folder. Names are kept as GBK bytes beside the converted text on
 * screen.
 */
#include "kalvo/core/register_form.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "kalvo/core/common/functions.h"
#include "kalvo/core/common/settings.h"
#include "kalvo/core/globals.h"
#include "kalvo/core/learner_login.h"
#include "kalvo/core/logged_in_form.h"
#include "kalvo/core/messages.h"
#include "kalvo/core/startup_dictionaries.h"
#include "platform/notify/notify.h"
#include "platform/text/gbk.h"

namespace {
QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }
}  // namespace

RegisterForm::RegisterForm(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::Dialog) {
    // close() then deletes the window through the event loop rather than at once, so a handler may
    // still finish after calling it. The destroyed signal that follows ends the wait in
    // MainForm::RunChangeOfLearnerLogin.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("RegisterForm");
    setWindowTitle(QStringLiteral("Kalvo7.0-Dialog"));
    auto* layout = new QVBoxLayout(this);
    auto* title_row = new QHBoxLayout();
    auto* title = new QLabel(Screen(KalvoMessages::kLoginTitle), this);
    title->setObjectName("lbTitle");
    title_row->addWidget(title, 1);
    title_row->addWidget(AddButton("btWinClose", QStringLiteral("\u00d7")));
    layout->addLayout(title_row);
    auto* heading = new QLabel(Screen(KalvoMessages::kLoginHeading), this);
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);
    layout->addWidget(new QLabel(Screen(KalvoMessages::kLoginPrompt), this));
    name_list_ = new QComboBox(this);
    name_list_->setObjectName("cbName");
    name_list_->setEditable(true);
    name_list_->installEventFilter(this);
    // In an editable combo box the line edit has the keyboard focus while typing, so the filter on
    // the box alone would miss Enter there.
    name_list_->lineEdit()->installEventFilter(this);
    layout->addWidget(name_list_);
    auto* hint = new QLabel(Screen(KalvoMessages::kLoginHint), this);
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(AddButton("btOk", QStringLiteral("OK")));
    buttons->addWidget(AddButton("btCancel", QStringLiteral("Cancel")));
    layout->addLayout(buttons);
    resize(380, 260);
    // Comes last because it fills name_list_ and centres the window by the size just set.
    Form_Load();
}

RegisterForm::~RegisterForm() = default;

QPushButton* RegisterForm::AddButton(const char* tag, const QString& text) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(tag);
    // A click calls the slot named after the Tag with "_click".
    QByteArray slot = QByteArray(tag) + "_click";
    // The slot name is captured by value, since the local ends with this call. The look-up happens
    // by name at run time, so a tag without a matching invokable method fails only when clicked.
    connect(button, &QPushButton::clicked, this, [this, slot] { QMetaObject::invokeMethod(this, slot.constData()); });
    return button;
}

void RegisterForm::Form_Load() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Each item carries its original GBK bytes as data, so a listed name reaches the login without
    // being converted back from the screen text.
    for (const std::string& name : LearnerLogin::ListLearners(KalvoGlobals::AppPath))
        name_list_->addItem(Screen(name), QByteArray::fromStdString(name));
    if (name_list_->count() == 0) {
        name_list_->setFocus();
    } else {
        // The first learner is the fallback; findData gives -1 when LearnerName is not in the
        // list.
        name_list_->setCurrentIndex(0);
        int chosen = name_list_->findData(QByteArray::fromStdString(KalvoGlobals::LearnerName));
        if (chosen >= 0) name_list_->setCurrentIndex(chosen);
    }
    comFunctions::CenterForm(this);
    QGuiApplication::restoreOverrideCursor();
}

bool RegisterForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btOk_click();
            // Returning true consumes the key press, so the combo box does not act on it too.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RegisterForm::btOk_click() {
    // A listed entry counts as chosen only while the text still is its name.
    int index = name_list_->currentIndex();
    // With "Anna" chosen and then edited to "Ann", the index can still point at "Anna"; the texts
    // differ, so "Ann" is treated as typed.
    bool from_list = index >= 0 && name_list_->itemText(index) == name_list_->currentText();
    std::string text = from_list ? name_list_->itemData(index).toByteArray().toStdString()
                                 : platform::utf8_to_gbk(name_list_->currentText().toStdString());
    LearnerLogin::LoginResult result = LearnerLogin::LogIn(text, from_list);
    // A refused login leaves the window open for another try.
    if (!result.logged_in) {
        platform::notify("Kalvo7.0-Dialog", result.message, result.icon);
        return;
    }
    close();
    if (!KalvoGlobals::LoginAtStart) return;  // a change of learner: the user-management road goes on
    OpenMainWindow();
}

void RegisterForm::btCancel_click() {
    close();
    if (KalvoGlobals::LoginAtStart) {
        StartupDictionaries::Close();
        return;
    }
    // MainForm::ChangeLearner moved the folder to PrevUserFolder and cleared UserFolder before
    // showing this window. An empty PrevUserFolder leaves nothing to go back to.
    if (!KalvoGlobals::PrevUserFolder.empty()) {
        KalvoGlobals::UserFolder = KalvoGlobals::PrevUserFolder;
        // The setting is saved only once the learner's folder has been entered again.
        if (LearnerLogin::EnterLearnerFolder(KalvoGlobals::UserFolder))
            LearnerSettings(KalvoGlobals::UserFolder).Save(LearnerKeys::kUsingCard.name, LearnerKeys::kNotInUse);
    }
}
