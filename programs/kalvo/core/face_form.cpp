/*
 * Shows the splash and decides which window follows it. Timer ticks, a key and a mouse click all
 * lead to EndSplash, where a flag lets only the first of them act. That one enters the registered
 * learner's folder and opens the main window, or opens the login window when there is no such
 * folder or it cannot be entered.
 */
#include "programs/kalvo/core/face_form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "programs/common/functions.h"
#include "programs/kalvo/core/globals.h"
#include "programs/kalvo/core/learner_login.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/core/register_form.h"
#include "platform/paths/paths.h"

namespace {

// The installation's splash picture "splash.jpg", else one drawn here.
QPixmap SplashPicture() {
    QPixmap picture(QString::fromStdString(platform::resolve_path(FaceForm::kPictureFile, KalvoGlobals::AppPath)));
    if (!picture.isNull()) return picture;
    picture = QPixmap(420, 260);
    picture.fill(QColor(32, 78, 140));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Kalvo7.0"));
    return picture;
}

}  // namespace

FaceForm::FaceForm(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // The window deletes itself on closing, so it must be created with new and not be used by its
    // creator afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kalvo7.0"));
    picture_ = new QLabel(this);
    Form_Load();
    connect(&timer1_, &QTimer::timeout, this, &FaceForm::Timer1_Timer);
    timer1_.start(kTickMilliseconds);
}

void FaceForm::Form_Load() {
    QPixmap picture = SplashPicture();
    picture_->setPixmap(picture);
    picture_->setGeometry(1, 1, picture.width(), picture.height());
    // The picture sits at (1, 1), leaving a one-pixel edge all round: the drawn 420 by 260 picture
    // gives a window of 422 by 262.
    setFixedSize(picture.width() + 2, picture.height() + 2);
    tick_count_ = 0;
    comFunctions::CenterForm(this);
}

void FaceForm::Timer1_Timer() {
    if (++tick_count_ >= kTicks) EndSplash();
}

void FaceForm::keyPressEvent(QKeyEvent*) { EndSplash(); }
void FaceForm::mousePressEvent(QMouseEvent*) { EndSplash(); }

void FaceForm::EndSplash() {
    if (ended_) return;
    ended_ = true;
    timer1_.stop();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::string folder = LearnerLogin::RegisteredLearnerFolder();
    if (!folder.empty() && LearnerLogin::EnterLearnerFolder(folder)) {
        // Deletion on close is deferred to the event loop, so the rest of this method may still
        // run.
        close();
        QGuiApplication::restoreOverrideCursor();
        OpenMainWindow();
    } else {
        KalvoGlobals::LoginAtStart = -1;
        close();
        auto* login = new RegisterForm();
        login->setAttribute(Qt::WA_DeleteOnClose);
        login->show();
    }
    QGuiApplication::restoreOverrideCursor();
}
