// The word-list makers over a fixture sound library: numbered CD-format WAV
// files and MP3 files with their exact lengths, the reading, spelling and
// Chinese modes, progress and status, one tagged MP3 per word, and the look-up.
#include "learning-data/ferranquist/word_list_audio.h"

#include <mpg123.h>

#include "audio_fixture.h"
#include "common/mp3/mp3_encode.h"
#include "platform/mp3enc/tests/mp3_test_support.h"
#include "platform/ui/recording_canvas.h"

namespace ferranquist {
namespace {

using namespace ferranquist_test;

// Builds sound libraries and word lists in a test folder, runs the makers and the look-up on them,
// and measures what they wrote. The constants are sample counts of the fixture recordings, and the
// expected sizes are sums of converted recordings and pauses. For the CD format one input byte
// becomes 16: two for the wider sample, two for the channels and four for the rate. For the MP3
// format it becomes 4, as the output is mono and the rate only doubles.
constexpr std::int64_t kApple = 1000, kAppleMeaning = 2000, kPear = 10000, kOk = 500, kOkMeaning = 600;

class WordListAudio : public AudioFolder {
protected:
    // The gaps in these libraries matter: pear has no Chinese recording, so its files must come
    // out shorter even when meanings are asked for.
    void open_fixture_libraries() {
        open_libraries({wav_entry("apple", kApple), wav_entry("pear", kPear), wav_entry("ok", kOk),
                        wav_entry("o'k", kOk), wav_entry("oz", kOk), wav_entry("../evil", kOk)},
                       {wav_entry("apple", kAppleMeaning), wav_entry("ok", kOkMeaning),
                        wav_entry("o'k", kOkMeaning), wav_entry("oz", kOkMeaning)});
    }
};

TEST_F(WordListAudio, ThreeWordsGiveNumberedCdFilesOfTheExactLength) {
    open_fixture_libraries();
    // The blanks after apple must be cut off, or the look-up would search for a different word.
    write_list("list.txt", {"apple  ", "pear", "ok"});
    platform::RecordingCanvas canvas;
    // One reading, the Chinese meaning after it, no spelling; 100 ms inside, 200 ms between words.
    EXPECT_EQ(vcGenWordCdWaveFile(english_, chinese_, "list.txt", "out\\list", 3, 100, 200, 1, 0, 1, 1, 0, {}, 7, 0,
                                  &canvas),
              3);
    // At 44 100 Hz and 4 bytes per frame, 400 ms are 17 640 frames or 70 560 bytes, and 200 ms are
    // 35 280 bytes. The first file thus holds 16 000 + 70 560 + 17 640 + 32 000 + 35 280 = 171 480
    // bytes.
    const std::int64_t reading = cd_pause(400), between = cd_pause(200);
    EXPECT_EQ(data_bytes("out/list007.wav"), 16 * kApple + reading + cd_pause(100) + 16 * kAppleMeaning + between);
    // Without a meaning the 100 ms pause that would precede it is left out as well.
    EXPECT_EQ(data_bytes("out/list008.wav"), 16 * kPear + reading + between);  // no Chinese recording
    EXPECT_EQ(data_bytes("out/list009.wav"), 16 * kOk + reading + cd_pause(100) + 16 * kOkMeaning + between);
    EXPECT_FALSE(fs::exists("out/list010.wav"));

    platform::WavPcmFormat format;
    std::vector<std::uint8_t> samples;
    ASSERT_TRUE(platform::read_wav_file("out/list007.wav", format, samples));
    EXPECT_EQ(format.samples_per_sec, 44100u);
    EXPECT_EQ(format.channels, 2);
    EXPECT_EQ(format.bits_per_sample, 16);
    // WAV samples are little-endian, so the low byte comes first; the cast to 16 bits restores the
    // sign.
    auto sample = [&](std::size_t byte) { return std::int16_t(samples[byte] | samples[byte + 1] << 8); };
    // An 8-bit sample is unsigned with its middle at 128, so the fixture's first value of 200
    // becomes 72 in the high byte.
    EXPECT_EQ(sample(0), (200 - 128) << 8);
    EXPECT_EQ(sample(2), sample(0));  // the right channel
    // The pause after the reading holds the last sample's high byte, read as signed, divided by 4.
    const int hold = std::int8_t(samples[16 * kApple - 1]) / 4;
    EXPECT_EQ(sample(16 * kApple), hold);
    // Two bytes before the end of the pause lies its last right-channel sample, so the level is
    // checked at both ends.
    EXPECT_EQ(sample(16 * kApple + reading - 2), hold);

    ASSERT_GE(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].kind, platform::CanvasCall::Kind::Fill);
    EXPECT_EQ(canvas.calls[0].rect, (platform::Rect{-20, -20, 300, 20}));
    EXPECT_EQ(canvas.calls[1].at, (platform::Point{0, 0}));
    // The status shows the path in the caller's form, with its backslash, and not the resolved
    // one.
    EXPECT_EQ(canvas.calls[1].text, "\xD5\xFD\xD4\xDA\xC9\xFA\xB3\xC9\xA3\xBA" "out\\list007.wav");
    EXPECT_EQ(canvas.drawn_texts().size(), 3u);
}

TEST_F(WordListAudio, ReadingsSpellingAndChineseModes) {
    open_fixture_libraries();
    write_letter("o1.wav", 100);
    write_letter("k2.wav", 150);
    write_letter("blank.wav", 70);
    struct Case {
        std::string word;
        int readings, spelling, chinese;
        std::size_t letter_bytes;  // of one spelling
        int spellings, meanings;
    } cases[] = {
        {"ok", 2, 1, 0, 250, 1, 0},   // spelled after the first of two readings only
        {"ok", 2, 2, 0, 250, 2, 0},   // after both
        {"ok", 3, 1, 0, 250, 1, 0},   // after the second-to-last
        {"ok", 1, 1, 0, 250, 1, 0},
        {"ok", 2, 3, 0, 250, 0, 0},   // no other value triggers
        {"ok", 3, 0, 1, 0, 0, 1},     // the meaning after the third reading only
        {"ok", 3, 0, 2, 0, 0, 0},     // never with three readings
        {"ok", 3, 0, 3, 0, 0, 3},
        {"o'k", 1, 1, 0, 100 + 70 + 150, 1, 0},
        {"oz", 1, 1, 0, 100, 1, 0},   // no z2.wav: the spelling stops there
        {"pear", 1, 0, 1, 0, 0, 0},   // no Chinese recording
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + " readings " + std::to_string(c.readings) + " spelling " + std::to_string(c.spelling) +
                     " chinese " + std::to_string(c.chinese));
        write_list("one.txt", {c.word});
        ASSERT_EQ(vcGenWordCdWaveFile(english_, chinese_, "one.txt", "out\\m", 1, 50, 300, 1, 0, c.readings,
                                      c.chinese, c.spelling, {}, 1, 0, nullptr),
                  1);
        const std::size_t english = c.word == "pear" ? kPear : kOk;
        // A meaning brings its own 50 ms pause, while a spelling brings none, so the two are
        // counted differently.
        EXPECT_EQ(data_bytes("out/m001.wav"), c.readings * (16 * std::int64_t(english) + cd_pause(400)) +
                                                  c.spellings * 16 * std::int64_t(c.letter_bytes) +
                                                  c.meanings * (cd_pause(50) + 16 * std::int64_t(kOkMeaning)) +
                                                  cd_pause(300));
    }
}

TEST_F(WordListAudio, ProgressAfterEachRecordedWordAndNoWords) {
    std::vector<soundlib_writer::SoundEntry> entries;
    std::vector<std::string> words;
    for (int i = 0; i < 20; ++i) {
        // Numbers from 100 up give the names equal length and keep them distinct.
        words.push_back("w" + std::to_string(100 + i));
        entries.push_back(wav_entry(words.back(), 10));
    }
    open_libraries(entries, {});
    write_list("twenty.txt", words);
    platform::ProgressRecorder progress;
    // The limit of 1 000 000 words per file puts the whole run into p001.wav, and 20 words make
    // each one worth exactly 5 percent, so no position is skipped.
    EXPECT_EQ(vcGenWordCdWaveFile(english_, chinese_, "twenty.txt", "out\\p", 20, 0, 0, 1000000, 0, 1, 0, 0,
                                  progress.bar(), 1, 0, nullptr),
              20);
    ASSERT_FALSE(progress.steps.empty());
    EXPECT_EQ(progress.steps[0], (platform::ProgressRecorder::Step{platform::kProgressSetRangeMessage, 0, 100}));
    std::vector<int> expected;
    for (int p = 5; p <= 100; p += 5) expected.push_back(p);
    EXPECT_EQ(progress.positions(), expected);
    EXPECT_EQ(data_bytes("out/p001.wav"), 20 * (16 * 10 + cd_pause(400)));

    // With a word count of zero the loop is not entered, so no file is opened and the result is 0,
    // not a failure.
    EXPECT_EQ(vcGenWordCdWaveFile(english_, chinese_, "twenty.txt", "out\\none", 0, 0, 0, 1, 0, 1, 0, 0, {}, 1, 0,
                                  nullptr),
              0);
    EXPECT_FALSE(fs::exists("out/none001.wav"));
}

TEST_F(WordListAudio, FiveWordsTwoPerFileBecomeThreeMp3Files) {
    open_fixture_libraries();
    // A word line and a meaning line per word; "missing" is not in the library.
    write_list("five.txt", {"apple", "m1", "pear", "m2", "missing", "m3", "ok", "m4", "apple", "m5"});
    // The result counts recorded words, not files: "missing" has no recording, which leaves four
    // of five.
    EXPECT_EQ(vcGenWordMp3WaveFile(english_, chinese_, "five.txt", "out\\five", 5, 100, 200, 2, 0, 1, 0, 0, 1, {},
                                   nullptr),
              4);
    const std::int64_t tail = mp3_pause(400) + mp3_pause(200);
    // Files are divided by position in the list, so "missing" still uses up a place in the second
    // file and ok stands there alone. One tail is 17 640 + 8 820 = 26 460 bytes, which makes the
    // first file 44 000 + 52 920 = 96 920 bytes.
    const std::int64_t expected_bytes[] = {4 * (kApple + kPear) + 2 * tail, 4 * kOk + tail, 4 * kApple + tail};
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "out/five00" + std::to_string(n);
        SCOPED_TRACE(name);
        EXPECT_FALSE(fs::exists(name + ".wav"));
        const auto decoded = mp3_test::decode_with_mpg123(name + ".mp3");
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.rate, 22050);
        EXPECT_EQ(decoded.channels, 1);
        // The encoder may pad the end by up to a few frames of 1 152 samples.
        const auto frames = std::int64_t(decoded.samples.size());
        // Halving turns bytes into 16-bit mono samples. The lower bound shows that the encoder
        // dropped nothing.
        EXPECT_GE(frames, expected_bytes[n - 1] / 2);
        EXPECT_LE(frames, expected_bytes[n - 1] / 2 + 3 * 1152);
    }
    EXPECT_FALSE(fs::exists("out/five004.mp3"));
}

// The title of an MP3's ID3 version 1 tag as libmpg123 reads it; "" without one.
std::string id3v1_title(const std::string& path) {
    mpg123_init();
    int error = 0;
    mpg123_handle* h = mpg123_new(nullptr, &error);
    std::string title;
    if (h != nullptr && mpg123_open(h, path.c_str()) == MPG123_OK) {
        // An ID3 version 1 tag stands at the end of the file, so the stream is scanned through
        // before the tag is asked for.
        mpg123_scan(h);
        mpg123_id3v1* v1 = nullptr;
        mpg123_id3v2* v2 = nullptr;
        // The title field has 30 bytes and no terminator when full, so the length is bounded. The
        // text is copied here because the tag belongs to the handle, which is deleted below.
        if (mpg123_id3(h, &v1, &v2) == MPG123_OK && v1 != nullptr) title.assign(v1->title, strnlen(v1->title, 30));
        mpg123_close(h);
    }
    mpg123_delete(h);
    return title;
}

TEST_F(WordListAudio, OneTaggedMp3PerWordAndUnsafeWordsRefused) {
    const std::string long_word = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Both refused words have recordings in the library, so it is their names and not a failed
    // look-up that must keep them out.
    open_libraries({wav_entry("apple", kApple), wav_entry("pear", kPear), wav_entry("ok", kOk),
                    wav_entry("../evil", kOk), wav_entry("a\\b", kOk), wav_entry(long_word, kOk)},
                   {wav_entry("apple", kAppleMeaning)});
    write_list("words.txt", {"apple", "m", "pear", "m", "../evil", "m", "a\\b", "m", "ok", "m", long_word, "m"});
    platform::RecordingCanvas canvas;
    EXPECT_EQ(vcGenWordMp3WaveFileByWord(english_, chinese_, "words.txt", "out\\", 6, 150, 500, 2, 1, 0, {}, 0,
                                         &canvas),
              4);
    for (const std::string& word : {std::string("apple"), std::string("pear"), std::string("ok"), long_word}) {
        SCOPED_TRACE(word);
        const std::string mp3 = "out/" + word + ".mp3";
        EXPECT_FALSE(fs::exists("out/" + word + ".wav"));
        EXPECT_TRUE(mp3_test::decode_with_mpg123(mp3).ok);
        // The file name keeps all 36 characters of the long word, while the title stops after 29.
        EXPECT_EQ(id3v1_title(mp3), word.substr(0, 29));
        const auto bytes = read_bytes(mp3);
        // This check must come first, since stepping back 128 bytes from the end of a shorter
        // vector is undefined.
        ASSERT_GT(bytes.size(), 128u);
        const std::vector<std::uint8_t> tag(bytes.end() - 128, bytes.end());
        EXPECT_EQ(std::string(tag.begin(), tag.begin() + 3), "TAG");
        EXPECT_TRUE(std::all_of(tag.begin() + 3 + std::min<std::size_t>(word.size(), 29), tag.end(),
                                [](std::uint8_t b) { return b == 0; }));
    }
    // Nothing was written outside the output folder.
    EXPECT_FALSE(fs::exists("evil.mp3"));
    EXPECT_FALSE(fs::exists("evil.wav"));
    EXPECT_FALSE(fs::exists("out/a"));
    // Four texts for six words show that a refused word is not announced either.
    EXPECT_EQ(canvas.drawn_texts().size(), 4u);

    // Upper-cased words name the files and the titles.
    write_list("one.txt", {"apple", "m"});
    fs::create_directory("upper");
    // Any value other than zero turns upper-casing on, here -1. The word is changed before the
    // look-up, which finds it because case is disregarded.
    EXPECT_EQ(vcGenWordMp3WaveFileByWord(english_, chinese_, "one.txt", "upper\\", 1, 150, 500, 2, 1, 0, {}, -1,
                                         nullptr),
              1);
    EXPECT_EQ(id3v1_title("upper/APPLE.mp3"), "APPLE");
}

TEST_F(WordListAudio, LookUpOfWordSounds) {
    std::vector<std::uint8_t> tone = [&] {
        std::vector<std::uint8_t> samples(2 * 11025, 0);
        // Only the high bytes are set: 0x10 and 0xF0 give +4096 and -4096. The value flips every
        // 40 bytes or 20 samples, a square wave of about 551 Hz lasting half a second at 22 050
        // Hz.
        for (std::size_t i = 0; i < samples.size(); i += 2) samples[i + 1] = (i / 40) % 2 ? 0x10 : 0xF0;
        platform::write_wav_file("tone.wav", platform::make_pcm_format(22050, 16, 1), samples);
        EXPECT_EQ(brambix::vcEncodeWavToMp3("tone.wav", "tone.mp3", 32), 1);
        return read_bytes("tone.mp3");
    }();
    open_libraries({wav_entry("apple", kApple), {"tone", tone, soundlib_writer::EntryKind::Mp3}}, {});

    EXPECT_EQ(vcFindWordSndFile(english_, "missing", "found", 1), -1);
    EXPECT_EQ(vcFindWordSndFile(english_, "APPLE", "found", 1), 1);  // without regard to case
    EXPECT_EQ(read_bytes("found.wav"), recording(kApple));
    // The last argument decides the form: with 0 the stored MP3 bytes are copied out unchanged
    // under an .mp3 name.
    EXPECT_EQ(vcFindWordSndFile(english_, "tone", "kept", 0), 1);  // an MP3 entry, not converted
    EXPECT_EQ(read_bytes("kept.mp3"), tone);
    EXPECT_FALSE(fs::exists("kept.wav"));

    // An MP3 recording is decoded and converted like any other.
    write_list("tone.txt", {"tone"});
    ASSERT_EQ(vcGenWordCdWaveFile(english_, chinese_, "tone.txt", "out\\t", 1, 0, 0, 1, 0, 1, 0, 0, {}, 1, 0,
                                  nullptr),
              1);
    platform::WavPcmFormat decoded_format;
    std::vector<std::uint8_t> decoded;
    // MP3 coding can change the length, so the expected size is taken from the decoded temporary
    // file that the maker leaves behind. From 16-bit mono at 22 050 Hz, doubling both the rate and
    // the channels gives the factor 4.
    ASSERT_TRUE(platform::read_wav_file("tmprecefile.wav", decoded_format, decoded));
    ASSERT_EQ(decoded_format.samples_per_sec, 22050u);
    EXPECT_EQ(data_bytes("out/t001.wav"), 4 * std::int64_t(decoded.size()) + cd_pause(400));

    SoundIndexHandle closed;
    EXPECT_EQ(vcOpenSoundIdx(closed, "snd\\nothing.idx", "snd"), -1);
    // A handle whose opening failed can still be passed to the look-up, which reports -1.
    EXPECT_EQ(vcFindWordSndFile(closed, "apple", "found", 1), -1);
}

TEST_F(WordListAudio, MissingListOrOutputFolderFails) {
    open_fixture_libraries();
    write_list("list.txt", {"apple", "pear"});
    EXPECT_EQ(vcGenWordCdWaveFile(english_, chinese_, "nolist.txt", "out\\x", 2, 0, 0, 1, 0, 1, 0, 0, {}, 1, 0,
                                  nullptr),
              -1);
    EXPECT_EQ(vcGenWordCdWaveFile(english_, chinese_, "list.txt", "nofolder\\x", 2, 0, 0, 1, 0, 1, 0, 0, {}, 1, 0,
                                  nullptr),
              -1);
    // This maker reads lines in pairs, so pear is taken as the meaning of apple, and the failure
    // comes from creating apple's file.
    EXPECT_EQ(vcGenWordMp3WaveFileByWord(english_, chinese_, "list.txt", "nofolder\\", 1, 150, 500, 2, 1, 0, {}, 0,
                                         nullptr),
              -1);
}

}  // namespace
}  // namespace ferranquist
