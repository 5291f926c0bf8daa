/*
 * Drives the sound center through its public calls against small libraries written into each
 * test's own folder. A test opens a center, adds libraries to a numbered group, requests a text
 * and compares the output file beside base_ with the stored bytes. The requests expect 1 for a
 * WAV, 2 for an MP3 left undecoded and -1 for nothing, while spoken_ tells whether speech or a
 * recording supplied the sound. Center slots, drive roots and the registry value outlive a single
 * test, so the fixture resets them around each one.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/files/scrambled_copy.h"
#include "common/sound/sound_center.h"
#include "platform/audio/wav.h"
#include "platform/paths/paths.h"
#include "platform/settings/registry.h"
#include "sound_test_support.h"

namespace fs = std::filesystem;
using soundlib_writer::EntryKind;

namespace {

constexpr const char* kSentavoKey = "Software\\Tarvinsoft\\Sentavo";

// Collects the handles opened through open_center so that TearDown can free their slots. The slot
// test expects numbering to start at 1, which a center left open by another test would upset.
class SoundCenter : public sound_test::SoundFolder {
protected:
    void SetUp() override {
        SoundFolder::SetUp();
        fs::create_directories(path("out"));
        base_ = path("out/part");
        // An install path left by another test would let its sentence recordings be tried before
        // the libraries, so the value is cleared before each test.
        platform::settings::registry_delete(platform::settings::kCurrentUser, kSentavoKey, "InstallPath");
    }
    void TearDown() override {
        // A handle may be listed twice, as slot 5 is in the slot test. The second close then just
        // returns -1.
        for (int h : open_) brambix::vcSndCenter_Close(h);
        platform::use_default_drive_roots();
        SoundFolder::TearDown();
    }
    // Only handles above 0 are remembered, so a failed open leaves nothing to close.
    int open_center(int use_speech = 1, int bits = 16, int rate = 22050, int channels = 1) {
        const int h = brambix::vcSndCenter_Open(use_speech, bits, rate, channels);
        if (h > 0) open_.push_back(h);
        return h;
    }
    int request(int h, std::string_view text, int kind, int decode = 0, int speech = 1, int no_user_sound = 0) {
        // No test expects -7, so a request that leaves the flag unset fails the later checks for 0
        // or 1.
        spoken_ = -7;
        return brambix::vcSndCenter_GetSndFile(h, text, kind, base_, decode, speech, &spoken_, no_user_sound);
    }
    std::vector<std::uint8_t> wav_output() const { return sound_test::read_bytes(base_ + ".wav"); }

    std::vector<int> open_;
    std::string base_;
    std::int32_t spoken_ = -7;
};

TEST_F(SoundCenter, NineteenSlotsAndOnlyOpenHandlesCount) {
    std::vector<int> handles;
    for (int i = 0; i < brambix::kSndCenterSlots; ++i) handles.push_back(open_center(0));
    for (int i = 0; i < brambix::kSndCenterSlots; ++i) EXPECT_EQ(handles[i], i + 1);
    // Called directly, not through open_center, because all slots are taken and no handle is
    // expected.
    EXPECT_EQ(brambix::vcSndCenter_Open(0, 16, 22050, 1), -1);

    EXPECT_EQ(brambix::vcSndCenter_Close(5), 0);
    EXPECT_EQ(brambix::vcSndCenter_Close(5), -1);  // already closed
    // Covers values below the first handle, the slot just closed, and numbers beyond the last
    // slot. Each call must refuse them by itself.
    for (int bad : {0, -1, 5, 20, 1000}) {
        EXPECT_EQ(brambix::vcSndCenter_AddSndLib(bad, path("x.idx"), path(""), 0), -1) << bad;
        EXPECT_EQ(brambix::vcSndCenter_GetSndFile(bad, "a", 0, base_, 0, 0, nullptr, 0), -1) << bad;
        EXPECT_EQ(brambix::vcSndCenter_Close(bad), -1) << bad;
    }
    EXPECT_EQ(open_center(0), 5);  // the freed slot is taken again
}

TEST_F(SoundCenter, LibrariesOfAGroupAreTriedInTheOrderTheyWereAdded) {
    // The two "cat" recordings differ in length and seed, so the output bytes show which library
    // answered.
    const auto first_cat = sound_test::ramp_wav(22050, 16, 1, 50, 3);
    const auto second_dog = sound_test::ramp_wav(22050, 16, 1, 60, 4);
    const auto second_cat = sound_test::ramp_wav(22050, 16, 1, 70, 5);
    write_library("one", "w.idx", "w.dat", {{"cat", first_cat, EntryKind::Wav}});
    write_library("two", "w.idx", "w.dat", {{"dog", second_dog, EntryKind::Wav}, {"cat", second_cat, EntryKind::Wav}});
    const int h = open_center(0);
    // The folder is given once without and once with a closing slash, and both forms must work.
    EXPECT_EQ(brambix::vcSndCenter_AddSndLib(h, path("one/w.idx"), path("one"), 0), 1);
    EXPECT_EQ(brambix::vcSndCenter_AddSndLib(h, path("two/w.idx"), path("two") + "/", 0), 1);
    EXPECT_EQ(brambix::vcSndCenter_AddSndLib(h, path("none.idx"), path(""), 0), -1);
    EXPECT_EQ(brambix::vcSndCenter_AddSndLib(h, "", "", 0), 1);  // nothing to add
    // The index exists, so the refusal comes from group number 4 alone.
    EXPECT_EQ(brambix::vcSndCenter_AddSndLib(h, path("one/w.idx"), path("one"), 4), -1);

    // The stored key is "cat", so this also checks that case is ignored. "dog" below is only in
    // the second library, which shows that the search goes on after a miss in the first.
    EXPECT_EQ(request(h, "Cat", brambix::kSndWord), 1);
    EXPECT_EQ(spoken_, 0);
    EXPECT_EQ(wav_output(), first_cat);
    EXPECT_EQ(request(h, "dog", brambix::kSndWord), 1);
    EXPECT_EQ(wav_output(), second_dog);
    // No speech engine: a missing word gives nothing.
    EXPECT_EQ(request(h, "owl", brambix::kSndWord), -1);
    // The word is in a library, but 7 is not a known kind of request.
    EXPECT_EQ(request(h, "cat", 7), -1);
}

TEST_F(SoundCenter, AMissingWordIsSpokenInTheCentresFormat) {
    // Bits and channels both differ from the engine's 16-bit mono speech, so the checks below pass
    // only if the samples were really converted.
    const int h = open_center(1, 8, 11025, 2);
    EXPECT_EQ(request(h, "hello", brambix::kSndWord, 0, 1), 1);
    EXPECT_EQ(spoken_, 1);
    platform::WavPcmFormat format;
    std::vector<std::uint8_t> samples;
    ASSERT_TRUE(platform::read_wav_file(base_ + ".wav", format, samples));
    EXPECT_EQ(format.bits_per_sample, 8);
    EXPECT_EQ(format.samples_per_sec, 11025u);
    EXPECT_EQ(format.channels, 2);
    EXPECT_GT(samples.size(), 1000u);

    // Without this the file from the first request would still be there and the last check would
    // fail.
    fs::remove(base_ + ".wav");
    EXPECT_EQ(request(h, "hello", brambix::kSndWord, 0, 0), -1);  // speech not allowed
    EXPECT_FALSE(fs::exists(base_ + ".wav"));
}

TEST_F(SoundCenter, MeaningRequestsFollowTheirSeparator) {
    const auto stored = sound_test::ramp_wav(22050, 16, 1, 40, 6);
    write_library("snd", "kalvocsnd.idx", "c.dat", {{"bank", stored, EntryKind::Wav}});
    const int h = open_center(1);
    // Meaning requests search group 1, while the word tests add their libraries to group 0.
    ASSERT_EQ(brambix::vcSndCenter_AddSndLib(h, path("snd/kalvocsnd.idx"), path("snd"), 1), 1);
    const std::string chinese = "\xD2\xF8\xD0\xD0";  // 银行

    EXPECT_EQ(request(h, "bank", brambix::kSndMeaning), 1);
    EXPECT_EQ(spoken_, 0);
    EXPECT_EQ(wav_output(), stored);

    // Byte 1 puts the library key before the Chinese text. The key "bank" is in the library, so
    // the text is not spoken.
    EXPECT_EQ(request(h, "bank\x01" + chinese, brambix::kSndMeaning), 1);
    EXPECT_EQ(spoken_, 0);  // the key was found first
    EXPECT_EQ(wav_output(), stored);

    // Byte 2 reverses the preference. The same key is in the library, yet the sound must come from
    // speech.
    EXPECT_EQ(request(h, "bank\x02" + chinese, brambix::kSndMeaning), 1);
    EXPECT_EQ(spoken_, 1);  // speech first: the library is not used
    EXPECT_NE(wav_output(), stored);

    // Without speech a separator-2 request gives nothing.
    EXPECT_EQ(request(h, "bank\x02" + chinese, brambix::kSndMeaning, 0, 0), -1);
}

TEST_F(SoundCenter, ChineseSpeechIgnoresTheSpeechFlag) {
    const int h = open_center(1);
    // The speech argument is 0 here, and the text is spoken all the same. Only a center opened
    // without speech, as at the end of this test, gives -1.
    EXPECT_EQ(request(h, "\xC4\xE3\xBA\xC3", brambix::kSndChineseSpeech, 0, 0), 1);  // 你好
    EXPECT_EQ(spoken_, 1);
    // A plain PCM WAV header takes 44 bytes, so a larger file holds samples.
    EXPECT_GT(fs::file_size(base_ + ".wav"), 44u);
    const int silent = open_center(0);
    EXPECT_EQ(request(silent, "\xC4\xE3\xBA\xC3", brambix::kSndChineseSpeech), -1);  // no engine
}

TEST_F(SoundCenter, SentenceLibrariesUndoTheirPositionXorAndUseTheFileNameForm) {
    const auto first = sound_test::ramp_wav(22050, 16, 1, 80, 7);
    const auto second = sound_test::ramp_wav(22050, 16, 1, 90, 8);
    // Sentence keys are stored in their file-name form, so "Is it yours?" is kept as "Is it
    // yours@". The last argument asks the writer for a sentence library.
    write_library("SentenceSnd", "kalvo7ssnd.idx", "s.dat",
                  {{"Is it yours@", first, EntryKind::Wav}, {"Time# ^now^ &go", second, EntryKind::Wav}}, true);
    const int h = open_center(0);
    ASSERT_EQ(brambix::vcSndCenter_AddSndLib(h, path("SentenceSnd/kalvo7ssnd.idx"), path("SentenceSnd"), 2), 1);
    EXPECT_EQ(request(h, "Is it yours?", brambix::kSndSentence), 1);
    EXPECT_EQ(wav_output(), first);
    // Byte 3 is dropped, the colon becomes #, the quotes become ^ and the slash becomes &. The
    // result is "Time# ^now^ &go", the second stored key.
    EXPECT_EQ(request(h, "Time: \"now\" /go\x03", brambix::kSndSentence), 1);  // bytes 1 to 4 are dropped
    EXPECT_EQ(wav_output(), second);

    // The same library is read without a center. The folder carries its closing slash here, and
    // the index name is passed separately.
    EXPECT_EQ(brambix::vcMakeSentenceSndFile("Is it yours?", path("SentenceSnd") + "/", "kalvo7ssnd.idx", base_, 0), 1);
    EXPECT_EQ(wav_output(), first);
    EXPECT_EQ(brambix::vcMakeSentenceSndFile("Not there.", path("SentenceSnd") + "/", "kalvo7ssnd.idx", base_, 0), -1);
}

TEST_F(SoundCenter, TheLearnersSentenceRecordingsComeFirst) {
    const auto library_bytes = sound_test::ramp_wav(22050, 16, 1, 30, 9);
    const auto own_wav = sound_test::ramp_wav(22050, 16, 1, 35, 10);
    const auto own_mp3 = sound_test::tone_mp3(root_);
    write_library("SentenceSnd", "s.idx", "s.dat",
                  {{"Hello there.", library_bytes, EntryKind::Wav}, {"Why@", library_bytes, EntryKind::Wav}}, true);
    // The recording's name is the converted sentence plus the extension, so a sentence ending in a
    // full stop gives two dots and "Why?" becomes "Why@".
    sound_test::write_bytes(path("sentavo/usersnd/Hello there..wav"), own_wav);
    sound_test::write_bytes(path("sentavo/usersnd/Why@.mp3"), own_mp3);
    // A ".usm" recording is stored scrambled and handed out plain.
    sound_test::write_bytes(path("plain.mp3"), own_mp3);
    // The call that scrambles the recording here is the one that also turns a ".usm" file back
    // into a plain MP3.
    ASSERT_EQ(brambix::vcPrepareFontLib(path("plain.mp3"), path("sentavo/usersnd/Go.usm")), 1);
    // Points the product's install path at the folder whose "usersnd" was filled above. Without
    // this value the recordings would not be found.
    ASSERT_TRUE(platform::settings::registry_write_text(platform::settings::kCurrentUser, kSentavoKey, "InstallPath",
                                                        path("sentavo")));
    const int h = open_center(0);
    ASSERT_EQ(brambix::vcSndCenter_AddSndLib(h, path("SentenceSnd/s.idx"), path("SentenceSnd"), 2), 1);

    EXPECT_EQ(request(h, "Hello there.", brambix::kSndSentence), 1);
    EXPECT_EQ(spoken_, 0);
    EXPECT_EQ(wav_output(), own_wav);
    // The same sentence now gives the library's bytes, because no_user_sound skips the learner's
    // folder.
    EXPECT_EQ(request(h, "Hello there.", brambix::kSndSentence, 0, 1, /*no_user_sound=*/1), 1);
    EXPECT_EQ(wav_output(), library_bytes);

    EXPECT_EQ(request(h, "Why?", brambix::kSndSentence), 2);  // an MP3 recording, not decoded
    EXPECT_EQ(sound_test::read_bytes(base_ + ".mp3"), own_mp3);
    EXPECT_EQ(request(h, "Go", brambix::kSndSentence), 2);
    EXPECT_EQ(sound_test::read_bytes(base_ + ".mp3"), own_mp3);

    // With the decode flag both MP3 recordings become WAV files.
    for (const char* sentence : {"Why?", "Go"}) {
        // Removes the previous WAV, so the playable check can only succeed on a file made by this
        // request.
        fs::remove(base_ + ".wav");
        EXPECT_EQ(request(h, sentence, brambix::kSndSentence, /*decode=*/1), 1) << sentence;
        EXPECT_EQ(spoken_, 0);
        EXPECT_TRUE(sound_test::is_playable_wav(base_ + ".wav")) << sentence;
    }
    // Decoding a ".usm" recording goes through a plain scratch copy, which must not stay behind in
    // the learner's folder.
    EXPECT_FALSE(fs::exists(path("sentavo/usersnd/tmpusmmp3.mp3")));
}

TEST_F(SoundCenter, ADataFileMissingBesideItsIndexIsTakenFromTheFirstVolumeThatHasIt) {
    const auto stored = sound_test::ramp_wav(22050, 16, 1, 45, 11);
    write_library("snd", "w.idx", "cd.dat", {{"river", stored, EntryKind::Wav}});
    fs::create_directories(path("vol1"));
    fs::create_directories(path("vol2/sndlib"));
    fs::create_directories(path("vol3/sndlib"));
    // Moving the data file away from its index forces the search through the volumes' "sndlib"
    // folders.
    fs::rename(path("snd/cd.dat"), path("vol2/sndlib/cd.dat"));
    fs::copy_file(path("vol2/sndlib/cd.dat"), path("vol3/sndlib/cd.dat"));
    // Ten bytes cannot hold the stored recording, so using this copy would make the request below
    // fail.
    fs::resize_file(path("vol3/sndlib/cd.dat"), 10);  // a later volume's copy is never reached
    // vol1 has no "sndlib" folder and must be passed over without ending the search. The roots
    // stay replaced until TearDown restores them.
    platform::set_drive_roots({"/", path("vol1"), path("vol2"), path("vol3")});

    const int h = open_center(0);
    ASSERT_EQ(brambix::vcSndCenter_AddSndLib(h, path("snd/w.idx"), path("snd"), 0), 1);
    EXPECT_EQ(request(h, "river", brambix::kSndWord), 1);
    EXPECT_EQ(wav_output(), stored);

    // The same handle answered a moment ago. That it now gives -1 shows that the data file is
    // looked for at each request and not only when the library is added.
    fs::remove(path("vol2/sndlib/cd.dat"));
    fs::remove(path("vol3/sndlib/cd.dat"));
    EXPECT_EQ(request(h, "river", brambix::kSndWord), -1);
}

TEST_F(SoundCenter, Mp3EntriesAreHandedOutAsTheyAreOrDecoded) {
    const auto mp3 = sound_test::tone_mp3(root_);
    // Begins like an MP3 frame but ends after six bytes, so there is no whole frame to decode.
    const std::vector<std::uint8_t> broken = {0xFF, 0xFB, 0x90, 0x64, 9, 9};
    write_library("snd", "w.idx", "w.dat", {{"lark", mp3, EntryKind::Mp3}, {"wren", broken, EntryKind::Mp3}});
    const int h = open_center(1);
    ASSERT_EQ(brambix::vcSndCenter_AddSndLib(h, path("snd/w.idx"), path("snd"), 0), 1);
    // Without the decode flag the stored bytes are copied out unchanged, and no WAV may appear.
    EXPECT_EQ(request(h, "lark", brambix::kSndWord, 0), 2);
    EXPECT_EQ(sound_test::read_bytes(base_ + ".mp3"), mp3);
    EXPECT_FALSE(fs::exists(base_ + ".wav"));
    EXPECT_EQ(request(h, "lark", brambix::kSndWord, 1), 1);
    EXPECT_EQ(spoken_, 0);
    EXPECT_TRUE(sound_test::is_playable_wav(base_ + ".wav"));
    // An entry that decodes to nothing falls through to speech.
    fs::remove(base_ + ".wav");
    EXPECT_EQ(request(h, "wren", brambix::kSndWord, 1, 1), 1);
    EXPECT_EQ(spoken_, 1);
    EXPECT_TRUE(sound_test::is_playable_wav(base_ + ".wav"));
    EXPECT_EQ(request(h, "wren", brambix::kSndWord, 1, 0), -1);
}

TEST(SentenceFileName, MarksBecomeFileNameCharacters) {
    // Each mark maps to one character, so the length stays the same: ? to @, the double quote to
    // ^, the colon to # and / to &.
    std::string text = "What? \"Yes\": 1/2";
    brambix::vcConvertToSearchingSentence(text);
    EXPECT_EQ(text, "What@ ^Yes^# 1&2");
}

}  // namespace
