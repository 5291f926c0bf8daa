// The practice windows as the review window opens them in the tests: the range
// dialog answered with its first pages, the window then on show, and pictures
// saved under the test's home.
#pragma once

#include <cstdlib>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "programs/kalvo/core/background_form.h"
#include "programs/kalvo/core/globals.h"

#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "window-kit/control_identity.h"

// Answers the range dialog the review window opens next: the first `pages` pages.
inline void AnswerRangeDialog(int pages) {
    QTimer::singleShot(0, [pages] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* range = qobject_cast<RangeForm*>(window); range && range->isVisible()) {
                if (range->AllTicked()) range->ToggleAll();
                range->TotalBox()->setText(QString::number(pages));
                range->btOk_click();
                return;
            }
    });
}

template <typename Form>
Form* Shown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<Form*>(window); form && form->isVisible()) return form;
    return nullptr;
}

// The window the review window's `button` opens over its first page; null when none is on show.
template <typename Form>
Form* OpenFromReview(ReviewForm* review, const char* button) {
    AnswerRangeDialog(1);
    review->btFunction_Click(button);
    return Shown<Form>();
}

// How many pixels of the image have this colour.
inline int Pixels(const QImage& image, QColor colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
    return n;
}

inline void Save(QWidget* window, const char* name) {
    window->grab().save(QString::fromLocal8Bit(std::getenv("HOME")) + "/" + name);
}

// A skinned button of the window by its Tag, pressed and released on it as the
// learner clicks it.
inline void ClickButton(QWidget* window, const char* tag) {
    for (QWidget* control : window_kit::formControls(window))
        if (window_kit::controlTag(control) == QLatin1String(tag)) {
            QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
            return;
        }
    ADD_FAILURE() << "no button " << tag;
}

inline bool ButtonShown(QWidget* window, const char* tag) {
    for (QWidget* control : window_kit::formControls(window))
        if (window_kit::controlTag(control) == QLatin1String(tag)) return control->isVisible();
    return false;
}

// The title band of a practice window over the full-screen background, with the
// background off at the start: the program's caption; "btWinMax" shows the
// background, "btWinMin" hides it with the window, the window back in its normal
// state brings it back, and "btWinNormal" hides it again.
template <typename Form>
void ExpectTitleBandOverBackground(const char* review_button) {
    KalvoGlobals::ShowBackground = 0;
    OpenReview review;
    QPointer<Form> window = OpenFromReview<Form>(review.form, review_button);
    ASSERT_NE(window, nullptr);
    KalvoGlobals::LoadBackgroundWindows();
    QWidget* background = KalvoGlobals::BackgroundWindow();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(window->windowTitle(), "Kalvo7.0");
    EXPECT_TRUE(ButtonShown(window, "btWinMax"));
    EXPECT_FALSE(ButtonShown(window, "btWinNormal"));
    ClickButton(window, "btWinMax");
    EXPECT_NE(KalvoGlobals::ShowBackground, 0);
    EXPECT_TRUE(background->isVisible());
    EXPECT_TRUE(ButtonShown(window, "btWinNormal"));
    EXPECT_FALSE(ButtonShown(window, "btWinMax"));
    ClickButton(window, "btWinMin");
    EXPECT_TRUE(window->isMinimized());
    EXPECT_FALSE(background->isVisible()) << "minimised, the background goes with the window";
    window->showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(background->isVisible()) << "back in its normal state, the background comes back";
    ClickButton(window, "btWinNormal");
    EXPECT_EQ(KalvoGlobals::ShowBackground, 0);
    EXPECT_FALSE(background->isVisible());
    EXPECT_TRUE(ButtonShown(window, "btWinMax"));
    window->btExit_click();
}
