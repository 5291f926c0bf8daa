// A learner on a small demo installation, for the tests that go through the
// main program's real windows offscreen: the installation the demo builder makes
// from ten real CET-4 words, the learner "tom" registered and logged in, and the
// clicks and answers those tests give.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QTimer>
#include <QtTest/QTest>

#include "learning-data/caddock/notebooks/notebooks.h"
#include "programs/common/settings.h"
#include "programs/kalvo/books/book_maintenance.h"
#include "programs/kalvo/books/select_book_form.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/review/tests/review_fixture.h"
#include "programs/kalvo/core/globals.h"
#include "test-support/learner/demo_learner.h"
#include "window-kit/click_dispatch.h"
#include "window-kit/control_identity.h"

namespace fs = std::filesystem;

// The demo installation `name` built from ten real CET-4 words.
inline fs::path BuildDemo(const std::string& name) {
    fs::path root;
    std::string error;
    EXPECT_TRUE(test_learner::BuildEcdictDemo(name, test_learner::kTenCet4Words, root, error)) << error;
    return root;
}

// The learner "tom" registered and logged in, his twenty notebooks made.
inline fs::path LogIn(const fs::path& root) {
    const fs::path learner = root / "tom.KVR";
    test_learner::UseInstallation(root);
    test_learner::LogIn(root, "tom");
    caddock::vcCreateNoteBook(20);
    // The screen face "pron", as the program adds it at its start.
    QFontDatabase::addApplicationFont(QString::fromStdString((root / "font" / "pron.fon").string()));
    TurnOffReviewTips("tom.KVR");
    for (const char* key : {"DefaultBook", "ShowBackGround", "ShowGrade"})
        cmKalvoCommon::SaveUserSetting(key, LearnerSettings::DefaultValue(key));
    cmKalvoCommon::SaveUserSetting("ReviewStyle", "Auto");
    cmKalvoCommon::SaveUserSetting("ShowWordColor", "1");
    ProgramSettings::Save("kalvo7", "User", "hintLearnBook", "0");
    KalvoGlobals::ShowBackground = 0;
    KalvoGlobals::ResetBookCounters();
    KalvoGlobals::IsNotebook = 0;
    KalvoGlobals::ReviewingMistakes = 0;
    return learner;
}

template <typename Window>
Window* Shown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<Window*>(window); form && form->isVisible()) return form;
    return nullptr;
}

inline void ClickButton(QWidget* form, const char* tag) {
    for (QWidget* control : window_kit::controlsNamed(form, "btFunction"))
        if (window_kit::controlTag(control) == tag) {
            QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
            return;
        }
    ADD_FAILURE() << "no button " << tag;
}

inline void Settle() {
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The review style window, when it is up: OK with the stored style; then OK
// to the selector's message when one comes (its text into `said`).
inline void AnswerReviewStyle(QString* said = nullptr) {
    QTimer::singleShot(0, [said] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        QTimer::singleShot(0, [said] {
            QWidget* message = QApplication::activeModalWidget();
            if (!message) return;
            if (said) {
                for (QLabel* label : message->findChildren<QLabel*>()) *said += label->text();
            }
            ClickButton(message, "btOk");
        });
        ClickButton(modal, "btOk");
    });
}

// The book chooser of the main window: 四级词汇 of 大学英语 chosen to learn.
inline void ChooseCet4Book(MainForm* main) {
    window_kit::dispatchClick(main, "btSelectBook");
    SelectBookForm* chooser = Shown<SelectBookForm>();
    ASSERT_NE(chooser, nullptr);
    for (int row = 0; row < chooser->ClassList()->count(); ++row)
        if (chooser->ClassList()->item(row)->text() == QString::fromUtf8("大学英语")) chooser->ClassList()->setCurrentRow(row);
    for (int row = 0; row < chooser->BookList()->count(); ++row)
        if (chooser->BookList()->item(row)->text() == QString::fromUtf8("四级词汇")) chooser->BookList()->setCurrentRow(row);
    BookMaintenance::SetQuestionAnswerer([](std::string_view) { return false; });
    ClickButton(chooser, "btLearnThis");
    BookMaintenance::SetQuestionAnswerer({});
    Settle();
}
