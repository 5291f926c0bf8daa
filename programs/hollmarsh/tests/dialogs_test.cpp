// The two dialogs offscreen: the edition choice, the learner list of a chosen
// folder, the refusals behind "升  级", a double click that upgrades, and
// pictures of both dialogs on a fabricated old installation for a person
// (<home>/hollmarsh_main_form.png, <home>/hollmarsh_restore_form.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "programs/common/folders/folder_lists.h"
#include "programs/hollmarsh/main_form.h"
#include "programs/hollmarsh/restore_form.h"
#include "programs/hollmarsh/tests/fixture.h"
#include "test-support/qt/modal_answers.h"

namespace {

using namespace upgrade_fixture;

// Looks up by object name and gives null when there is no such child. The callers use the result
// at once, so a renamed button crashes the test instead of failing an expectation.
QPushButton* Button(QWidget* form, const char* name) { return form->findChild<QPushButton*>(name); }

std::vector<std::string> Rows(QListWidget* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->count(); ++i) rows.push_back(list->item(i)->text().toStdString());
    return rows;
}

void Save(QWidget* form, const char* name) {
    const fs::path picture = fs::path(std::getenv("HOME")) / name;
    EXPECT_TRUE(form->grab().toImage().save(QString::fromStdString(picture.string()))) << picture;
}

TEST(Dialogs, TheEditionDialogStartsOnThe2003EditionInTheInstallation) {
    const fs::path current = MakeNewInstallation("edition");
    // Starts one level too deep, in the learner's folder; the checks below show that building the
    // form makes the installation the current folder.
    fs::current_path(current / "tom.KVR");  // as the main program starts it
    MainForm form;
    EXPECT_EQ(form.NewInstallFolder(), current.string());
    std::error_code error;
    EXPECT_EQ(platform::current_folder(error), current.string());
    EXPECT_TRUE(form.rbVersion(1)->isChecked());
    EXPECT_EQ(form.UpgradeEdition(), hollmarsh::Edition::Kalvo2003);
    QTest::mouseClick(form.rbVersion(0), Qt::LeftButton);
    EXPECT_EQ(form.UpgradeEdition(), hollmarsh::Edition::Kalvo2001);
    form.show();
    QApplication::processEvents();
    Save(&form, "hollmarsh_main_form.png");

    // OK opens the second dialog; its Cancel comes back, and the edition dialog stays.
    bool second_seen = false;
    // Has to be registered before OK is clicked, since second_seen is checked as soon as click
    // returns.
    qt_test::WhenModal<RestoreForm>([&second_seen](RestoreForm* restore) {
        second_seen = true;
        Button(restore, "btReturn")->click();
    });
    Button(&form, "btOk")->click();
    EXPECT_TRUE(second_seen);
    EXPECT_TRUE(form.isVisible());
}

TEST(Dialogs, TheLearnerListFollowsTheFolderAndUpgradeRefusesOrRuns) {
    const fs::path current = MakeNewInstallation("restore");
    WriteMaps(current);
    const OldInstallation old = MakeOld2003(current);
    // An empty folder is enough to count as a learner. Bob takes row 0, so the double click on ann
    // further down tests a row other than the preselected one.
    fs::create_directories(old.root / "Bob.kvr");
    fs::create_directories(current.parent_path() / "empty");

    RestoreForm form(hollmarsh::Edition::Kalvo2003, current.string());
    // At first the folder list shows the current installation, with its own learner.
    EXPECT_EQ(Rows(form.lsUser()), std::vector<std::string>{"tom"});
    {
        // The block matters: the destructor of Answers puts the previous notifier back, so each
        // step sees just its own notices.
        Answers answers(true, true);
        Button(&form, "btBackup")->click();
        EXPECT_EQ(answers.Texts(), std::vector<std::string>{std::string(UpgradeTexts::kInsideInstallation)});
    }
    ASSERT_TRUE(form.dirBack()->SetPath((current.parent_path() / "empty").string()));
    EXPECT_TRUE(Rows(form.lsUser()).empty());
    {
        Answers answers(true, true);
        Button(&form, "btBackup")->click();
        EXPECT_EQ(answers.Texts(), std::vector<std::string>{std::string(UpgradeTexts::kNoLearners)});
    }
    // A drive that cannot be read is told and changes nothing.
    {
        // The second root is a path that was not created; the test selects it as drive d.
        platform::set_drive_roots({"/", (current.parent_path() / "no such drive").string()});
        RestoreForm other(hollmarsh::Edition::Kalvo2003, current.string());
        Answers answers(true, true);
        other.drvBack()->setCurrentIndex(other.drvBack()->IndexOf('d'));
        EXPECT_EQ(answers.Texts(), std::vector<std::string>{std::string(UpgradeTexts::kDriveUnreadable)});
        EXPECT_EQ(other.dirBack()->Path(), current.string());
        EXPECT_EQ(Rows(other.lsUser()), std::vector<std::string>{"tom"});
        // The roots outlive the form, so they are reset here for whatever runs next.
        platform::use_default_drive_roots();
    }
    ASSERT_TRUE(form.dirBack()->SetPath(old.root.string()));
    EXPECT_EQ(Rows(form.lsUser()), (std::vector<std::string>{"Bob", "ann"}));
    EXPECT_EQ(form.lsUser()->currentRow(), 0);
    // The form must be shown and its events handled before visualItemRect is used below, so that
    // the rows are laid out.
    form.show();
    QApplication::processEvents();
    Save(&form, "hollmarsh_restore_form.png");

    // A double click on a learner runs the upgrade at once.
    Answers answers(true, false);
    QListWidgetItem* ann = form.lsUser()->item(1);
    form.lsUser()->setCurrentItem(ann);
    const QRect place = form.lsUser()->visualItemRect(ann);
    // Mouse events go to the viewport, the child widget that receives them in a Qt item view;
    // visualItemRect answers in the same coordinates.
    QTest::mouseClick(form.lsUser()->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(form.lsUser()->viewport(), Qt::LeftButton, {}, place.center());
    EXPECT_TRUE(form.Upgraded());
    EXPECT_EQ(Read(current / "ann.KVR" / "1b2.tag"), "tags 1b1");
    ASSERT_FALSE(answers.notices.empty());
    // Compares the start alone, because more lines follow the first in the closing message.
    EXPECT_EQ(answers.notices.back().text.substr(0, UpgradeTexts::kDoneLine1.size()), UpgradeTexts::kDoneLine1);
}

// One click on a folder lists that folder's learners at once, whichever
// folder was highlighted before.
TEST(Dialogs, ASingleClickOnAFolderListsItsOwnLearners) {
    const fs::path current = MakeNewInstallation("restore-clicks");
    const fs::path old = current.parent_path() / "old-editions";
    // The folder "none" holds a subfolder without the .kvr ending, so its learner list must come
    // out empty.
    for (const char* learner : {"one/amy.kvr", "two/ben.kvr", "two/cal.kvr", "none/notes"})
        fs::create_directories(old / learner);
    RestoreForm form(hollmarsh::Edition::Kalvo2003, current.string());
    ASSERT_TRUE(form.dirBack()->SetPath(old.string()));
    form.show();
    QApplication::processEvents();
    // Finds the row by the last part of the path stored in the item, not by the text shown, and
    // answers false when no row matches.
    auto click = [&form](const std::string& name) {
        FolderList* folders = form.dirBack();
        for (int row = 0; row < folders->count(); ++row) {
            QListWidgetItem* item = folders->item(row);
            if (fs::path(item->data(Qt::UserRole).toString().toStdString()).filename() != name) continue;
            QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, folders->visualItemRect(item).center());
            return true;
        }
        return false;
    };
    // Neighbouring entries expect different learners, so a handler that read the previous
    // selection would fail: the second click must give ben and cal, where a late reading would
    // still give amy. Going back to "one" after "none" checks that an empty list fills again.
    const std::pair<const char*, std::vector<std::string>> clicks[] = {
        {"one", {"amy"}}, {"two", {"ben", "cal"}}, {"none", {}}, {"one", {"amy"}}, {"two", {"ben", "cal"}},
    };
    for (const auto& [folder, learners] : clicks) {
        // The next pass looks for a sibling folder, so this works as long as a single click
        // highlights a folder without opening it.
        ASSERT_TRUE(click(folder)) << folder << " is not listed";
        EXPECT_EQ(Rows(form.lsUser()), learners) << "after a click on " << folder;
        EXPECT_EQ(fs::path(form.dirBack()->ChosenFolder()).filename(), folder);
    }
}

}  // namespace
