// The listening game's sounds over a small book with a word sound library and
// the interface sounds on the null device: the word plays to its end while the
// learner arms planes by keys and by the pointer, with the effect sounds on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "platform/audio/audio.h"
#include "platform/files/files.h"
#include "programs/common/media_control.h"
#include "programs/kalvo/practice/practice_forms.h"
#include "programs/kalvo/practice/shoot_form.h"
#include "programs/kalvo/practice/tests/drill_window.h"
#include "programs/kalvo/practice/tests/word_sounds.h"
#include "programs/kalvo/review/tests/review_window.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// 22050 samples a second, 16 bits, one channel. WavOf writes its samples to fit, so change the two
// together.
const platform::WavPcmFormat kFormat = platform::make_pcm_format(22050, 16, 1);
// Long enough to outlast the arming in the test, which waits nine times 60 ms, a little over half
// a second.
constexpr double kWordSeconds = 3.0;

// A sine of 440 Hz as a complete WAV file. Three seconds give 66150 samples, that is 132300 bytes
// of sound, as each sample takes two.
std::vector<std::uint8_t> WavOf(double seconds) {
    std::vector<std::uint8_t> samples;
    const int n = static_cast<int>(seconds * 22050);
    for (int i = 0; i < n; ++i) {
        const auto v = static_cast<std::int16_t>(8000 * std::sin(2 * M_PI * 440 * i / 22050));
        // The low byte goes first, the order in which WAV files hold 16-bit samples.
        samples.push_back(static_cast<std::uint8_t>(v & 0xFF));
        samples.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    return WavFileBytes(kFormat, samples);
}

// Prepares the installation before a window opens: the book's words, a recording for each of them
// and the four effect files. A failed ASSERT in SetUp keeps the test body from running on half of
// it.
struct ShootSounds : ::testing::Test {
    void SetUp() override {
        Application();
        at = MakeReviewInstallation("shoot-sounds");
        WriteWords(at, "1b0",
                   {{"apple", "n.苹果"}, {"river", "n.河流"}, {"teacher", "n.教师"}, {"window", "n.窗户"},
                    {"bread", "n.面包"}, {"cloud", "n.云"}, {"garden", "n.花园"}, {"quiet", "adj.安静的"}},
                   {});
        StudyBook("1b0", 0, {0, 1});
        DrillForm::show_board_modally = false;
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> sounds;
        for (const char* word : {"apple", "river", "teacher", "window", "bread", "cloud", "garden", "quiet"})
            sounds.push_back({word, WavOf(kWordSeconds)});
        std::string error;
        ASSERT_TRUE(WriteWordSounds(at.root, sounds, error)) << error;
        // The effect sounds, short ones, in the installation's "sound" folder.
        fs::create_directories(at.root / "sound");
        for (const char* name : {"Order.wav", "fire.wav", "Explode.wav", "Miss.wav"}) {
            // At 80 ms an effect outlasts the 60 ms between two armings, so the order sounds
            // follow each other closely over the word.
            const std::vector<std::uint8_t> bytes = WavOf(0.08);
            std::error_code failed;
            ASSERT_TRUE(platform::replace_file_contents((at.root / "sound" / name).string(),
                                                        std::string(bytes.begin(), bytes.end()), failed));
        }
    }
    ReviewInstallation at;
};

// Checks that an effect does not cut off the word, by the player's end signal: none may come while
// planes are armed, and the one that comes later must report success.
TEST_F(ShootSounds, TheWordPlaysToItsEndWhilePlanesAreArmedWithEffectsOn) {
    OpenReview review;
    QPointer<ShootForm> shoot = OpenFromReview<ShootForm>(review.form, "btListen");
    ASSERT_NE(shoot, nullptr);
    ASSERT_TRUE(shoot->Core().options().sound);
    ASSERT_FALSE(shoot->Core().options().close_effect);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shoot->Core().delay_running(); }, 3000));
    MediaControl& player = shoot->Player();
    ASSERT_EQ(player.CurrentMode(), MediaControl::Mode::Playing) << "the word sounds as its planes come";
    // The spy is set up before the first arming, so an end caused by an effect cannot be missed.
    QSignalSpy ended(&player, &MediaControl::Ended);
    const auto started = Clock::now();

    // Arming by keys and by the pointer, each with the order sound.
    const std::uint64_t effects_before = platform::interface_sound_channel().serial();
    // Three armings a round. In the first, Down goes from plane 0 to 1, Up back to 0 and the
    // pointer to 1; the next starts from there.
    for (int round = 0; round < 3; ++round) {
        QTest::keyClick(shoot, Qt::Key_Down);
        QTest::qWait(60);
        QTest::keyClick(shoot, Qt::Key_Up);
        QTest::qWait(60);
        const int other = (shoot->Core().armed() + 1) % practice::kPlanes;
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // Sends the move straight to the plane, so the test does not depend on where the real
        // pointer is.
        QApplication::sendEvent(shoot->Plane(other), &move);
        EXPECT_EQ(shoot->Core().armed(), other);
        QTest::qWait(60);
    }
    EXPECT_GE(platform::interface_sound_channel().serial() - effects_before, 9u) << "an order sound at every arming";
    EXPECT_EQ(ended.count(), 0) << "the effects leave the word playing";

    // wait needs a signal that is still to come, so it would fail had the word ended already.
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_EQ(ended.at(0).at(0).toInt(), MediaControl::kSuccessful) << "the word ran to its end";
    // The clock was started a little after the word, so the time measured is somewhat under 3
    // seconds; half a second of slack covers this and still tells a full play from one cut short.
    EXPECT_GT(std::chrono::duration<double>(Clock::now() - started).count(), kWordSeconds - 0.5);
    shoot->btWinClose_click();
    QTRY_VERIFY_WITH_TIMEOUT(shoot.isNull(), 2000);
}

}  // namespace
