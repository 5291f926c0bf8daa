// The recording window on a small demo installation, saved as a picture for a
// person to look at: <home>/recorder_window.png, the MP3 choice beside it, and
// the tape window during its playback (<home>/recorder_tape.png), and the
// closing notices of a WAV and an MP3-CD recording (recorder_notice_*.png).
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTest>
#include <QTimer>

#include "platform/files/files.h"
#include "platform/notify/notify.h"
#include "programs/common/folders/folder_lists.h"
#include "platform/paths/paths.h"
#include "programs/common/simple_msg_form.h"
#include "programs/common/tests/demo_installation.h"
#include "programs/talbrecht/mp3mode_form.h"
#include "programs/talbrecht/recorder_messages.h"
#include "programs/talbrecht/record_file_form.h"
#include "programs/talbrecht/mp3_by_word_form.h"
#include "programs/talbrecht/record_tape_form.h"
#include "programs/talbrecht/record_tape_op_form.h"
#include "programs/talbrecht/recordmain.h"
#include "test-support/qt/modal_answers.h"
#include "window-kit/control_identity.h"
#include "window-kit/skin_root.h"

namespace fs = std::filesystem;

namespace {

// Builds a demo installation under the home folder, takes the recorder through its windows and
// saves them as PNG pictures. It does not go through Main but sets recordmain's global state by
// hand, so the folders, list, count and mode have to be in place before the window that uses them
// starts its work. One WAV recording and one tape playback run in between, to show the windows in
// use. Before each grab the pending events are processed.
TEST(RecorderScreenshots, TheRecordingWindowOnTheDemoInstallation) {
    // QApplication keeps references to argc and argv for its whole life, so they are static.
    static int argc = 1;
    static char name[] = "talbrecht_screenshots";
    static char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    const fs::path home = std::getenv("HOME");
    const fs::path root = home / "demo";
    // A failed ASSERT inside the helper leaves only the helper; this wrapper stops the test too.
    ASSERT_NO_FATAL_FAILURE(demo_installation::MakeDemoInstallation(root));
    recordmain::AppPath = root.string();
    recordmain::SoundFolder = platform::to_suite_path((root / "snd").string()) + "\\";
    window_kit::SetSkinRoot(window_kit::InstalledSkinRoot(window_kit::kCardSkinRoot));
    // Closing a recorder window ends the program; an empty ending lets the test go on to the next
    // picture.
    recordmain::SetProgramEnding([] {});
    ASSERT_TRUE(recordmain::OpenSoundIndexes());

    {
        Mp3modeForm choice;
        choice.show();
        // Layout and paint requests are queued; without this the grab could catch controls not yet
        // in place.
        QApplication::processEvents();
        EXPECT_TRUE(choice.grab().toImage().save(QString::fromStdString((home / "recorder_mp3_choice.png").string())));
    }
    auto* window = new RecordFileForm();
    window->show();
    window->teFileName()->setText("lesson");
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().toImage().save(QString::fromStdString((home / "recorder_window.png").string())));

    // After a recording of the demo's word file, with the progress bar shown again for the picture.
    fs::copy_file(root / "Ferranquist\xE8\xAF\x8D\xE5\xBA\x93" / "words-only.txt", root / "tmplunportable.txt",
                  fs::copy_options::overwrite_existing);
    recordmain::WordListPath = "tmplunportable.txt";
    recordmain::WordCount = 10;
    recordmain::RecordMode = recordmain::kModeWav;
    fs::create_directories(root / "out");
    window->dirBack()->SetPath((root / "out").string());
    // The test needs the window again after the recording, so a close must not delete it; it is
    // deleted by hand further down.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    // Notices are answered with OK at once, as nobody is there to click. The watch on the next
    // line closes modal windows, and both must be ready before the recording starts.
    platform::set_notifier([](const platform::Notice&) { return platform::kAnswerOk; });
    qt_test::ModalWatch<> closer([](QWidget* modal) { modal->close(); });
    window->btStartRecord_click();
    // The watch object lives to the end of the test, so it is stopped here to leave the windows
    // shown later alone.
    closer.Stop();
    EXPECT_FALSE(fs::is_empty(root / "out"));
    window->show();
    window->prProgress()->show();
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().toImage().save(QString::fromStdString((home / "recorder_recorded.png").string())));
    delete window;

    // The closing notices of the WAV and the MP3-CD recordings, whole.
    for (const auto& [tail, picture] : {std::pair{RecorderMessages::kWavDoneTail, "recorder_notice_wav.png"},
                                        std::pair{RecorderMessages::kMp3CdDoneTail, "recorder_notice_mp3cd.png"}}) {
        MySimpleMsgForm notice;
        notice.SetTexts(RecorderMessages::kNoticeTitle, std::string(RecorderMessages::kDoneHead) + "10" + std::string(tail));
        notice.show();
        QApplication::processEvents();
        auto* text = qobject_cast<QLabel*>(window_kit::controlByIndex(&notice, "lbMsg", 0));
        ASSERT_NE(text, nullptr);
        // heightForWidth is the height the wrapped text needs at the label's present width; a
        // lower label would cut off its last lines.
        EXPECT_GE(text->height(), text->heightForWidth(text->width())) << picture;
        EXPECT_TRUE(notice.grab().toImage().save(QString::fromStdString((home / picture).string())));
    }

    // The other two windows of the recorder's modes.
    {
        RecordTapeOpForm options;
        options.show();
        QApplication::processEvents();
        EXPECT_TRUE(options.grab().toImage().save(QString::fromStdString((home / "recorder_tape_options.png").string())));
        Mp3ByWordForm by_word;
        // The form is a local variable, so Qt must not delete it on a close.
        by_word.setAttribute(Qt::WA_DeleteOnClose, false);
        by_word.show();
        QApplication::processEvents();
        EXPECT_TRUE(by_word.grab().toImage().save(QString::fromStdString((home / "recorder_by_word.png").string())));
    }

    // The tape window while it plays a word with its meaning.
    fs::copy_file(root / "Ferranquist\xE8\xAF\x8D\xE5\xBA\x93" / "mixed.txt", root / "tmplunportable.txt",
                  fs::copy_options::overwrite_existing);
    // The tape playback takes its recordings from the indexes, so they have to be open before
    // Start.
    ASSERT_TRUE(recordmain::OpenSoundIndexes());
    recordmain::RecordMode = recordmain::kModeTape;
    // Gaps of 1000 ms keep a word on show long enough for the picture.
    recordmain::TapeOptions = {2, 1, 1, 1000, 1000};
    {
        RecordTapeForm tape;
        tape.setAttribute(Qt::WA_DeleteOnClose, false);
        tape.show();
        tape.btStartRecord_click();
        // A filled meaning label alone proves nothing, because the start hint stands there before
        // the playback; a word number of 2 or more shows that the list is moving.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tape.lbMean()->text().isEmpty() && tape.Playback().WordNumber() >= 2; },
                                    20000));
        QApplication::processEvents();
        EXPECT_TRUE(tape.grab().toImage().save(QString::fromStdString((home / "recorder_tape.png").string())));
        // Closes the window while its list may still be playing, before the form goes out of
        // scope.
        tape.close();
    }
    platform::use_default_drive_roots();
}

}  // namespace
