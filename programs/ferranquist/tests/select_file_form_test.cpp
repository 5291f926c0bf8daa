// The word-file chooser offscreen: folders and files, the hand-over to the
// marking list and back, deleting files, the sound copy from a fake disc, and
// the settings it keeps. Also the program itself, started with a word list.
#include <QListWidget>
#include <QProcess>
#include <QTest>

#include "card_fixture.h"
#include "platform/notify/recorder.h"
#include "platform/presence/presence.h"
#include "platform/settings/settings.h"
#include "platform/text/gbk.h"
#include "programs/common/folders/folder_lists.h"
#include "programs/ferranquist/card_messages.h"
#include "programs/ferranquist/select_file_form.h"
#include "programs/ferranquist/select_word_form.h"

namespace {

using namespace card_fixture;

const std::string kDefaultFolderName = "Ferranquist\xE8\xAF\x8D\xE5\xBA\x93";  // Ferranquist词库

class Chooser : public Installation {
protected:
    void SetUp() override {
        Installation::SetUp();
        Mainbas::CommandLineMode = false;
        library_ = root_ / kDefaultFolderName;
        fs::remove_all(library_);
        for (const char* name : {"a.txt", "b.TXT", "c.txt"}) Write(library_ / name, std::string(name) + "\r\n");
        Write(library_ / "notes.doc", "");
        Write(library_ / "more" / "x.txt", "xylophone\r\n");
        for (const char* key : {"WordFileDrive", "WordFilePath"}) platform::settings::remove("ferranquist", "user", key);
    }
    std::vector<std::string> Files(SelectFileForm& form) { return form.flTxt()->Names(); }
    fs::path library_;
};

TEST_F(Chooser, AClickedFolderIsTheChosenOneWhileClosingSavesTheOpenOne) {
    auto* form = new SelectFileForm();
    form->show();
    ASSERT_EQ(form->dirBack()->Path(), library_.string()) << "the default folder of word files";
    EXPECT_EQ(Files(*form), (std::vector<std::string>{"a.txt", "b.TXT", "c.txt"}));
    EXPECT_EQ(form->flTxt()->SelectedName(), "a.txt");

    // One click on "more" shows its files; "next" takes that folder.
    QListWidget* folders = form->dirBack();
    QListWidgetItem* more = folders->item(folders->count() - 1);
    ASSERT_EQ(more->data(Qt::UserRole).toString().toStdString(), (library_ / "more").string());
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, folders->visualItemRect(more).center());
    EXPECT_EQ(Files(*form), std::vector<std::string>{"x.txt"});
    EXPECT_EQ(form->dirBack()->Path(), library_.string());
    form->btNext_Click();
    EXPECT_EQ(Mainbas::WordFolder, (library_ / "more").string() + "/");
    EXPECT_EQ(Mainbas::WordFileName, "x.txt");
    EXPECT_FALSE(form->isVisible());
    auto* list = qobject_cast<SelectWordForm*>(QApplication::activeWindow() ? QApplication::activeWindow() : nullptr);
    if (!list)
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<SelectWordForm*>(top); found && found->isVisible()) list = found;
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Rows().size(), 1u);
    EXPECT_EQ(Mainbas::MarkedCount, 1);

    // Closing the list brings the chooser back; closing the chooser ends the program.
    list->btWinClose_click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ended_, 0);
    form->btExit_click();
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(platform::settings::get("ferranquist", "user", "WordFilePath", ""),
              platform::to_suite_path(library_.string()));
    EXPECT_EQ(platform::settings::get("ferranquist", "user", "WordFileDrive", ""), "c:");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SelectFileForm::Current(), nullptr);

    // The next chooser opens where this one was.
    SelectFileForm again;
    EXPECT_EQ(again.dirBack()->Path(), library_.string());
}

TEST_F(Chooser, DeletingAFileSelectsTheOneAtItsPlaceOrTheNewLast) {
    SelectFileForm form;
    platform::NoticeRecorder yes(platform::kAnswerYes);
    form.flTxt()->SelectName("c.txt");
    form.btDeleteFile_Click();
    ASSERT_EQ(yes.notices.size(), 1u);
    EXPECT_EQ(yes.notices[0].text, platform::utf8_to_gbk("真的要从硬盘上彻底删除 c.txt 文件吗？"));
    EXPECT_FALSE(fs::exists(library_ / "c.txt"));
    EXPECT_EQ(form.flTxt()->SelectedName(), "b.TXT") << "the new last";
    form.flTxt()->SelectName("a.txt");
    form.btDeleteFile_Click();
    EXPECT_EQ(form.flTxt()->SelectedName(), "b.TXT") << "the one now at its place";

    {
        platform::NoticeRecorder no(platform::kAnswerNo);
        form.btDeleteFile_Click();
        EXPECT_TRUE(fs::exists(library_ / "b.TXT"));
    }
    form.btDeleteFile_Click();
    EXPECT_TRUE(form.flTxt()->Names().empty());
    EXPECT_EQ(form.flTxt()->SelectedRow(), -1) << "deleting the only file leaves nothing selected";
    platform::NoticeRecorder no(platform::kAnswerNo);
    for (const char* action : {"btNext_Click", "btEdit_Click", "btDeleteFile_Click", "btAppendMean_Click"})
        QMetaObject::invokeMethod(&form, action);
    ASSERT_EQ(no.notices.size(), 4u);
    EXPECT_EQ(no.notices[0].text, CardMessages::kNoWordFileChosen);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(no.notices[i].text, CardMessages::kNoFileChosen);
}

TEST_F(Chooser, EditHandsTheChosenFileToTheDesktopsOpenerAsOneAbsolutePath) {
    // A stand-in opener on the PATH that records what it was given.
    const fs::path tools = root_.parent_path() / "tools";
    const std::string path = PutStubOpenerFirst(tools);
    Write(library_ / "more" / "two words; $(rm x).txt", "apple\r\n");
    SelectFileForm form;
    ASSERT_TRUE(form.dirBack()->SetPath((library_ / "more").string()));
    ASSERT_TRUE(form.flTxt()->SelectName("two words; $(rm x).txt"));
    form.btEdit_Click();
    EXPECT_EQ(Recorded(tools / "xdg-open"),
              std::vector<std::string>{(library_ / "more" / "two words; $(rm x).txt").string()});
    setenv("PATH", path.c_str(), 1);
}

TEST_F(Chooser, TheSoundsAreCopiedFromADiscHoldingTheMarkerFile) {
    const fs::path volume = root_.parent_path() / "volume";
    fs::remove_all(volume);
    Write(volume / "snd" / "kalvonewsnd.idx", "index");
    Write(volume / "snd" / "kalvonewsnd.dat", "data");
    platform::set_drive_roots({"/", volume.string()});
    auto* form = new SelectFileForm();
    form->show();
    // Without the marker: the skinned notice, nothing copied, the chooser stays.
    const std::vector<std::string> texts = ModalTexts([&] { form->btCopy_Click(); });
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find(platform::gbk_to_utf8(CardMessages::kNoDiscFirst)), std::string::npos);
    EXPECT_FALSE(fs::exists(root_ / "snd" / "kalvonewsnd.idx"));
    EXPECT_EQ(ended_, 0);

    // With it: copied, and the program ends without a message.
    Write(volume / "ferranquist.usr", "");
    platform::NoticeRecorder notices;
    form->btCopy_Click();
    EXPECT_EQ(Read(root_ / "snd" / "kalvonewsnd.dat"), "data");
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(ended_, 1);
    fs::remove_all(volume);
}

TEST_F(Chooser, TheDefaultFolderButtonGoesBackToTheWordLibrary) {
    SelectFileForm form;
    ASSERT_TRUE(form.dirBack()->SetPath(root_.string()));
    EXPECT_TRUE(form.flTxt()->Names().empty());
    form.btDefaultLib_Click();
    EXPECT_EQ(form.dirBack()->Path(), library_.string());
    EXPECT_EQ(form.flTxt()->Names().size(), 3u);
}

// The program itself: started with a folder and a word list it holds its title
// and opens the list; closing the list (here through the title's Close message)
// ends it.
TEST(CardProgram, StartedWithAWordListItEndsWhenTheListCloses) {
    const char* binary = std::getenv("KALVO_FERRANQUIST");
    ASSERT_NE(binary, nullptr);
    std::error_code error;
    const fs::path root = platform::ensure_installation_folder(error);
    Write(root / "tmpfile" / "tmpferranquist.txt", "apple\r\npear\r\n");
    platform::settings::save("ferranquist", "FerranquistTip", "ShowStartUp", "0");
    ASSERT_FALSE(platform::presence::window_exists("KalvoFerranquist"));

    QProcess program;
    program.start(binary, {QString::fromStdString((root / "tmpfile").string() + "/"), "tmpferranquist.txt"});
    ASSERT_TRUE(program.waitForStarted());
    bool held = false;
    for (int i = 0; i < 3000 && !held; ++i) {
        held = platform::presence::window_exists("KalvoFerranquist");
        if (!held) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(held);
    // The start-up runs on until the window is shown; then the message closes it.
    bool ended = false;
    for (int i = 0; i < 300 && !ended; ++i) {
        platform::presence::send_message("KalvoFerranquist", platform::presence::Message::Close);
        ended = program.waitForFinished(100);
    }
    ASSERT_TRUE(ended) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_FALSE(platform::presence::window_exists("KalvoFerranquist"));
    // The title is held before the start-up runs: its output folder is checked once it has run.
    EXPECT_TRUE(fs::is_directory(root / "OutputFiles"));
}

}  // namespace
