// A learner on a small demo installation, for the tests that go through the
// main program's real windows offscreen: ten real CET-4 words as ECDICT lists
// them, the installation the demo builder makes from them, the learner "tom"
// registered and logged in, and the clicks and answers those tests give.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QTimer>
#include <QtTest/QTest>

#include "demo/installation.h"
#include "learning-data/caddock/notebooks/notebooks.h"
#include "programs/common/settings.h"
#include "programs/kalvo/books/book_maintenance.h"
#include "programs/kalvo/books/select_book_form.h"
#include "programs/kalvo/core/main_form.h"
#include "programs/kalvo/review/tests/review_fixture.h"
#include "programs/kalvo/core/globals.h"
#include "window-kit/click_dispatch.h"
#include "window-kit/control_identity.h"
#include "window-kit/skin_root.h"

namespace fs = std::filesystem;

// Ten CET-4 words as ECDICT lists them (IPA, English and Chinese glosses, tags, ranks).
inline constexpr const char* kEcdictTable =
    "word,phonetic,definition,translation,pos,collins,oxford,tag,bnc,frq,exchange,detail,audio\n"
    "abandon,\xC9\x99'b\xC3\xA6nd\xC9\x99n,v. leave behind,v. \xE6\x94\xBE\xE5\xBC\x83,,3,1,cet4 ky,3000,2500,,,\n"
    "ability,\xC9\x99'b\xC9\xAAl\xC9\xAAti,n. power to do,n. \xE8\x83\xBD\xE5\x8A\x9B,,5,1,cet4,900,800,,,\n"
    "absent,'\xC3\xA6" "bs\xC9\x99nt,a. not present,a. \xE7\xBC\xBA\xE5\xB8\xAD\xE7\x9A\x84,,3,1,cet4,4000,3800,,,\n"
    "absolute,'\xC3\xA6" "bs\xC9\x99lu\xCB\x90t,a. complete,a. \xE7\xBB\x9D\xE5\xAF\xB9\xE7\x9A\x84,,4,1,cet4,2500,2300,,,\n"
    "absorb,\xC9\x99" "b'z\xC9\x94\xCB\x90" "b,v. take in,v. \xE5\x90\xB8\xE6\x94\xB6,,3,1,cet4,3500,3300,,,\n"
    "abstract,'\xC3\xA6" "bstr\xC3\xA6kt,a. not concrete,a. \xE6\x8A\xBD\xE8\xB1\xA1\xE7\x9A\x84,,3,1,cet4,3200,3100,,,\n"
    "academic,\xCB\x8C\xC3\xA6k\xC9\x99'dem\xC9\xAAk,a. of schools,a. \xE5\xAD\xA6\xE6\x9C\xAF\xE7\x9A\x84,,4,1,cet4,1800,1700,,,\n"
    "accent,'\xC3\xA6ks\xC9\x99nt,n. way of speaking,n. \xE5\x8F\xA3\xE9\x9F\xB3,,3,1,cet4,5000,4500,,,\n"
    "accept,\xC9\x99k'sept,v. receive,v. \xE6\x8E\xA5\xE5\x8F\x97,,5,1,cet4,700,600,,,\n"
    "access,'\xC3\xA6kses,n. a way in,n. \xE9\x80\x9A\xE9\x81\x93,,4,1,cet4,1500,1400,,,\n";

inline fs::path BuildDemo(const std::string& name) {
    const fs::path home(std::getenv("HOME"));
    const fs::path csv = home / "ecdict-small" / "package" / "assets" / "ecdict.csv";
    fs::create_directories(csv.parent_path());
    std::ofstream(csv, std::ios::binary) << kEcdictTable;
    std::ofstream(csv.parent_path().parent_path() / "LICENSE") << "MIT License (ECDICT)";
    demo::BuildOptions options;
    options.target = (home / "installations" / name).string();
    options.ecdict_csv = csv.string();
    options.tone_sounds = true;
    if (const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR")) options.skin = skin;
    if (const char* fonts = std::getenv("KALVO_FONTS_DIR")) options.fonts = fonts;
    fs::remove_all(options.target);
    demo::BuildSummary summary;
    std::string error;
    EXPECT_TRUE(demo::build_installation(options, summary, error)) << error;
    return options.target;
}

// The learner "tom" registered and logged in, his twenty notebooks made.
inline fs::path LogIn(const fs::path& root) {
    const fs::path learner = root / "tom.KVR";
    fs::create_directories(learner);
    setenv("KALVO_HOME", root.c_str(), 1);
    KalvoGlobals::AppPath = root.string();
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kKalvoSkinRoot));
    fs::current_path(learner);
    caddock::vcCreateNoteBook(20);
    // The screen face "pron", as the program adds it at its start.
    QFontDatabase::addApplicationFont(QString::fromStdString((root / "font" / "pron.fon").string()));
    KalvoGlobals::UserFolder = "tom.KVR";
    KalvoGlobals::LearnerName = "tom";
    cmKalvoCommon::SetUserFolder("tom.KVR");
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
