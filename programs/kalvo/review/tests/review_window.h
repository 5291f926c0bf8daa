// The review window offscreen for the tests of its tools: the application, the
// program-wide study state of a book or notebook, the window as the main window
// loads it, keys as the window gets them, and what a box's picture holds.
#pragma once

#include <functional>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "platform/notify/recorder.h"
#include "programs/kalvo/review/review_form.h"
#include "programs/kalvo/review/tests/review_fixture.h"
#include "test-support/qt/application.h"
#include "test-support/qt/modal_answers.h"

using qt_test::Application;

inline void StudyBook(const std::string& book, int first_learning, std::vector<std::int32_t> pages = {}) {
    KalvoGlobals::CurBook = book;
    KalvoGlobals::CurBookTitle = Gbk("四级词汇");
    KalvoGlobals::IsFirstLearning = first_learning;
    KalvoGlobals::GroupFirstPage = KalvoGlobals::GroupLastPage = -1;
    KalvoGlobals::UnitMode = 0;
    KalvoGlobals::IsNotebook = 0;
    KalvoGlobals::CurNotebookNo = -1;
    KalvoGlobals::ReviewingMistakes = 0;
    KalvoGlobals::ChosenPages = std::move(pages);
    KalvoGlobals::ChosenUnits.clear();
    KalvoGlobals::FormReady = 0;
}

// The window as the main window loads it; closed without a question at the end.
struct OpenReview {
    QPointer<ReviewForm> form;
    OpenReview() {
        Application();
        form = new ReviewForm();
        form->resize(form->sizeHint());
        form->show();
    }
    ~OpenReview() {
        platform::NoticeRecorder no(platform::kAnswerNo);
        delete form.data();
    }
    ReviewForm* operator->() const { return form; }
};

// A key as the window gets it: to the control with the focus, else to the window.
inline bool Key(ReviewForm* form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = form->focusWidget() ? form->focusWidget() : form;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    return press.isAccepted();
}

// Whether the top 20 rows of the box's picture hold a pixel of exactly that colour.
inline bool HasPixel(QWidget* box, QColor colour) {
    const QImage image = box->grab().toImage();
    for (int y = 0; y < std::min(20, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

using qt_test::WhenModal;

// A book of the given words (English, GBK explanation) and its learner records.
inline void WriteWords(const ReviewInstallation& at, const std::string& id,
                       const std::vector<std::pair<std::string, std::string>>& words, fixtures::LearnerBook records) {
    std::vector<fixtures::BookWord> table;
    for (const auto& [english, meaning] : words) table.push_back({english, "", Gbk(meaning.c_str())});
    fixtures::write_book(at.books.string(), id, table);
    if (records.tags.empty()) records.tags = Degrees(static_cast<int>(words.size()));
    if (records.pages.empty()) records.pages.resize((words.size() + 6) / 7);
    fixtures::write_learner_book(at.learner.string(), id, records);
}
