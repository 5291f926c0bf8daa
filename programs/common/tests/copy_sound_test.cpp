// Copying the sound folders from a fake mounted disc: the disc found by its
// marker file, the word copy without sub-folders and the sentence copy with
// them, progress to the end, a cancelled copy that says so and changes
// nothing, and the window's status line and no-disc notice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

#include "install_fixture.h"
#include "programs/common/copy_sound_form.h"
#include "programs/common/sounds.h"
#include "platform/notify/recorder.h"
#include "platform/text/gbk.h"
#include "platform/ui/events.h"
#include "test-support/qt/modal_answers.h"

namespace {

namespace fs = std::filesystem;
using CopySound::Library;

// 拷贝失败 / 拷贝失败,也许是因为磁盘空间不足
const std::string kCopyFailed = "\xBF\xBD\xB1\xB4\xCA\xA7\xB0\xDC";
// This notice begins with the shorter one, so the tests compare whole texts; a search for the
// shorter text would accept both.
const std::string kCopyBrokenOff = kCopyFailed + ",\xD2\xB2\xD0\xED\xCA\xC7\xD2\xF2\xCE\xAA\xB4\xC5\xC5\xCC\xBF\xD5\xBC\xE4\xB2\xBB\xD7\xE3";

class CopySounds : public fixture::Installation {
protected:
    void SetUp() override {
        Installation::SetUp();
        // The flags and folders are program-wide, so they are reset here; a library found by one
        // test would otherwise still count in the next.
        KalvoGlobals::SoundLibFound[0] = KalvoGlobals::SoundLibFound[1] = 0;
        KalvoGlobals::WordSoundFolder.clear();
        KalvoGlobals::SentenceSoundFolder.clear();
    }
    // Disc B (word sounds) and Disc A (sentence sounds) behind an unmarked volume.
    void mount_discs() {
        // Mounted first, so the search has to pass over a volume without a marker before it
        // reaches the discs, which are expected at E: and F:.
        mount_volume("other");
        disc_b_ = mount_volume("discB");
        // The marker is empty: its name alone makes this Disc B.
        fixture::write_text(disc_b_ / "ferranquist.usr", "");
        fixture::write_text(disc_b_ / "snd" / "kalvonewsnd.idx", "index");
        fixture::write_text(disc_b_ / "snd" / "kalvonewsnd.dat", "data");
        // A sub-folder that the word copy must leave behind.
        fixture::write_text(disc_b_ / "snd" / "extra" / "left.wav", "not copied");
        disc_a_ = mount_volume("discA");
        fixture::write_text(disc_a_ / "kalvo7.usr", "");
        fixture::write_text(disc_a_ / "SentenceSnd" / "kalvo7ssnd.idx", "index");
        fixture::write_text(disc_a_ / "SentenceSnd" / "part1" / "s1.wav", "one");
        // Two levels down, so a sentence copy that took in only the first level of sub-folders
        // would be noticed.
        fixture::write_text(disc_a_ / "SentenceSnd" / "part1" / "deep" / "s2.wav", "two");
    }
    fs::path disc_a_, disc_b_;
};

// The first argument is the word library, the second the sentence library. The two mixed cases
// would show them swapped, which the two equal cases cannot.
TEST(CopySoundStatus, TheStatusLineTellsBothLibraries) {
    // 目前状态：单词声音 / ，例句声音 / 有 / 无
    const std::string head = "\xC4\xBF\xC7\xB0\xD7\xB4\xCC\xAC\xA3\xBA\xB5\xA5\xB4\xCA\xC9\xF9\xD2\xF4";
    const std::string middle = "\xA3\xAC\xC0\xFD\xBE\xE4\xC9\xF9\xD2\xF4";
    const std::string yes = "\xD3\xD0", no = "\xCE\xDE";
    EXPECT_EQ(CopySound::StatusText(true, false), head + yes + middle + no);
    EXPECT_EQ(CopySound::StatusText(false, true), head + no + middle + yes);
    EXPECT_EQ(CopySound::StatusText(true, true), head + yes + middle + yes);
    EXPECT_EQ(CopySound::StatusText(false, false), head + no + middle + no);
}

TEST_F(CopySounds, TheDiscsAreFoundByTheirMarkersAndCopiedWithProgressToTheEnd) {
    // Asked before anything is mounted: no disc is an empty string.
    EXPECT_EQ(CopySound::FindDisc(Library::Words), "");
    mount_discs();
    // These are assertions because the copies below are planned from the same look-ups and would
    // mean nothing without the right discs.
    ASSERT_EQ(CopySound::FindDisc(Library::Words), "E:");
    ASSERT_EQ(CopySound::FindDisc(Library::Sentences), "F:");

    struct Case {
        Library library;
        std::vector<std::string> copied, not_copied;
    };
    const Case cases[] = {
        {Library::Words, {"snd/kalvonewsnd.idx", "snd/kalvonewsnd.dat"}, {"snd/extra"}},
        {Library::Sentences,
         {"SentenceSnd/kalvo7ssnd.idx", "SentenceSnd/part1/s1.wav", "SentenceSnd/part1/deep/s2.wav"},
         {}},
    };
    for (const Case& c : cases) {
        const CopySound::CopyPlan plan = CopySound::PlanCopy(c.library, CopySound::FindDisc(c.library));
        std::vector<int> percents;
        comFunctions::CopyProgress progress;
        // Whole percentages by integer division: 1 of 2 gives 50, 1 of 3 gives 33. The total has
        // to be above zero.
        progress.on_progress = [&percents](int done, int total) { percents.push_back(done * 100 / total); };
        ASSERT_EQ(comFunctions::CopyFiles(plan.source, plan.target, progress, plan.scope),
                  comFunctions::CopyOutcome::Copied);
        ASSERT_FALSE(percents.empty());
        EXPECT_EQ(percents.front(), 0);
        EXPECT_EQ(percents.back(), 100);
        // Equal neighbours are allowed, since two steps may round down to the same percentage; a
        // step backwards is not.
        EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
        for (const std::string& file : c.copied) EXPECT_TRUE(fs::is_regular_file(home_ / file)) << file;
        for (const std::string& file : c.not_copied) EXPECT_FALSE(fs::exists(home_ / file)) << file;
    }
}

TEST_F(CopySounds, ACopyFromTheWindowSetsTheLibraryAndCloses) {
    // The discs must be there before the window is made, because making it runs the look-ups.
    mount_discs();
    CopySoundForm form;
    EXPECT_EQ(KalvoGlobals::SoundLibFound[0], -1);  // found on the disc by the look-up
    // Cleared again, so that the -1 expected below comes from the copy and not from the look-up at
    // the window's creation.
    KalvoGlobals::SoundLibFound[0] = 0;
    platform::NoticeRecorder notices;
    form.btCopyWord_click();
    EXPECT_TRUE(notices.notices.empty());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(KalvoGlobals::SoundLibFound[0], -1);
    // The look-up had found the library on the disc; after the copy the folder must be the
    // installed one.
    EXPECT_EQ(KalvoGlobals::WordSoundFolder, kalvoCmSound::InstallationFolder() + "\\snd\\");
    EXPECT_TRUE(fs::is_regular_file(home_ / "snd" / "kalvonewsnd.idx"));
}

TEST_F(CopySounds, ACancelledCopySaysSoAndChangesNothing) {
    mount_discs();
    CopySoundForm form;
    // Set after the window is made, since its look-ups would write over them. "before" is no
    // folder a look-up could give, so any change would show.
    KalvoGlobals::SoundLibFound[1] = 0;
    KalvoGlobals::SentenceSoundFolder = "before";
    QTimer canceller;
    // The progress dialog does not exist yet when the timer starts, so each tick searches the
    // window's children and cancels whatever it finds.
    QObject::connect(&canceller, &QTimer::timeout, [&form] {
        for (QProgressDialog* dialog : form.findChildren<QProgressDialog*>()) dialog->cancel();
    });
    // An interval of 0 fires whenever events are processed. The test runs no event loop of its
    // own, so the timer depends on the pump set below.
    canceller.start(0);
    // The program's pump: the copy handles window events between files.
    platform::EventPump previous = platform::set_event_pump([] { QCoreApplication::processEvents(); });
    platform::NoticeRecorder notices;
    form.btCopySentence_click();
    // The pump is program-wide and is put back before the first assertion, which could end the
    // test early and leave it in place.
    platform::set_event_pump(std::move(previous));
    canceller.stop();
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, kCopyBrokenOff);
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(KalvoGlobals::SoundLibFound[1], 0);
    EXPECT_EQ(KalvoGlobals::SentenceSoundFolder, "before");
}

TEST_F(CopySounds, AMarkedDiscWithoutTheFolderFails) {
    // The disc has its marker but no "snd" folder, so it is found and the copy itself has to fail.
    fs::path disc = mount_volume("empty");
    fixture::write_text(disc / "ferranquist.usr", "");
    CopySoundForm form;
    KalvoGlobals::SoundLibFound[0] = 0;  // the look-up counts the marked disc
    platform::NoticeRecorder notices;
    form.btCopyWord_click();
    ASSERT_EQ(notices.notices.size(), 1u);
    // The short notice exactly: this copy could not be made at all, unlike the cancelled one,
    // which gets the longer text.
    EXPECT_EQ(notices.notices[0].text, kCopyFailed);
    EXPECT_EQ(KalvoGlobals::SoundLibFound[0], 0);
    EXPECT_NE(form.result(), QDialog::Accepted);
}

TEST_F(CopySounds, WithoutADiscTheNoticeSaysWhichOneAndTheWindowStays) {
    CopySoundForm form;
    std::string shown;
    // Arranged before the click, because the notice is modal and the click does not return until
    // it has been answered.
    qt_test::WhenModal([&shown](QWidget* modal) {
        for (QLabel* label : modal->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("Disc B"))) shown = label->text().toStdString();
        QTest::keyClick(modal, Qt::Key_Return);
    });
    form.btCopyWord_click();
    EXPECT_NE(shown.find("Disc B"), std::string::npos);
    EXPECT_NE(form.result(), QDialog::Accepted);
    // The position is that of the disc's name in the whole text, so a change to the wording before
    // it changes the 25.
    EXPECT_EQ(CopySound::NoDiscText(Library::Sentences).find("Disc A"), 25u);
}

// An index of one 96-byte record, which is all the status looks at.
const std::string kOneRecord(96, 'r');

TEST_F(CopySounds, BothLibrariesOnDiskShowInTheStatusAndEnterRunsTheLookUpsAgain) {
    fixture::write_text(home_ / "snd" / "kalvonewsnd.idx", kOneRecord);
    fixture::write_text(home_ / "SentenceSnd" / "kalvo7ssnd.idx", kOneRecord);
    CopySoundForm form;
    // Nothing has been pressed yet: the status comes from the look-ups made with the window.
    EXPECT_EQ(form.StatusLine(), CopySound::StatusText(true, true));
    // Reset, so that the -1 in both flags afterwards can come only from the look-ups that Enter
    // runs.
    KalvoGlobals::SoundLibFound[0] = KalvoGlobals::SoundLibFound[1] = 0;
    form.show();
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(KalvoGlobals::SoundLibFound[0], -1);
    EXPECT_EQ(KalvoGlobals::SoundLibFound[1], -1);
}

// An installed library whose index holds no record (an empty demo library, a
// copy cut short) plays nothing: the status says it is absent.
TEST_F(CopySounds, AnIndexWithoutRecordsCountsAsAbsent) {
    fixture::write_text(home_ / "snd" / "kalvonewsnd.idx", kOneRecord);
    fixture::write_text(home_ / "SentenceSnd" / "kalvo7ssnd.idx", "");
    {
        // This window is gone before the index files are rewritten, and a new one then looks at
        // the new contents.
        CopySoundForm form;
        EXPECT_EQ(form.StatusLine(), CopySound::StatusText(true, false));
    }
    // 95 bytes is one short of a whole record, so the word library counts as absent although its
    // index is not empty; the sentence index has 192 bytes, two records. With the case above, each
    // library is seen both present and absent.
    fixture::write_text(home_ / "snd" / "kalvonewsnd.idx", kOneRecord.substr(0, 95));
    fixture::write_text(home_ / "SentenceSnd" / "kalvo7ssnd.idx", kOneRecord + kOneRecord);
    CopySoundForm form;
    EXPECT_EQ(form.StatusLine(), CopySound::StatusText(false, true));
}

}  // namespace
