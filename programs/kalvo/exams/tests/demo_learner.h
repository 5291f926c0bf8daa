// A learner "ann.KVR" on a demo installation built under the test's home, with
// pages 0 to 5 of book "1b0" learned over the last six days and never reviewed
// (all due), that book current; for the test's and the games' walks through the
// real selector.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QApplication>

#include "demo/installation.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/fixtures/book_fixture.h"
#include "platform/clock/clock.h"
#include "programs/common/settings.h"
#include "programs/kalvo/core/globals.h"
#include "window-kit/skin_root.h"

namespace demo_walk {

namespace fs = std::filesystem;

// The one application of a test program named `name`.
inline QApplication& Application(const char* name) {
    static int argc = 1;
    static std::string kept = name;
    static char* argv[] = {kept.data(), nullptr};
    static QApplication* application = new QApplication(argc, argv);
    return *application;
}

// Builds the installation at home/installations/demo with the skin folder
// `skin` and makes the learner the current one, the working folder theirs.
// Call through ASSERT_NO_FATAL_FAILURE.
inline void OpenLearnerWithDuePages(const char* skin, const fs::path& home) {
    const fs::path root = home / "installations" / "demo";
    std::string error;
    ASSERT_TRUE(demo::build_fixture_installation(root.string(), 120, skin, error)) << error;
    setenv("KALVO_HOME", root.c_str(), 1);
    KalvoGlobals::AppPath = root.string();
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kKalvoSkinRoot));
    fs::create_directories(root / "ann.KVR");
    fs::current_path(root / "ann.KVR");
    KalvoGlobals::UserFolder = "ann.KVR";
    cmKalvoCommon::SetUserFolder("ann.KVR");

    // Pages 0 to 5 learned over the last days and never reviewed: all due.
    const int pages = caddock::vcGetBookPageNumAndOpenPageFile("1b0");
    caddock::vcClosePageTagFile();
    ASSERT_GT(pages, 6);
    const caddock::DaySerial today = platform::today_serial();
    caddock::fixtures::LearnerBook records;
    records.pages.assign(static_cast<std::size_t>(pages), caddock::PageTag{});
    for (int page = 0; page < 6; ++page)
        records.pages[static_cast<std::size_t>(page)] = caddock::fixtures::learned_page(today - 6 + page);
    records.resume_page = 6;
    ASSERT_TRUE(caddock::fixtures::write_learner_book((root / "ann.KVR").string(), "1b0", records));
    KalvoGlobals::CurBook = "1b0";
    KalvoGlobals::CurBookTitle = "1b0";
    KalvoGlobals::IsNotebook = 0;
    KalvoGlobals::BookHasUnits = 0;
}

}  // namespace demo_walk
