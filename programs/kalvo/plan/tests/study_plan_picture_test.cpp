// The study plan of a demo installation's first book, as a person sees it,
// with a few groups learned on different days: saved as "study_plan.png" in
// the test's home for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QTreeWidget>

#include "demo/installation.h"
#include "learning-data/caddock/records/page_records.h"
#include "learning-data/fixtures/book_fixture.h"
#include "platform/clock/clock.h"
#include "platform/settings/settings.h"
#include "programs/common/selector/group_plan.h"
#include "programs/common/selector/plan_form.h"
#include "programs/common/settings.h"
#include "window-kit/skin_root.h"

namespace {

namespace fs = std::filesystem;

// Builds a demo installation, gives one learner a partly learned book, and shows the group plan
// window long enough to check it and save its picture. The process is pointed at that installation
// through KALVO_HOME, the skin root and the current folder, all of which are shared with other
// tests in the process. The records and the current group must be written before the plan is
// loaded, and the plan is unloaded only after its window is gone. Without the default skin the
// test is skipped.
TEST(StudyPlan, APictureOnTheDemoInstallation) {
    const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR");
    if (!skin) GTEST_SKIP() << "KALVO_DEFAULT_SKIN_DIR is not set";
    const fs::path home = std::getenv("HOME");
    const fs::path root = home / "installations" / "demo";
    std::string error;
    ASSERT_TRUE(demo::build_fixture_installation(root.string(), 300, skin, error)) << error;
    // Copied into a string, since the pointer from getenv may not outlive the setenv below.
    const std::string previous_home = std::getenv("KALVO_HOME") ? std::getenv("KALVO_HOME") : "";
    setenv("KALVO_HOME", root.c_str(), 1);
    const std::string previous_root = window_kit::SkinRoot();
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kKalvoSkinRoot));
    fs::create_directories(root / "ann.KVR");
    fs::current_path(root / "ann.KVR");
    platform::settings::remove_section(ProgramSettings::kKalvoApplication, "ann.KVR");
    cmKalvoCommon::SetUserFolder("ann.KVR");

    // The first groups learned over the last weeks, the third one half.
    const int pages = caddock::vcGetBookPageNumAndOpenPageFile("1b0");
    // Counting the pages also opened the page file; only the count is needed here.
    caddock::vcClosePageTagFile();
    ASSERT_GT(pages, 10);
    const caddock::DaySerial today = platform::today_serial();
    caddock::fixtures::LearnerBook records;
    records.pages.assign(static_cast<std::size_t>(pages), caddock::PageTag{});
    for (int page = 0; page < 12; ++page)
        records.pages[static_cast<std::size_t>(page)] = caddock::fixtures::learned_page(today - 20 + page);
    // The first page after the learned ones. Those were learned on successive days, from twenty
    // days ago for page 0 to nine days ago for page 11.
    records.resume_page = 12;
    ASSERT_TRUE(caddock::fixtures::write_learner_book((root / "ann.KVR").string(), "1b0", records));
    // The stored 2 is expected back as highlighted group 3 below.
    cmKalvoCommon::SaveUserSetting("1b0PlanCurGroup", "2");

    SelectorMain::SelectorRequest request;
    request.book = "1b0";
    request.settings_section = "ann.KVR";
    // The same day that dated the records, so the plan's dates agree with them even if midnight
    // passes meanwhile.
    request.today = today;
    request.mode = "Group";
    request.result_file = "1b0.sel";
    request.host = "kalvo";
    SelectorMain::GroupPlan plan(request);
    ASSERT_TRUE(plan.Load());
    {
        // The window works on the plan by reference, so this block ends its life before Unload.
        SelectorMain::planForm form(plan);
        form.show();
        ASSERT_GE(form.List()->topLevelItemCount(), 3);
        EXPECT_EQ(form.HighlightedGroup(), 3);
        EXPECT_TRUE(form.grab().save(QString::fromStdString((home / "study_plan.png").string())));
    }
    plan.Unload();
    window_kit::SetSkinRoot(previous_root);
    setenv("KALVO_HOME", previous_home.c_str(), 1);
    fs::current_path(home);
}

}  // namespace
