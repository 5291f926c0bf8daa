// The chooser and the marking list on a small demo installation, saved as
// pictures for a person to look at: <home>/card_chooser.png and card_list.png.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QProcess>
#include <QTreeWidget>

#include "platform/files/files.h"
#include "platform/paths/paths.h"
#include "platform/settings/settings.h"
#include "programs/common/folders/folder_lists.h"
#include "programs/common/form_setup.h"
#include "programs/ferranquist/mainbas.h"
#include "programs/ferranquist/select_file_form.h"
#include "programs/ferranquist/select_word_form.h"
#include "window-kit/skin_root.h"

namespace fs = std::filesystem;

namespace {

TEST(CardScreenshots, TheChooserAndTheListOnTheDemoInstallation) {
    static int argc = 1;
    static char name[] = "ferranquist_screenshots";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    const fs::path home = std::getenv("HOME");
    const fs::path root = home / "demo";
    fs::remove_all(root);
    QProcess demo;
    demo.start(std::getenv("KALVO_DEMO"), {"--fixture", "40", "--output", QString::fromStdString(root.string())});
    ASSERT_TRUE(demo.waitForFinished(240000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    setenv("KALVO_HOME", root.c_str(), 1);
    platform::set_drive_roots({"/"});
    std::error_code error;
    ASSERT_TRUE(platform::change_folder(root.string(), error));
    Mainbas::AppPath = root.string();
    Mainbas::CommandLineMode = false;
    comInterface::SetCaptionTexts(Mainbas::kNormalCaption, Mainbas::kDialogCaption);
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kCardSkinRoot));
    Mainbas::SetProgramEnding([] {});

    auto* chooser = new SelectFileForm();
    chooser->show();
    ASSERT_EQ(chooser->dirBack()->Path(), Mainbas::DefaultWordFolder());
    ASSERT_EQ(chooser->flTxt()->Names().size(), 3u);
    QApplication::processEvents();
    EXPECT_TRUE(chooser->grab().toImage().save(QString::fromStdString((home / "card_chooser.png").string())));

    chooser->btNext_Click();
    SelectWordForm* list = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<SelectWordForm*>(top); found && found->isVisible()) list = found;
    ASSERT_NE(list, nullptr);
    EXPECT_GT(list->lsvWord()->topLevelItemCount(), 0);
    list->lsvWord()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    list->lsvWord()->topLevelItem(2)->setSelected(true);
    QApplication::processEvents();
    EXPECT_TRUE(list->grab().toImage().save(QString::fromStdString((home / "card_list.png").string())));
    list->SwitchToSelectWord();
    QApplication::processEvents();
    EXPECT_TRUE(list->grab().toImage().save(QString::fromStdString((home / "card_list_selection.png").string())));
    list->close();
    chooser->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::use_default_drive_roots();
}

}  // namespace
