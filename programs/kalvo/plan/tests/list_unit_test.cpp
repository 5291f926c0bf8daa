// The unit chooser of the review window offscreen: rows named by the chosen
// units, the position its OK hands back, units outside the unit file, a unit
// learned in the window, and intervals changed between two openings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QListWidget>
#include <QTreeWidget>

#include "learning-data/caddock/records/book_library.h"
#include "learning-data/fixtures/book_fixture.h"
#include "platform/clock/clock.h"
#include "platform/settings/settings.h"
#include "platform/text/gbk.h"
#include "programs/common/functions.h"
#include "programs/common/selector/selector_messages.h"
#include "programs/common/settings.h"
#include "programs/kalvo/plan/list_unit_form.h"
#include "window-kit/skin_root.h"

namespace {

namespace fs = std::filesystem;
namespace fixtures = caddock::fixtures;
constexpr const char* kLearner = "tom.KVR";

QString Utf(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

// A picture for a person to look at.
void SavePicture(QWidget& form) {
    form.show();
    EXPECT_TRUE(form.grab().save(QString::fromUtf8(std::getenv("HOME")) + "/list_unit_form.png"));
}

// A book of 60 words in eight units, its library open as the review window keeps it.
class UnitChooser : public ::testing::Test {
protected:
    fs::path root = fs::path(std::getenv("HOME")) / "installations" / "chooser";
    std::vector<caddock::UnitRecord> units;
    std::vector<std::int32_t> index;
    caddock::DaySerial today = platform::today_serial();
    std::string kit_root_;

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(root / "bdclib");
        fs::create_directories(root / kLearner);
        fixtures::write_book((root / "bdclib").string(), "1b1", fixtures::numbered_words(60));
        fs::current_path(root / kLearner);
        platform::settings::remove_section(ProgramSettings::kKalvoApplication, kLearner);
        cmKalvoCommon::SetUserFolder(kLearner);
        for (int u = 0; u < 8; ++u) units.push_back(fixtures::make_unit("Lesson " + std::to_string(u + 1), u * 7, 7));
        caddock::vcOpenBookIdxAndReturnNum("1b1");
        caddock::vcReadBookIndex(index);
        caddock::vcCloseBookIdx();
        ASSERT_GE(caddock::vcOpenBookLib("1b1"), 0);
        // The default skin, so that the picture shows the buttons.
        kit_root_ = window_kit::SkinRoot();
        if (const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR"))
            window_kit::SetSkinRoot(std::string(skin) + "/kalvointerface");
    }
    void TearDown() override {
        window_kit::SetSkinRoot(kit_root_);
        caddock::vcCloseBookLib();
        fs::current_path(root.parent_path());
        fs::remove_all(root);
    }
};

TEST_F(UnitChooser, RowsAreTheChosenUnitsAndOkHandsBackThePosition) {
    const std::vector<std::int32_t> chosen{2, 5, 7, 12};  // unit 12 is not in the unit file
    int handed = -1;
    ListUnitForm form({chosen, units, index, 60, 1}, [&](int position) { handed = position; });
    form.ArrangeSrcDateList(1);
    form.lsvUnit_Click();
    ASSERT_EQ(form.List()->topLevelItemCount(), 3);
    QStringList numbers;
    for (int i = 0; i < 3; ++i) numbers << form.List()->topLevelItem(i)->text(0);
    EXPECT_EQ(numbers, (QStringList{"3", "6", "8"}));
    // The unit now shown is highlighted and previewed.
    EXPECT_TRUE(form.List()->topLevelItem(1)->isSelected());
    ASSERT_EQ(form.Preview()->count(), 7);
    EXPECT_EQ(form.Preview()->item(0)->text(), "word00035");
    // Not learned: the number and the title alone.
    EXPECT_EQ(form.List()->topLevelItem(1)->text(1), "");
    EXPECT_EQ(form.List()->topLevelItem(1)->text(5), "Lesson 6");

    SavePicture(form);
    form.btOk_click();
    EXPECT_EQ(handed, 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);

    ListUnitForm cancelled({chosen, units, index, 60, 0}, [&](int position) { handed = position; });
    cancelled.ArrangeSrcDateList(0);
    cancelled.List()->topLevelItem(2)->setSelected(true);
    cancelled.btCancel_click();
    EXPECT_EQ(handed, 1);
}

TEST_F(UnitChooser, AUnitLearnedInTheWindowIsDueTodayAndNewIntervalsShowNextTime) {
    units[2].head = fixtures::learned_page(today);          // learned since the review window opened
    units[5].head = fixtures::learned_page(today - 1, {today - 1});
    const std::vector<std::int32_t> chosen{2, 5};
    {
        ListUnitForm form({chosen, units, index, 60, 0}, {});
        form.ArrangeSrcDateList(0);
        QTreeWidgetItem* learned = form.List()->topLevelItem(0);
        EXPECT_EQ(learned->text(1).toStdString(), platform::gbk_to_utf8(comFunctions::FormatDateDotted(today)));
        EXPECT_EQ(learned->text(2), "0");
        EXPECT_EQ(learned->text(4), Utf(SelectorMessages::kDue));
        EXPECT_EQ(form.List()->topLevelItem(1)->text(4), Utf(SelectorMessages::kDue));  // its second review, a day on
    }
    // The learner's own table: the second review three days after learning.
    cmKalvoCommon::SaveUserSetting("DefaultInterval", "0");
    cmKalvoCommon::SaveUserSetting("UserInterval1", "3");
    ListUnitForm form({chosen, units, index, 60, 0}, {});
    form.ArrangeSrcDateList(0);
    EXPECT_EQ(form.List()->topLevelItem(1)->text(4), "");
    const auto rows = KalvoPlan::UnitChooserRows(chosen, units, {0, 3, 4, 9, 29, 59, 99}, today);
    EXPECT_EQ(form.List()->topLevelItem(1)->text(3).toStdString(), platform::gbk_to_utf8(rows[1].next_day));
}

}  // namespace
