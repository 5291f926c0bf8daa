/*
 * Shows the splash and turns its end into the opening of the main window. The constructor loads
 * the picture, sizes and centres the window and starts a one-shot timer. Timeout, key press and
 * mouse press all lead to EndSplash, where ended_ lets only the first through. That one closes the
 * window and runs OnEnd, which by default builds and shows DicForm.
 */
#include "programs/ombrel/face_form.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include "dictionary-engine/frame.h"
#include "dictionary-engine/windows/finger_windows.h"
#include "platform/paths/paths.h"
#include "programs/ombrel/dic_form.h"
#include "programs/ombrel/dic_main.h"
#include "programs/ombrel/dic_settings.h"
#include "window-kit/skin_root.h"

namespace {

// The skin's splash picture ("faceForm\splash"), else one drawn here.
QPixmap SplashPicture() {
    const std::string file = window_kit::FindPicture(window_kit::SkinFolderPath("faceForm"),
                                                     window_kit::CommonSkinFolderPath(), "splash");
    if (!file.empty()) {
        QPixmap picture(QString::fromStdString(platform::resolve_path(file)));
        // A file that exists but cannot be decoded gives a null pixmap, and the drawn picture is
        // used instead.
        if (!picture.isNull()) return picture;
    }
    QPixmap picture(faceForm::kWidth, faceForm::kHeight);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, faceForm::kHeight);
    sky.setColorAt(0, QColor(28, 70, 132));
    sky.setColorAt(1, QColor(64, 128, 196));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(QColor(255, 255, 255, 60));
    for (int x = -faceForm::kHeight; x < faceForm::kWidth; x += 24) painter.drawLine(x, faceForm::kHeight, x + faceForm::kHeight, 0);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(52);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 70, faceForm::kWidth, 80), Qt::AlignCenter, QStringLiteral("Ombrel"));
    font.setPixelSize(24);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 160, faceForm::kWidth, 40), Qt::AlignCenter, QStringLiteral("Tarvin英语 · 英汉双向词典"));
    font.setPixelSize(14);
    painter.setFont(font);
    painter.drawText(QRect(0, 250, faceForm::kWidth, 30), Qt::AlignCenter,
                     QStringLiteral("查词 · 例句 · 近义词与反义词 · 屏幕取词"));
    return picture;
}

}  // namespace

// Returns a reference to the stored function, so assigning to the result replaces what the
// splash's end does.
std::function<void()>& faceForm::OnEnd() {
    static std::function<void()> on_end = [] { StartMainWindow(); };
    return on_end;
}

faceForm::faceForm(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Ombrel"));
    setObjectName(QStringLiteral("faceForm"));
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Must follow the creation of Picture1, which it fills. The timer below starts here and not on
    // show, so its 3000 ms count from construction.
    Form_Load();
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &faceForm::Timer1_Timer);
    Timer1.start(kTimerMilliseconds);
}

void faceForm::Form_Load() {
    const QPixmap picture = SplashPicture();
    Picture1->setPixmap(picture);
    Picture1->setGeometry(0, 0, picture.width(), picture.height());
    // The picture decides the window's size, so a skin's picture may differ from kWidth by
    // kHeight. Centring has to wait for this size.
    setFixedSize(picture.size());
    ombrel::vcGetScreenExtent(DICMAIN::ScreenWidth, DICMAIN::ScreenHeight);
    ombrel::vcMiddleWindow(this, DICMAIN::ScreenWidth, DICMAIN::ScreenHeight);
}

void faceForm::Timer1_Timer() { EndSplash(); }
void faceForm::keyPressEvent(QKeyEvent*) { EndSplash(); }
void faceForm::mousePressEvent(QMouseEvent*) { EndSplash(); }

// ended_ is set before anything else so that a click followed by a timeout opens one main window,
// not two. With WA_DeleteOnClose, Qt defers the deletion to the event loop, so the object is still
// alive while OnEnd runs.
void faceForm::EndSplash() {
    if (ended_) return;
    ended_ = true;
    Timer1.stop();
    close();
    if (OnEnd()) OnEnd()();
}

// The engine receives both settings before DicForm is built. The form deletes itself on closing,
// so no pointer to it is kept.
void faceForm::StartMainWindow() {
    DicSettings::Values& settings = DicSettings::Current();
    DicSettings::ReadStartValues(settings);
    ombrel::vcSetEnglishMeanFirst(settings.FingerEfirst);
    // The mini toolbar comes with its own window.
    ombrel::vcSetIfIe5(settings.UsingIe5);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    auto* form = new DicForm();
    form->setAttribute(Qt::WA_DeleteOnClose);
    QGuiApplication::restoreOverrideCursor();
    form->ShowAtStart();
}
