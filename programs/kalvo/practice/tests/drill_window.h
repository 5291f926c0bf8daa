// The practice windows as the review window opens them in the tests: the range
// dialog answered with its first pages, the window then on show, and pictures
// saved under the test's home.
#pragma once

#include <cstdlib>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTimer>

#include "programs/kalvo/review/range_form.h"
#include "programs/kalvo/review/tests/review_window.h"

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
