// Follow-reading from the review window's button over a small book with a word
// sound library, the null sound device and a WAV file as the microphone: the
// standard sound and its waveform, a recording in the template's format with
// its waveform drawn, the loop, the temporary files, a word without a
// recording, the end of the range, the ten-second stop of a recording and
// closing while recording; screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QLabel>
#include <QtTest/QTest>

#include "platform/audio/audio.h"
#include "platform/notify/recorder.h"
#include "platform/text/gbk.h"
#include "programs/common/sounds.h"
#include "programs/common/message_box_form.h"
#include "programs/kalvo/practice/wave_form.h"
#include "programs/kalvo/practice/tests/drill_window.h"
#include "programs/kalvo/practice/tests/word_sounds.h"
#include "programs/kalvo/review/tests/review_window.h"
#include "test-support/qt/modal_answers.h"

namespace {

namespace fs = std::filesystem;

const platform::WavPcmFormat kFormat = platform::make_pcm_format(22050, 16, 1);

// A tone of `seconds` at the recording format, swelling and fading.
std::vector<std::uint8_t> Tone(double seconds, double hertz) {
    std::vector<std::uint8_t> out;
    const int n = static_cast<int>(seconds * 22050);
    for (int i = 0; i < n; ++i) {
        const double envelope = std::sin(M_PI * i / n);
        const auto v = static_cast<std::int16_t>(24000 * envelope * std::sin(2 * M_PI * hertz * i / 22050));
        out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    return out;
}

std::vector<std::uint8_t> WavBytes(const std::vector<std::uint8_t>& samples) { return WavFileBytes(kFormat, samples); }

// How many pixels of the widget's picture have this colour.
int Pixels(QWidget* widget, QColor colour) { return Pixels(widget->grab().toImage(), colour); }

struct WaveWindow : ::testing::Test {
    void SetUp() override {
        Application();
        at = MakeReviewInstallation("wave");
        WriteWords(at, "1b0",
                   {{"apple", "n.苹果"}, {"teacher", "n.教师"}, {"river", "n.河流"}, {"window", "n.窗户"},
                    {"bread", "n.面包"}, {"cloud", "n.云"}, {"garden", "n.花园"}, {"quiet", "adj.安静的"}},
                   {});
        StudyBook("1b0", 0, {0, 1});
        // The word sound library: every word but "teacher".
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> sounds;
        for (const char* word : {"apple", "river", "window", "bread", "cloud", "garden", "quiet"})
            sounds.push_back({word, WavBytes(Tone(0.3, 440))});
        std::string error;
        ASSERT_TRUE(WriteWordSounds(at.root, sounds, error)) << error;
        // The recording template, and the microphone.
        ASSERT_TRUE(platform::write_wav_file((at.root / "md22k16bit.wav").string(), kFormat, {}));
        microphone = Tone(0.5, 220);
        ASSERT_TRUE(platform::write_wav_file((at.root / "voice.wav").string(), kFormat, microphone));
        setenv("KALVO_NULL_MICROPHONE", (at.root / "voice.wav").c_str(), 1);
    }
    void TearDown() override { unsetenv("KALVO_NULL_MICROPHONE"); }
    bool Temporary(const char* name) const { return fs::exists(at.root / "tmpfile" / name); }
    ReviewInstallation at;
    std::vector<std::uint8_t> microphone;
};

TEST_F(WaveWindow, TheTitleBandSwitchesTheBackground) { ExpectTitleBandOverBackground<WaveForm>("btContrast"); }

TEST_F(WaveWindow, RecordAndCompareEveryWordOfTheRange) {
    OpenReview review;
    QPointer<WaveForm> wave = OpenFromReview<WaveForm>(review.form, "btContrast");
    ASSERT_NE(wave, nullptr);
    EXPECT_FALSE(review->isVisible());
    practice::WaveReading& core = wave->Core();
    ASSERT_TRUE(QTest::qWaitFor([&] { return core.word_shown(); }, 2000));
    EXPECT_EQ(core.word(), "apple");
    EXPECT_EQ(core.status(), 1);
    EXPECT_TRUE(Temporary("tmpstandard.wav"));
    EXPECT_TRUE(Temporary("tmptmp.tmp"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return core.status() == 0; }, 3000));  // the standard sound's end

    // A recording from the microphone file, saved whole in the template's format.
    QTest::keyClick(wave, Qt::Key_R);
    EXPECT_EQ(core.status(), 5);
    EXPECT_TRUE(platform::is_recording());
    QTest::qWait(700);
    QTest::keyClick(wave, Qt::Key_S);
    EXPECT_FALSE(platform::is_recording());
    EXPECT_EQ(core.status(), 4);  // the loop begins with the recording
    platform::WavPcmFormat format;
    std::vector<std::uint8_t> recorded;
    ASSERT_TRUE(platform::read_wav_file(wave->Files().OwnRecording(), format, recorded));
    EXPECT_EQ(format.samples_per_sec, 22050u);
    EXPECT_EQ(format.bits_per_sample, 16);
    EXPECT_EQ(format.channels, 1);
    ASSERT_GE(recorded.size(), microphone.size());
    EXPECT_TRUE(std::equal(microphone.begin(), microphone.end(), recorded.begin()));
    EXPECT_TRUE(Temporary("tmptmpuser.tmp"));
    QApplication::processEvents();
    // Both waveforms are drawn in their colours.
    EXPECT_GT(Pixels(wave->StandardPanel(), QColor(0x0F, 0xAE, 0x73)), 100);
    EXPECT_GT(Pixels(wave->OwnPanel(), QColor(0x80, 0x40, 0x00)), 100);
    Save(wave, "wave.png");
    ASSERT_TRUE(QTest::qWaitFor([&] { return core.status() == 3; }, 3000));  // then the standard sound
    ASSERT_TRUE(QTest::qWaitFor([&] { return core.status() == 4; }, 3000));  // and the recording again

    // The next word: the temporary files of the last one are gone; it has no recording.
    QTest::keyClick(wave, Qt::Key_PageDown);
    EXPECT_EQ(core.word(), "teacher");
    EXPECT_FALSE(Temporary("tmpuser.wav"));
    EXPECT_FALSE(Temporary("tmptmpuser.tmp"));
    EXPECT_FALSE(Temporary("tmpstandard.wav"));
    EXPECT_TRUE(core.no_sound_shown());
    EXPECT_EQ(core.status(), 0);
    EXPECT_FALSE(core.buttons().loop);
    QApplication::processEvents();
    Save(wave, "wave-no-sound.png");

    for (int i = 2; i < 7; ++i) QTest::keyClick(wave, Qt::Key_PageDown);
    EXPECT_EQ(core.percentage(), "还有0词 |");
    // The end in the program's skinned box, OK only.
    QString told;
    bool ok_only = false;
    qt_test::ModalWatch<lgMsgBoxForm> poll([&](lgMsgBoxForm* box) {
        if (!told.isEmpty()) return;
        told += qt_test::LabelTexts(box);
        ok_only = ButtonShown(box, "btOk") && !ButtonShown(box, "btCancel");
        Save(box, "wave-end.png");
        ClickButton(box, "btOk");
    }, std::chrono::milliseconds(5));
    QTest::keyClick(wave, Qt::Key_PageDown);
    QTRY_VERIFY_WITH_TIMEOUT(wave.isNull(), 2000);
    poll.Stop();
    EXPECT_TRUE(told.contains(QString::fromUtf8("跟读对比结束."))) << told.toStdString();
    EXPECT_TRUE(ok_only);
    EXPECT_TRUE(review->isVisible());
}

TEST_F(WaveWindow, TenSecondsOfRecordingStopByThemselvesAndStartTheLoop) {
    OpenReview review;
    QPointer<WaveForm> wave = OpenFromReview<WaveForm>(review.form, "btContrast");
    ASSERT_NE(wave, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wave->Core().word_shown(); }, 2000));
    wave->btRecord_Click();
    ASSERT_EQ(wave->Core().status(), 5);
    EXPECT_FALSE(QTest::qWaitFor([&] { return wave->Core().status() != 5; }, 9000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wave->Core().status() == 4; }, 3000));
    EXPECT_FALSE(platform::is_recording());
    platform::WavPcmFormat format;
    std::vector<std::uint8_t> recorded;
    ASSERT_TRUE(platform::read_wav_file(wave->Files().OwnRecording(), format, recorded));
    const double seconds = recorded.size() / 2.0 / 22050;
    EXPECT_GT(seconds, 9.9);
    EXPECT_LT(seconds, 11.0);
    wave->btExit_click();
    QTRY_VERIFY_WITH_TIMEOUT(wave.isNull(), 2000);
}

TEST_F(WaveWindow, ClosingWhileRecordingEndsTheRecording) {
    OpenReview review;
    QPointer<WaveForm> wave = OpenFromReview<WaveForm>(review.form, "btContrast");
    ASSERT_NE(wave, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wave->Core().word_shown(); }, 2000));
    wave->btRecord_Click();
    ASSERT_TRUE(platform::is_recording());
    wave->btWinClose_click();
    QTRY_VERIFY_WITH_TIMEOUT(wave.isNull(), 2000);
    EXPECT_FALSE(platform::is_recording());
    EXPECT_TRUE(review->isVisible());
}

}  // namespace
