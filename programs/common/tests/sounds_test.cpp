// Word, meaning and sentence sounds over the null audio device: the order
// recording, library, speech; the sound-folder look-ups on disk, through the
// other program's installation path and on a mounted disc.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdlib>

#include "common/files/scrambled_copy.h"
#include "install_fixture.h"
#include "programs/common/media_control.h"
#include "programs/common/settings.h"
#include "programs/common/sounds.h"
#include "platform/audio/audio.h"

namespace {

using fixture::Installation;
using fixture::short_wav;
using fixture::write_file;
using fixture::write_library;
namespace fs = std::filesystem;

// Plays word, meaning and sentence sounds from a temporary installation and checks the answer, the
// control's file name, its mode and the codes it signals. SetUp writes small libraries and runs
// both finders before anything is played, because the finders leave their results in KalvoGlobals,
// which outlives a single test. The recorder test feeds a WAV file in as the microphone and reads
// the saved file back. SoundFolders starts with no libraries, so its tests control where the
// finders succeed. The speech test needs no installation and works with the speech calls and the
// ready flag alone.
class Sounds : public Installation {
protected:
    // The words are spread on purpose: "recorded" is in the library as well as among the
    // recordings, and "house" has a word sound but no meaning sound. A finder answers -1 for found
    // and 0 for not found. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        Installation::SetUp();
        write_library(home_ / "snd", "kalvonewsnd.idx", {"apple", "house", "recorded"});
        write_library(home_ / "snd", "kalvocsnd.idx", {"apple"});
        write_library(home_ / "SentenceSnd", "kalvo7ssnd.idx", {"The cat sat."}, true);
        ASSERT_EQ(kalvoCmSound::FindWordSoundFolder(), -1);
        ASSERT_EQ(kalvoCmSound::FindSentenceSoundFolder(), -1);
        KalvoGlobals::SpeechReady = 0;
    }
    // Playback is stopped while the player member still exists, since gtest destroys the fixture
    // object only after TearDown.
    void TearDown() override {
        platform::stop_playback();
        Installation::TearDown();
    }
    // A learner recording beside the learner folders ("..\usersnd\").
    void record(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        write_file(home_ / "usersnd" / name, bytes);
    }
    MediaControl player;
};

TEST_F(Sounds, WordSoundsComeFromTheRecordingThenTheLibraryThenSpeech) {
    record("recorded.wav", short_wav(9));
    // The .usw and .usm recordings are stored scrambled.
    write_file(home_ / "plain.wav", short_wav(7));
    // vcPrepareFontLib reads the plain WAV and writes the scrambled form to the second path,
    // answering 1 on success. The result is then copied under the .usw name.
    ASSERT_EQ(brambix::vcPrepareFontLib((home_ / "plain.wav").string(), (home_ / "scrambled").string()), 1);
    fs::create_directories(home_ / "usersnd");
    fs::copy_file(home_ / "scrambled", home_ / "usersnd" / "mine.usw");

    struct Case {
        const char* word;
        bool speech_ready;
        // 1 means a sound file is played, 3 that the word is spoken and 0 that there is nothing to
        // play.
        int result;
        std::string file;  // the control's file name afterwards
    };
    const Case cases[] = {
        {"recorded", false, 1, "..\\usersnd\\recorded.wav"},   // the recording wins over the library
        {"mine", false, 1, "..\\tmpfile\\tmpusersnd.wav"},     // .usw made playable
        {"apple", false, 1, "..\\tmpfile\\tmpwordsnd.wav"},    // the library
        {"nowhere", true, 3, ""},                             // spoken
        {"nowhere", false, 0, ""},                            // nothing
    };
    // The rows share one player and their order matters: the empty name expected for "nowhere",
    // right after "apple" set one, shows that a call clears the name left by the call before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        KalvoGlobals::SpeechReady = c.speech_ready ? 1 : 0;
        EXPECT_EQ(kalvoCmSound::PlayWordSound(&player, c.word), c.result);
        EXPECT_EQ(player.FileName(), c.file);
        // Spoken words do not go through the control, so with answer 3 it is not in Playing mode.
        EXPECT_EQ(player.CurrentMode() == MediaControl::Mode::Playing, c.result == 1);
    }
    // The plain copy of the .usw recording is what played.
    std::ifstream copy(home_ / "tmpfile" / "tmpusersnd.wav", std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(copy), {}};
    EXPECT_EQ(bytes.size(), short_wav(7).size());
}

// Both words would reach a file that exists, usersnd/sub/x.wav and usersnd/x.wav. The answer 0
// therefore comes from the word being refused, not from a missing file.
TEST_F(Sounds, AWordThatIsNoPlainFileNameNeverNamesARecording) {
    record("x.wav", short_wav());
    fs::create_directories(home_ / "usersnd" / "sub");
    write_file(home_ / "usersnd" / "sub" / "x.wav", short_wav());
    EXPECT_EQ(kalvoCmSound::PlayWordSound(&player, "sub/x"), 0);
    EXPECT_EQ(kalvoCmSound::PlayWordSound(&player, "..\\usersnd\\x"), 0);
    EXPECT_TRUE(player.FileName().empty());
}

TEST_F(Sounds, MeaningAndSentenceSounds) {
    EXPECT_EQ(kalvoCmSound::PlayMeaningSound(&player, "apple"), 1);
    EXPECT_EQ(player.FileName(), "..\\tmpfile\\tmpwordcsnd.wav");
    // Meanings are never spoken.
    KalvoGlobals::SpeechReady = 1;
    // "house" has a word sound and speech is ready, so 0 instead of 1 or 3 shows that neither
    // stands in for a missing meaning.
    EXPECT_EQ(kalvoCmSound::PlayMeaningSound(&player, "house"), 0);

    KalvoGlobals::SpeechReady = 0;
    EXPECT_EQ(kalvoCmSound::PlaySentenceSound(&player, "The cat sat."), 1);
    EXPECT_EQ(player.FileName(), "..\\tmpfile\\tmpsensnd.wav");
    EXPECT_EQ(kalvoCmSound::PlaySentenceSound(&player, "Not recorded."), 0);
    KalvoGlobals::SpeechReady = 1;
    EXPECT_EQ(kalvoCmSound::PlaySentenceSound(&player, "Not recorded."), 3);
}

TEST_F(Sounds, TheControlReportsTheEndOfASound) {
    // QSignalSpy::wait runs the event loop until the signal arrives or the time is up, so the
    // sound can end while the test waits.
    QSignalSpy done(&player, &MediaControl::Done);
    ASSERT_EQ(kalvoCmSound::PlayWordSound(&player, "apple"), 1);
    EXPECT_TRUE(done.wait(2000));
    EXPECT_EQ(player.CurrentMode(), MediaControl::Mode::Open);
    // A stopped sound reports nothing.
    ASSERT_EQ(kalvoCmSound::PlayWordSound(&player, "apple"), 1);
    player.Command("Stop");
    // The wait has to run out: a false result after 300 ms is the proof that Stop sent no Done.
    EXPECT_FALSE(done.wait(300));
    EXPECT_FALSE(player.Command("Rewind"));
}

// Every sound ends with one notify code; only a sound that ran out is "done".
TEST_F(Sounds, TheControlTellsHowEachSoundEnded) {
    QSignalSpy ended(&player, &MediaControl::Ended);
    QSignalSpy done(&player, &MediaControl::Done);
    // Returns the codes gathered since the last call and empties the spy, so each block below
    // compares only its own codes. The done spy is not emptied, and its count runs through the
    // whole test.
    auto codes = [&] {
        std::vector<int> out;
        for (const auto& args : ended) out.push_back(args.at(0).toInt());
        ended.clear();
        return out;
    };

    ASSERT_EQ(kalvoCmSound::PlayWordSound(&player, "apple"), 1);
    ASSERT_TRUE(ended.wait(2000));
    EXPECT_FALSE(ended.wait(200));  // once
    EXPECT_EQ(codes(), std::vector<int>{MediaControl::kSuccessful});
    EXPECT_EQ(done.count(), 1);

    // Stopped, closed.
    ASSERT_EQ(kalvoCmSound::PlayWordSound(&player, "apple"), 1);
    player.Command("Stop");
    ASSERT_EQ(kalvoCmSound::PlayWordSound(&player, "apple"), 1);
    player.Command("Close");
    // The codes are read without waiting, so Stop and Close must signal Ended before Command
    // returns.
    EXPECT_EQ(codes(), (std::vector<int>{MediaControl::kAborted, MediaControl::kAborted}));

    // Replaced by an effect sound, then by a second control.
    ASSERT_EQ(kalvoCmSound::PlayWordSound(&player, "apple"), 1);
    const std::vector<std::uint8_t> wav = short_wav();
    write_file(home_ / "effect.wav", wav);
    ASSERT_TRUE(platform::play_wav_file((home_ / "effect.wav").string(), platform::PlayMode::Async));
    // QSignalSpy::wait accepts only a signal that arrives after it starts. The notice of being
    // replaced must therefore come through the event loop and not from inside the call that starts
    // the other sound.
    ASSERT_TRUE(ended.wait(2000));
    ASSERT_EQ(kalvoCmSound::PlayWordSound(&player, "apple"), 1);
    MediaControl second;
    // The spy watches the first player only, so whatever the second control signals does not enter
    // the codes.
    ASSERT_EQ(kalvoCmSound::PlayWordSound(&second, "house"), 1);
    ASSERT_TRUE(ended.wait(2000));
    EXPECT_EQ(codes(), (std::vector<int>{MediaControl::kSuperseded, MediaControl::kSuperseded}));

    // A file that cannot be played.
    write_file(home_ / "broken.wav", {'n', 'o', 't', ' ', 'w', 'a', 'v'});
    player.SetFileName((home_ / "broken.wav").string());
    // Open accepts the broken file; the failure shows only at Play, which answers false and has
    // already signalled kFailure when it returns.
    ASSERT_TRUE(player.Command("Open"));
    EXPECT_FALSE(player.Command("Play"));
    EXPECT_EQ(codes(), std::vector<int>{MediaControl::kFailure});
    // Still the one Done from the first block: stopped, closed, replaced and failed sounds added
    // none.
    EXPECT_EQ(done.count(), 1);
    second.Command("Close");
}

// The control as a recorder over the null device, a WAV file as the microphone.
TEST_F(Sounds, TheRecorderSavesWhatItHeardInTheTemplatesFormatWhole) {
    const auto format = platform::make_pcm_format(22050, 16, 1);
    std::vector<std::uint8_t> voice;
    // 22050 / 4 gives 5512 samples, or 11024 bytes. The values climb by 37 from -10000 and wrap
    // below 10000, so a shifted or lost sample would show in the comparison.
    for (int i = 0; i < 22050 / 4; ++i) {  // a quarter second
        const auto v = static_cast<std::int16_t>((i * 37) % 20000 - 10000);
        // WAV stores 16-bit samples low byte first: the first sample, -10000, is 0xD8F0 and goes
        // in as F0, D8.
        voice.push_back(static_cast<std::uint8_t>(v & 0xFF));
        voice.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    }
    ASSERT_TRUE(platform::write_wav_file((home_ / "voice.wav").string(), format, voice));
    // The variable belongs to the whole process, so it is set before the first Record and removed
    // at the end of the test.
    setenv("KALVO_NULL_MICROPHONE", (home_ / "voice.wav").c_str(), 1);
    const std::string user = (home_ / "user.wav").string();
    // Puts user.wav back to a header and four zero bytes, which is two silent samples. A later
    // size of 4 then means that nothing was saved over it.
    const auto copy_template = [&] {
        ASSERT_TRUE(platform::write_wav_file(user, format, std::vector<std::uint8_t>(4, 0)));
    };
    QSignalSpy ended(&player, &MediaControl::Ended);
    auto codes = [&] {
        std::vector<int> out;
        for (const auto& args : ended) out.push_back(args.at(0).toInt());
        ended.clear();
        return out;
    };

    copy_template();
    player.SetFileName(user);
    ASSERT_TRUE(player.Command("Open"));
    ASSERT_TRUE(player.Command("Record"));
    EXPECT_EQ(player.CurrentMode(), MediaControl::Mode::Recording);
    // 400 ms is longer than the 250 ms of voice, so the recording must go on past the end of the
    // voice and come out larger than it.
    QTest::qWait(400);
    // Save is given while the recording still runs, with no Stop before it.
    ASSERT_TRUE(player.Command("Save"));
    // The report comes once, after the file is complete.
    EXPECT_EQ(codes(), std::vector<int>{MediaControl::kSuccessful});
    platform::WavPcmFormat got_format;
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(platform::read_wav_file(user, got_format, got));
    EXPECT_EQ(got_format.samples_per_sec, 22050u);
    EXPECT_EQ(got_format.bits_per_sample, 16);
    EXPECT_EQ(got_format.channels, 1);
    ASSERT_GT(got.size(), voice.size());
    // The voice starts at the very first byte, so the template's four zero bytes were replaced and
    // not recorded after.
    EXPECT_TRUE(std::equal(voice.begin(), voice.end(), got.begin()));
    // The file holds the header and the samples with nothing behind them.
    EXPECT_EQ(fs::file_size(user), platform::kWavHeaderBytes + got.size());
    EXPECT_FALSE(player.Command("Save"));  // nothing new to save
    EXPECT_TRUE(codes().empty());
    // This Close comes after a finished Save and signals no code: the list checked further down
    // begins with the kAborted of the next Stop.
    player.Command("Close");

    // "Stop" keeps the recording for a later "Save"; "Close" drops an unsaved one.
    copy_template();
    // The file name set earlier survives Close, so Open needs no new SetFileName.
    ASSERT_TRUE(player.Command("Open"));
    ASSERT_TRUE(player.Command("Record"));
    QTest::qWait(100);
    player.Command("Stop");
    ASSERT_TRUE(player.Command("Save"));
    ASSERT_TRUE(platform::read_wav_file(user, got_format, got));
    // 100 ms in this format is about 4410 bytes, so a limit of 1000 leaves room for uneven timing
    // and still rules out the four template bytes.
    EXPECT_GT(got.size(), 1000u);
    copy_template();
    ASSERT_TRUE(player.Command("Open"));
    ASSERT_TRUE(player.Command("Record"));
    player.Command("Close");
    ASSERT_TRUE(platform::read_wav_file(user, got_format, got));
    EXPECT_EQ(got.size(), 4u);
    // In order: Stop gives kAborted, the Save after it kSuccessful, and the Close during a
    // recording kAborted.
    EXPECT_EQ(codes(), (std::vector<int>{MediaControl::kAborted, MediaControl::kSuccessful, MediaControl::kAborted}));
    EXPECT_FALSE(platform::is_recording());

    // Nothing open, or a file that is no WAV: nothing records.
    EXPECT_FALSE(player.Command("Record"));
    write_file(home_ / "broken.wav", {'n', 'o'});
    player.SetFileName((home_ / "broken.wav").string());
    ASSERT_TRUE(player.Command("Open"));
    EXPECT_FALSE(player.Command("Record"));
    // Two Record commands were refused, yet only one code is expected.
    EXPECT_EQ(codes(), std::vector<int>{MediaControl::kFailure});
    unsetenv("KALVO_NULL_MICROPHONE");
}

TEST_F(Sounds, TheTemporaryFolderIsOnTheInstallationsSide) {
    // With home_ itself as the working directory the path loses the "..\" that the other tests
    // expect, so it is built relative to where the program runs.
    fs::current_path(home_);
    EXPECT_EQ(kalvoCmSound::TemporaryFolder(), "tmpfile\\");
    EXPECT_EQ(kalvoCmSound::PlayWordSound(&player, "apple"), 1);
    EXPECT_EQ(player.FileName(), "tmpfile\\tmpwordsnd.wav");
}

// No library is written here, so each test decides where a finder can succeed.
class SoundFolders : public Installation {};

TEST_F(SoundFolders, TheWordLibraryIsFoundThroughTheOtherProgramsInstallation) {
    EXPECT_EQ(kalvoCmSound::FindWordSoundFolder(), 0);
    // The plain finder leaves the folder empty when it fails, unlike the card program's variant
    // further down.
    EXPECT_EQ(KalvoGlobals::WordSoundFolder, "");
    EXPECT_EQ(KalvoGlobals::SoundLibFound[0], 0);

    const fs::path card = home_.parent_path() / "card-program";
    const fs::path main = home_.parent_path() / "main-program";
    write_library(card / "snd", "kalvonewsnd.idx", {"apple"});
    write_library(main / "snd", "kalvonewsnd.idx", {"apple"});
    ASSERT_TRUE(ProgramSettings::Save("Ferranquist", "User", "InstallPath", card.string()));
    // One path is stored without a closing separator and the other with "/". The expected folders
    // show that a backslash is added only where none stands: "card-program\snd\" but
    // "main-program/snd\".
    ASSERT_TRUE(ProgramSettings::Save("kalvo7", "User", "InstallPath", main.string() + "/"));

    // Both stored installations hold a library. The plain finder takes the one under
    // "Ferranquist", and the CardProgram variant the one under "kalvo7".
    EXPECT_EQ(kalvoCmSound::FindWordSoundFolder(), -1);
    EXPECT_EQ(KalvoGlobals::WordSoundFolder, card.string() + "\\snd\\");
    EXPECT_EQ(KalvoGlobals::SoundLibFound[0], -1);
    EXPECT_EQ(kalvoCmSound::FindWordSoundFolder(kalvoCmSound::FinderVariant::CardProgram), -1);
    EXPECT_EQ(KalvoGlobals::WordSoundFolder, main.string() + "/snd\\");

    // Not found: the card program keeps the last folder it tried. A stored
    // folder that is gone is not believed: this account's installation stands for it.
    ProgramSettings::Save("kalvo7", "User", "InstallPath", "/nowhere");
    EXPECT_EQ(kalvoCmSound::FindWordSoundFolder(kalvoCmSound::FinderVariant::CardProgram), 0);
    EXPECT_EQ(KalvoGlobals::WordSoundFolder, ProgramSettings::KalvoInstallPath() + "\\snd\\");
    EXPECT_NE(ProgramSettings::KalvoInstallPath(), "/nowhere");
    ProgramSettings::Save("Ferranquist", "User", "InstallPath", "");
    ProgramSettings::Save("kalvo7", "User", "InstallPath", "");
}

TEST_F(SoundFolders, TheLibrariesAreFoundOnAMarkedDisc) {
    EXPECT_EQ(kalvoCmSound::FindSentenceSoundFolder(), 0);
    // When the sentence finder fails, it still leaves the installation's own folder in the global
    // instead of an empty one.
    EXPECT_EQ(KalvoGlobals::SentenceSoundFolder, kalvoCmSound::InstallationFolder() + "\\SentenceSnd\\");

    // The expected letters follow the mounting order, so the unmarked volume comes first and
    // pushes the marked discs to E: and F:. The word finder settles on the disc with
    // ferranquist.usr, the sentence finder on the one with kalvo7.usr. The mark files are empty
    // and the test writes no library to the discs.
    fs::path unmarked = mount_volume("other");
    fs::path disc_b = mount_volume("discB");
    fixture::write_text(disc_b / "ferranquist.usr", "");
    fs::path disc_a = mount_volume("discA");
    fixture::write_text(disc_a / "kalvo7.usr", "");
    (void)unmarked;

    EXPECT_EQ(kalvoCmSound::FindWordSoundFolder(), -1);
    EXPECT_EQ(KalvoGlobals::WordSoundFolder, "E:\\snd\\");
    EXPECT_EQ(kalvoCmSound::FindSentenceSoundFolder(), -1);
    EXPECT_EQ(KalvoGlobals::SentenceSoundFolder, "F:\\SentenceSnd\\");
    EXPECT_EQ(KalvoGlobals::SoundLibFound[1], -1);
}

TEST(Speech, TheSpeechObjectSpeaksOnlyWhileReady) {
    // espeak-ng is one of the suite's packages (scripts/setup): the engine answers.
    ASSERT_EQ(kalvoCmSound::InitSpeech(), 1);
    // The flag is set by hand after InitSpeech, so the flag alone makes the difference between the
    // two SpeakText calls.
    KalvoGlobals::SpeechReady = 0;
    kalvoCmSound::SpeakText("hello");  // ignored while not ready
    EXPECT_FALSE(platform::is_playing());

    KalvoGlobals::SpeechReady = 1;
    kalvoCmSound::SpeakText("hello");
    EXPECT_TRUE(platform::is_playing()) << "the ready speech object speaks (through the null device)";
    kalvoCmSound::StopSpeaking();
    EXPECT_FALSE(platform::is_playing());
    // The flag is global and would otherwise stay set for tests that run later in this process.
    KalvoGlobals::SpeechReady = 0;
}

}  // namespace
