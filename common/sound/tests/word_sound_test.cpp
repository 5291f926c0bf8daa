/*
 * Checks the making of word sound files from a library, and the interface sounds on a null audio
 * device. The fixture writes one library with two WAV entries, a good MP3 and a broken one. Each
 * test then asks for a word and looks at both the result and the files beside base_. A result of 1
 * must come with a WAV, and 0 must leave none, since callers turn to speech on 0.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/sound/word_sound.h"
#include "platform/audio/audio.h"
#include "platform/audio/wav.h"
#include "platform/ui/events.h"
#include "sound_test_support.h"

namespace fs = std::filesystem;
using soundlib_writer::EntryKind;
using soundlib_writer::SoundEntry;

namespace {

class WordSoundFile : public sound_test::SoundFolder {
protected:
    void SetUp() override {
        SoundFolder::SetUp();
        // The two WAV entries differ in rate, bits and channels, so an exact copy of both shows
        // that nothing is converted on the way out.
        apple_ = sound_test::ramp_wav(22050, 16, 1, 300, 1);
        zebra_ = sound_test::ramp_wav(11025, 8, 2, 200, 2);
        mp3_ = sound_test::tone_mp3(root_);
        broken_mp3_ = {0xFF, 0xFB, 0x90, 0x64, 1, 2, 3, 4, 5};
        write_library("snd", "kalvonewsnd.idx", "kalvonewsnd.dat",
                      {{"apple", apple_, EntryKind::Wav}, {"Zebra", zebra_, EntryKind::Wav},
                       {"mango", mp3_, EntryKind::Mp3}, {"kiwi", broken_mp3_, EntryKind::Mp3}});
        // The folder and index name are joined as they are, so the closing slash has to be part of
        // the folder.
        folder_ = path("snd") + "/";
        base_ = path("out/word");
        fs::create_directories(path("out"));
    }

    std::vector<std::uint8_t> apple_, zebra_, mp3_, broken_mp3_;
    std::string folder_, base_;
};

TEST_F(WordSoundFile, AWavEntryIsWrittenByteForByteWhateverTheCaseOfTheWord) {
    struct Case {
        const char* word;
        const std::vector<std::uint8_t>* stored;
    } cases[] = {{"apple", &apple_}, {"APPLE", &apple_}, {"zebra", &zebra_}, {"ZeBrA", &zebra_}};
    for (const Case& c : cases) {
        // Each case must make its own file, not pass on the one left by the case before.
        fs::remove(base_ + ".wav");
        EXPECT_EQ(brambix::vcMakeWordSndFile(c.word, folder_, "kalvonewsnd.idx", base_), 1) << c.word;
        EXPECT_EQ(sound_test::read_bytes(base_ + ".wav"), *c.stored) << c.word;
        EXPECT_FALSE(fs::exists(base_ + ".mp3")) << c.word;
    }
}

TEST_F(WordSoundFile, MissingIndexWordOrDataFileGiveZero) {
    EXPECT_EQ(brambix::vcMakeWordSndFile("pear", folder_, "kalvonewsnd.idx", base_), 0);
    // "appl" is only the beginning of a stored word, and a partial match must not count.
    EXPECT_EQ(brambix::vcMakeWordSndFile("appl", folder_, "kalvonewsnd.idx", base_), 0);
    EXPECT_EQ(brambix::vcMakeWordSndFile("apple", folder_, "nothere.idx", base_), 0);
    // The word is still in the index, so this failure comes from opening the data file.
    fs::remove(path("snd/kalvonewsnd.dat"));
    EXPECT_EQ(brambix::vcMakeWordSndFile("apple", folder_, "kalvonewsnd.idx", base_), 0);
    EXPECT_FALSE(fs::exists(base_ + ".wav"));
}

TEST_F(WordSoundFile, AnMp3EntryIsKeptAndDecodedIntoAPlayableWav) {
    EXPECT_EQ(brambix::vcMakeWordSndFile("Mango", folder_, "kalvonewsnd.idx", base_), 1);
    EXPECT_EQ(sound_test::read_bytes(base_ + ".mp3"), mp3_);
    ASSERT_TRUE(sound_test::is_playable_wav(base_ + ".wav"));
    platform::WavPcmFormat format;
    std::vector<std::uint8_t> samples;
    ASSERT_TRUE(platform::read_wav_file(base_ + ".wav", format, samples));
    EXPECT_EQ(format.samples_per_sec, 22050u);
    EXPECT_EQ(format.channels, 1);
    EXPECT_GE(samples.size(), 22050u * 2);  // the whole second, with the codec's delay
    EXPECT_TRUE(platform::play_wav_file(base_ + ".wav", platform::PlayMode::Async));
}

TEST_F(WordSoundFile, AnMp3EntryThatDecodesToNothingGivesZeroSoTheCallerSpeaks) {
    EXPECT_EQ(brambix::vcMakeWordSndFile("kiwi", folder_, "kalvonewsnd.idx", base_), 0);
    // The MP3 is written before decoding is known to fail and stays there, so its presence does
    // not mean success.
    EXPECT_EQ(sound_test::read_bytes(base_ + ".mp3"), broken_mp3_);
    EXPECT_FALSE(fs::exists(base_ + ".wav"));
}

TEST_F(WordSoundFile, RecordsPointingOutsideTheirFolderOrDataFileGiveZero) {
    // A secret beside the library folder that a hostile record names.
    sound_test::write_bytes(path("secret.wav"), apple_);
    // A real recording under a plain name, so that the "data.dat" cases fail on their range alone.
    sound_test::write_bytes(path("snd/data.dat"), apple_);
    const auto size = std::int32_t(apple_.size());
    // The first four names lead out of the library folder by parent steps, an absolute path or a
    // drive letter. In the fifth case, 8 bytes from size - 4 would run 4 bytes past the end. The
    // others have a negative offset, a negative length and an empty name.
    struct Case {
        const char* data_name;
        std::int32_t offset, length;
    } cases[] = {
        {"../secret.wav", 0, size}, {"..\\secret.wav", 0, size}, {"/etc/passwd", 0, 10}, {"C:secret.wav", 0, 10},
        {"data.dat", size - 4, 8},  {"data.dat", -1, 8},         {"data.dat", 0, -5},    {"", 0, 4},
    };
    for (const Case& c : cases) {
        // The index holds this one record and the word matches it, so 0 can only come from the
        // record's name or range.
        const auto record = soundlib_writer::index_record("apple", c.offset, c.length, c.data_name, EntryKind::Wav);
        sound_test::write_bytes(path("snd/bad.idx"), record);
        EXPECT_EQ(brambix::vcMakeWordSndFile("apple", folder_, "bad.idx", base_), 0) << c.data_name;
        EXPECT_FALSE(fs::exists(base_ + ".wav")) << c.data_name;
    }
    // The same record with a sound name and range works.
    sound_test::write_bytes(path("snd/bad.idx"), soundlib_writer::index_record("apple", 0, size, "data.dat", EntryKind::Wav));
    EXPECT_EQ(brambix::vcMakeWordSndFile("apple", folder_, "bad.idx", base_), 1);
}

TEST_F(WordSoundFile, ADamagedIndexNeverCrashes) {
    // Three bytes are less than a whole record. Both this index and the empty one must end like a
    // word that is not found.
    sound_test::write_bytes(path("snd/short.idx"), {'a', 'p', 'p'});
    EXPECT_EQ(brambix::vcMakeWordSndFile("apple", folder_, "short.idx", base_), 0);
    sound_test::write_bytes(path("snd/empty.idx"), {});
    EXPECT_EQ(brambix::vcMakeWordSndFile("apple", folder_, "empty.idx", base_), 0);
}

TEST(InterfaceSounds, PlayWithTheNullDeviceAndNotWhenTheFileIsMissing) {
    // Stops the test here if there is no device, because each play call would then return 0.
    ASSERT_EQ(brambix::vcIfAudioReady(), 1);  // KALVO_AUDIO=null counts its device
    const std::string wav = (fs::current_path() / "click.wav").string();
    sound_test::write_bytes(wav, sound_test::ramp_wav(22050, 16, 1, 100));
    EXPECT_EQ(brambix::vcButtonEnterSound(wav), 1);
    EXPECT_EQ(brambix::vcButtonUpSound(wav), 1);
    EXPECT_EQ(brambix::vcButtonDownSound(wav), 1);
    // The device is present, so this 0 is due to the missing file.
    EXPECT_EQ(brambix::vcButtonEnterSound(wav + ".missing"), 0);
}

TEST(InterfaceSounds, DoEventsRunsTheProgramsPumpOnce) {
    // The result is 0 before the test sets its pump and after, so only the counter shows that the
    // pump ran.
    EXPECT_EQ(brambix::DoEvents(), 0);
    int pumped = 0;
    auto previous = platform::set_event_pump([&] { ++pumped; });
    EXPECT_EQ(brambix::DoEvents(), 0);
    EXPECT_EQ(pumped, 1);
    // The test's pump refers to the local counter, so it must be replaced before the counter goes
    // out of scope.
    platform::set_event_pump(previous);
}

}  // namespace
