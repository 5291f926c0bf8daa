// Interface sounds, the recorded voice and the small media helpers on the null
// sound device (one output device, real durations, no card needed).
#include "learning-data/caddock/load/media.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "learning-data/caddock/load/mixer.h"
#include "learning-data/caddock/older/pron_wave_makers.h"
#include "learning-data/caddock/tests/test_folder.h"
#include "platform/audio/audio.h"
#include "platform/notify/recorder.h"
#include "platform/paths/paths.h"

namespace caddock {
namespace {

namespace fs = std::filesystem;

class MediaTest : public testing::LearnerFolderTest {
protected:
    // The base class has to run first, because it sets up the learner folder, and the sound folder
    // is made beside that one.
    void SetUp() override {
        LearnerFolderTest::SetUp();
        sounds = (fs::path(learner).parent_path() / "sound").string();
        fs::create_directory(sounds);
    }
    void TearDown() override {
        // Interface sounds go on playing after their call returns, so the channel is stopped
        // before the base class cleans up.
        platform::interface_sound_channel().stop();
        LearnerFolderTest::TearDown();
    }
    // A short WAV of silence.
    static void write_wav(const std::string& path) {
        // 110 samples at 11025 a second last about 10 ms, which keeps the tests quick. In unsigned
        // 8-bit sound 128 is the middle level, so this is silence.
        std::vector<std::uint8_t> samples(110, 128);
        ASSERT_TRUE(platform::write_wav_file(path, platform::make_pcm_format(11025, 8, 1), samples));
    }
    std::string sounds;
};

TEST_F(MediaTest, InterfaceSoundsPlayTheirFilesFromTheSoundFolder) {
    // Each sound function is paired with the file it must play. Adding the files one at a time
    // shows that no function answers for the file of another tested after it.
    struct Case {
        int (*play)();
        const char* file;
    };
    const Case cases[] = {
        {vcButtonEnterSound, "ButtonEnter.wav"}, {vcButtonDownSound, "ButtonDown.wav"},
        {vcButtonUpSound, "ButtonUp.wav"},       {vcRightSound, "right.wav"},
        {vcWrongSound, "Wrong.wav"},             {vcFireSound, "fire.wav"},
        {vcExplodeSound, "Explode.wav"},         {vcMissSound, "Miss.wav"},
        {vcOrderSound, "Order.wav"},
    };
    for (const Case& c : cases) {
        // The miss sound has a default beep and returns 1 even without its file, so the check for
        // a missing file cannot apply to it.
        if (c.play != vcMissSound) {
            EXPECT_EQ(c.play(), 0) << c.file << " missing";
        }
        write_wav(sounds + "/" + platform::ascii_lower(c.file));  // found without regard to case
        EXPECT_EQ(c.play(), 1) << c.file;
    }
}

// The sound folder is empty here, so the 1 can only come from the beep. The channel is still
// playing after the call, which shows that the call does not wait.
TEST_F(MediaTest, AMissingMissSoundPlaysTheDefaultBeep) {
    EXPECT_EQ(vcMissSound(), 1);
    EXPECT_TRUE(platform::interface_sound_channel().playing());
}

// Unlike the interface sounds this call blocks until the recording has ended, so the channel must
// be quiet as soon as it returns.
TEST_F(MediaTest, RecordedVoicePlaysToItsEnd) {
    EXPECT_EQ(vcPlayYourSound(), 0);
    write_wav(learner + "/kalvomic.wav");
    EXPECT_EQ(vcPlayYourSound(), 1);
    EXPECT_FALSE(platform::interface_sound_channel().playing());  // it waited
}

// Names are taken relative to the learner folder. A rename onto an existing file fails and leaves
// both files alone, which is why "a.txt" can still be renamed to "c.txt" afterwards.
TEST_F(MediaTest, RenamesWithoutReplacingAndComparesWithoutCase) {
    write(learner + "/a.txt", "a");
    write(learner + "/b.txt", "b");
    EXPECT_EQ(vcChangeFileName("a.txt", "b.txt"), -1);
    EXPECT_EQ(read(learner + "/b.txt"), "b");
    EXPECT_EQ(vcChangeFileName("a.txt", "c.txt"), 0);
    EXPECT_EQ(read(learner + "/c.txt"), "a");
    EXPECT_EQ(vcChangeFileName("absent.txt", "d.txt"), -1);

    EXPECT_EQ(vcStrcmp("Apple", "aPPLE"), 0);
    // Only the sign of the result is promised for unequal words, not its size.
    EXPECT_LT(vcStrcmp("apple", "Banana"), 0);
    EXPECT_GT(vcStrcmp("b", "A"), 0);
}

TEST_F(MediaTest, OutsideProgramsAndHelpReportWhatIsMissing) {
    EXPECT_EQ(vcStartSorv(), 2);  // no such program here
    EXPECT_EQ(vcHelp(nullptr, 0, 0), 0);  // no help pages installed
    EXPECT_EQ(vcCanSpeak("apple"), 0);
    EXPECT_EQ(vcGetSeaWordNum(), 0);
}

TEST_F(MediaTest, OlderPronunciationMakersGroupWordsIntoNumberedFiles) {
    const std::vector<std::int32_t> offsets{0, 10, 20, 30, 40};
    // The last argument is the number of words in a file: five words in twos give 2 + 2 + 1, so
    // three files, numbered from 001 with three digits.
    EXPECT_EQ(vcGenWordMp3WaveFile("out", 5, offsets, 0, 2), 1);
    for (const char* name : {"out001.wav", "out002.wav", "out003.wav"}) {
        platform::WavPcmFormat format;
        std::vector<std::uint8_t> samples;
        ASSERT_TRUE(platform::read_wav_file(learner + "/" + name, format, samples)) << name;
        EXPECT_EQ(format.samples_per_sec, 11025u);
        EXPECT_EQ(format.bits_per_sample, 8);
        EXPECT_TRUE(samples.empty());  // the suite opens no pronunciation index
    }
    EXPECT_FALSE(exists(learner + "/out004.wav"));

    // A group size of 0 puts all words into one file, and the name is then used without a number.
    // This maker writes 44100 Hz stereo where the other writes 11025 Hz at 8 bits.
    EXPECT_EQ(vcGenWordCdWaveFile("all.wav", 5, offsets, 0, 0), 1);  // all in one, under the name given
    platform::WavPcmFormat format;
    std::vector<std::uint8_t> samples;
    ASSERT_TRUE(platform::read_wav_file(learner + "/all.wav", format, samples));
    EXPECT_EQ(format.samples_per_sec, 44100u);
    EXPECT_EQ(format.channels, 2);

    // No words counts as success, but no file is created for them.
    EXPECT_EQ(vcGenWordMp3WaveFile("none.wav", 0, offsets, 0, 2), 1);
    EXPECT_FALSE(exists(learner + "/none.wav"));
    // Nine words are asked for and three offsets given. The count is cut to three, which makes two
    // files instead of reading past the end.
    EXPECT_EQ(vcGenWordMp3WaveFile("few", 9, {offsets.data(), 3}, 0, 2), 1);  // no more words than given
    EXPECT_TRUE(exists(learner + "/few002.wav"));
    EXPECT_FALSE(exists(learner + "/few003.wav"));
    EXPECT_EQ(vcGenWordCdWaveFile("no-such-folder/x.wav", 5, offsets, 0, 0), -1);  // the WAV cannot be created
}

// The result is the position in the list, or -1 when there is none. In the second list "Front Mic"
// at 2 is passed over for "Mic" at 3.
TEST(Mixer, MicrophoneAndLineInputFoundInTheSourceList) {
    struct Case {
        std::vector<std::string> names;
        int microphone, line_input;
    };
    const Case cases[] = {
        {{"Mic", "Line", "CD"}, 0, 1},
        {{"CD", "Line", "Front Mic", "Mic"}, 3, 1},
        {{"CD", "Mix"}, -1, -1},
        {{}, -1, -1},
    };
    for (const Case& c : cases) {
        detail::RecordSources found = detail::find_record_sources(c.names);
        EXPECT_EQ(found.microphone, c.microphone);
        EXPECT_EQ(found.line_input, c.line_input);
    }
}

// A source the card will not describe ends the search with its message, unless
// both were found before it.
TEST(Mixer, AnUnreadableSourceShowsItsMessage) {
    // "?" stands for a source the card does not describe.
    auto reader_of = [](const std::vector<std::string>& names) {
        // The list is captured by reference, so it has to outlive the reader made from it.
        return [&names](int index, std::string& name) {
            name = names[static_cast<std::size_t>(index)];
            return name != "?";
        };
    };
    platform::NoticeRecorder notices;
    detail::RecordSources found;
    // The microphone is found at 0, but source 1 cannot be read while the line input is still
    // missing, so the search fails with a notice.
    const std::vector<std::string> unreadable_before_line = {"Mic", "?", "Line"};
    EXPECT_FALSE(detail::read_record_sources(3, reader_of(unreadable_before_line), found));
    ASSERT_EQ(notices.notices.size(), 1u);
    EXPECT_EQ(notices.notices[0].text, "mixerGetLineInfo error. ErrorNo 3");
    EXPECT_EQ(notices.notices[0].caption, "OK");

    // Both are found at 0 and 1, so the unreadable source 2 no longer matters, and the notice
    // count stays at 1.
    const std::vector<std::string> both_first = {"Line", "Mic", "?"};
    EXPECT_TRUE(detail::read_record_sources(3, reader_of(both_first), found));
    EXPECT_EQ(found.microphone, 1);
    EXPECT_EQ(notices.notices.size(), 1u);
}

}  // namespace
}  // namespace caddock
