/*
 * Runs the word-list maker from script to output files and compares the results with audio built
 * in the test. Short sound libraries and a script are written into a folder of the test's own, a
 * handle is opened on them, and the WAV is compared byte by byte with the expected parts and
 * silences; compressed runs are checked by their LRC text and the files left behind. Sample values
 * that cannot be silence make a missing, doubled or shifted part show. The last two tests check
 * the LRC line format and the line reader by themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/sound/sound_center.h"
#include "common/soundlib_writer/sound_library_writer.h"
#include "common/wordlist_mp3/line_text_file.h"
#include "common/wordlist_mp3/mp3_maker.h"
#include "platform/audio/wav.h"
#include "platform/ui/recording_canvas.h"

namespace fs = std::filesystem;
using soundlib_writer::EntryKind;

namespace {

// PCM of `frames` frames, every sample the frame's number plus a seed.
std::vector<std::uint8_t> pcm(std::uint16_t bits, std::uint16_t channels, int frames, int seed) {
    std::vector<std::uint8_t> bytes;
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // Runs from 1 to 100, so 8-bit samples lie between 129 and 228 and miss the 0x80 of
            // silence, and 16-bit ones are not 0. Different seeds make parts differ from their
            // first frame.
            const int v = (f + seed) % 100 + 1;  // never silence
            if (bits == 8) {
                bytes.push_back(std::uint8_t(128 + v));
            } else {
                bytes.push_back(std::uint8_t(v));
                bytes.push_back(0);
            }
        }
    }
    return bytes;
}

// The same audio twice: `wav` goes into a library or letter file, `samples` is what the output is
// compared with.
struct Part {
    std::vector<std::uint8_t> samples;
    std::vector<std::uint8_t> wav;
};

// The default format is that of ScriptHeader, so such parts are copied without conversion and can
// be compared exactly.
Part make_part(int frames, int seed, std::uint32_t rate = 22050, std::uint16_t bits = 16, std::uint16_t channels = 1) {
    Part p;
    p.samples = pcm(bits, channels, frames, seed);
    p.wav = soundlib_writer::wav_file_bytes(platform::make_pcm_format(rate, bits, channels), p.samples);
    return p;
}

// Values of the script's header that the tests vary; a test changes just the fields it is about.
struct ScriptHeader {
    int lrc_for_meanings = 1, meaning_key_first = 1, with_translations = 0, sentence_first = 1;
    int max_sentences = 2, sentence_pause_ms = 0, translation_pause_ms = 0;
    int bits = 16, rate = 22050, channels = 1, kbps = 32;
    std::string pattern = "A";
};

class Mp3Maker : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::current_path() / "work" / info->name();
        // Removes what an aborted run may have left, since old output files would upset the checks
        // for files that must not exist.
        fs::remove_all(root_);
        fs::create_directories(root_ / "tmp");
        fs::create_directories(root_ / "letters");
        center_ = brambix::vcSndCenter_Open(0, 16, 22050, 1);
        ASSERT_GT(center_, 0);
    }
    void TearDown() override {
        // The maker's slots are shared by the whole process. Handles left open here would change
        // the numbers later tests get.
        for (int h : makers_) brambix::vcMp3Maker_Close(h);
        brambix::vcSndCenter_Close(center_);
        fs::remove_all(root_);
    }
    std::string path(const std::string& relative) const { return (root_ / relative).string(); }

    // Word, meaning (keyed by the word) and sentence libraries of the given parts.
    void add_libraries(std::vector<soundlib_writer::SoundEntry> words, std::vector<soundlib_writer::SoundEntry> meanings,
                       std::vector<soundlib_writer::SoundEntry> sentences = {}) {
        int group = 0;
        // The index serves as folder number and as the last argument of vcSndCenter_AddSndLib, so
        // it also counts past an empty list: sentences stay 2 even when there are no words or
        // meanings.
        for (auto* entries : {&words, &meanings, &sentences}) {
            if (!entries->empty()) {
                const std::string folder = "lib" + std::to_string(group);
                fs::create_directories(root_ / folder);
                std::string error;
                // The entries are moved out of the by-value parameters, so a list is used up here.
                // A failed ASSERT leaves just this helper, and the calling test goes on.
                ASSERT_TRUE(soundlib_writer::write_sound_library(
                    {path(folder), "x.idx", "x.dat", group == 2, std::move(*entries)}, error))
                    << error;
                ASSERT_EQ(brambix::vcSndCenter_AddSndLib(center_, path(folder + "/x.idx"), path(folder), group), 1);
            }
            ++group;
        }
    }

    void write_script(const ScriptHeader& h, const std::vector<std::string>& body) {
        std::ofstream out(path("script.txt"), std::ios::binary);
        // In the order read_header expects, all 21 of them; the "0" literals fill the lines whose
        // values the maker does not store.
        const std::string lines[] = {
            path("letters") + "/", path("tmp/word"), path("tmp/mean"), path("tmp/sent"), path("tmp/trans"),
            std::to_string(h.lrc_for_meanings), "0", std::to_string(h.meaning_key_first),
            std::to_string(h.with_translations), "0", std::to_string(h.sentence_first),
            std::to_string(h.max_sentences), "0", std::to_string(h.sentence_pause_ms),
            std::to_string(h.translation_pause_ms), "0", std::to_string(h.bits), std::to_string(h.rate),
            std::to_string(h.channels), std::to_string(h.kbps), h.pattern};
        for (const std::string& line : lines) out << line << "  \r\n";  // trailing blanks are cut
        for (const std::string& line : body) out << line << "\r\n";
    }

    int open_maker() {
        const int h = brambix::vcMp3Maker_Open(path("script.txt"), center_);
        // A failed open gives -1, which must not reach the list TearDown closes.
        if (h > 0) makers_.push_back(h);
        return h;
    }

    // The samples of the output WAV, and its format.
    std::vector<std::uint8_t> output_samples(platform::WavPcmFormat* format = nullptr) {
        platform::WavPcmFormat f;
        std::vector<std::uint8_t> samples;
        EXPECT_TRUE(platform::read_wav_file(path("out.wav"), f, samples));
        if (format != nullptr) *format = f;
        return samples;
    }

    fs::path root_;
    int center_ = 0;
    std::vector<int> makers_;
    platform::ProgressBar no_progress_;
};

std::vector<std::uint8_t> silence(std::size_t bytes, std::uint8_t value = 0) { return std::vector<std::uint8_t>(bytes, value); }

void append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& bytes) {
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// A part as the joiner writes it: without its last frame.
std::vector<std::uint8_t> joined(const Part& p, std::size_t frame_bytes = 2) {
    // The default of 2 bytes is one frame of 16-bit mono; another format has to pass its own frame
    // size.
    return std::vector<std::uint8_t>(p.samples.begin(), p.samples.end() - std::ptrdiff_t(frame_bytes));
}

TEST_F(Mp3Maker, WordPauseAndMeaningAreJoinedBetweenHalfSecondsOfSilence) {
    const Part word = make_part(1000, 1), meaning = make_part(500, 2);
    add_libraries({{"cat", word.wav, EntryKind::Wav}}, {{"cat", meaning.wav, EntryKind::Wav}});
    ScriptHeader h;
    h.pattern = "AN1.5B";
    write_script(h, {"A cat", "B a small animal", "####"});
    const int maker = open_maker();
    ASSERT_GT(maker, 0);
    platform::RecordingCanvas canvas;
    platform::ProgressRecorder progress;
    EXPECT_EQ(brambix::vcMp3Maker_MakeWaveFile(maker, path("out.wav"), 1, 0, progress.bar(), &canvas), 1);

    std::vector<std::uint8_t> expected = silence(22050);  // 500 ms at 22050 Hz, 16 bits
    append(expected, joined(word));
    // 1.5 s at 22050 Hz is 33075 frames of 2 bytes.
    append(expected, silence(66150));  // 1.5 s
    append(expected, joined(meaning));
    append(expected, silence(22050));
    EXPECT_EQ(output_samples(), expected);
    EXPECT_FALSE(fs::exists(path("out.lrt")));  // the time file goes without compression
    // 0 at the start, 100 from the loop for one group of one, and 100 again from the call behind
    // the loop.
    EXPECT_EQ(progress.positions(), (std::vector<int>{0, 100, 100}));
    ASSERT_FALSE(canvas.calls.empty());
    // "正在生成：" + the MP3's name + "......"
    EXPECT_EQ(canvas.calls.back().text, "\xD5\xFD\xD4\xDA\xC9\xFA\xB3\xC9\xA3\xBA" + path("out.mp3") + "......");
}

TEST_F(Mp3Maker, TheLrcFileHasTheMeaningOnlyWhenAskedFor) {
    const Part word = make_part(11025, 1), meaning = make_part(5000, 2);  // the word lasts 500 ms
    add_libraries({{"cat", word.wav, EntryKind::Wav}}, {{"cat", meaning.wav, EntryKind::Wav}});
    // The second round reuses the same file names, so it also shows that the new LRC file replaces
    // the old one.
    for (int with_meanings : {1, 0}) {
        ScriptHeader h;
        h.pattern = "AN1.5B";
        h.lrc_for_meanings = with_meanings;
        write_script(h, {"A cat", "B animal", "####"});
        const int maker = open_maker();
        ASSERT_EQ(brambix::vcMp3Maker_MakeWaveFile(maker, path("out.wav"), 1, 1, no_progress_, nullptr), 1);
        std::ifstream in(path("out.lrc"), std::ios::binary);
        const std::string lrc((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The word behind 500 ms; the meaning behind the word and 1.5 s, scaled
        // a little later into the longer MP3.
        if (with_meanings) {
            // "[00:00.5x]cat" with its line end is 15 bytes and "[00:02.5x]animal" is 18. The last
            // digit of each tag, at offsets 8 and 23, is left out of the checks because it depends
            // on the MP3's length.
            ASSERT_EQ(lrc.size(), 33u) << lrc;
            EXPECT_EQ(lrc.substr(0, 8), "[00:00.5") << lrc;
            EXPECT_EQ(lrc.substr(9, 14), "]cat\r\n[00:02.5") << lrc;
            EXPECT_EQ(lrc.substr(24), "]animal\r\n") << lrc;
        } else {
            EXPECT_EQ(lrc.substr(0, 8), "[00:00.5") << lrc;
            // Takes the rest of the file, so a second entry would make this fail.
            EXPECT_EQ(lrc.substr(9), "]cat\r\n") << lrc;
        }
        EXPECT_FALSE(fs::exists(path("out.wav")));
        EXPECT_FALSE(fs::exists(path("out.lrt")));
        EXPECT_TRUE(fs::exists(path("out.mp3")));
    }
}

TEST_F(Mp3Maker, SpellingUsesTheLetterFilesAndBlankForOtherCharacters) {
    // `wrong` is stored as b1.wav, the file for a 'b' inside a word. It has another length and
    // seed, so choosing it for the last letter would change the output.
    const Part capital = make_part(100, 3), blank = make_part(60, 4), small = make_part(80, 5), wrong = make_part(90, 6);
    std::ofstream(path("letters/A1.wav"), std::ios::binary).write((const char*)capital.wav.data(), capital.wav.size());
    std::ofstream(path("letters/blank.wav"), std::ios::binary).write((const char*)blank.wav.data(), blank.wav.size());
    std::ofstream(path("letters/b2.wav"), std::ios::binary).write((const char*)small.wav.data(), small.wav.size());
    std::ofstream(path("letters/b1.wav"), std::ios::binary).write((const char*)wrong.wav.data(), wrong.wav.size());
    ScriptHeader h;
    h.pattern = "C";
    write_script(h, {"A A'b", "####"});
    const int maker = open_maker();
    EXPECT_EQ(brambix::vcMp3Maker_MakeWaveFile(maker, path("out.wav"), 1, 0, no_progress_, nullptr), 1);
    std::vector<std::uint8_t> expected = silence(22050);
    append(expected, joined(capital));
    append(expected, joined(blank));
    append(expected, joined(small));
    append(expected, silence(22050));
    EXPECT_EQ(output_samples(), expected);
}

TEST_F(Mp3Maker, EightBitOutputIsSilentAt0x80AndPartsAreConverted) {
    // Twice the output's rate, which sends this part through the converter instead of the plain
    // copy.
    const Part word = make_part(400, 7, 22050, 8, 1);
    add_libraries({{"dog", word.wav, EntryKind::Wav}}, {});
    ScriptHeader h;
    h.bits = 8;
    h.rate = 11025;
    h.pattern = "N0.2A";
    write_script(h, {"A dog", "####"});
    const int maker = open_maker();
    EXPECT_EQ(brambix::vcMp3Maker_MakeWaveFile(maker, path("out.wav"), 1, 0, no_progress_, nullptr), 1);
    platform::WavPcmFormat format;
    const auto samples = output_samples(&format);
    EXPECT_EQ(format.bits_per_sample, 8);
    EXPECT_EQ(format.samples_per_sec, 11025u);
    // 500 ms is 5512.5 frames, cut to 5512; 200 ms is 2205. One byte is one frame in 8-bit mono.
    const std::size_t lead = 5512 + 2205;  // 500 ms and 200 ms at 11025 Hz
    // Has to be an ASSERT: the sizes are unsigned, and with a shorter output the subtraction and
    // the indexing below would run out of range.
    ASSERT_GT(samples.size(), lead + 5512);
    for (std::size_t i = 0; i < lead; ++i) ASSERT_EQ(samples[i], 0x80) << i;
    for (std::size_t i = samples.size() - 5512; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0x80) << i;
    // The word, at half its rate: about 200 frames, none of them silent.
    const std::size_t word_bytes = samples.size() - lead - 5512;
    // The joiner keeps 399 of the 400 frames, which halve to about 200. The tolerance leaves the
    // converter room at the ends.
    EXPECT_NEAR(double(word_bytes), 200.0, 4.0);
    EXPECT_NE(samples[lead], 0x80);
}

TEST_F(Mp3Maker, EachCallGoesOnWithTheNextGroups) {
    const Part word = make_part(50, 8);
    add_libraries({{"w", word.wav, EntryKind::Wav}}, {});
    write_script(ScriptHeader{}, {"A w", "####", "A w", "####", "A w", "####", "A w", "####", "A w", "####"});
    const int maker = open_maker();
    platform::ProgressRecorder progress;
    // Five groups taken two at a time give 2, 2 and 1, then -1 when none is left. This shows that
    // no group is lost between calls and that a short last run reports what it really made.
    EXPECT_EQ(brambix::vcMp3Maker_MakeWaveFile(maker, path("out.wav"), 2, 0, progress.bar(), nullptr), 2);
    // One of two groups is five tenths, so 50; the second gives 100, and the call behind the loop
    // repeats it.
    EXPECT_EQ(progress.positions(), (std::vector<int>{0, 50, 100, 100}));
    EXPECT_EQ(brambix::vcMp3Maker_MakeWaveFile(maker, path("out.wav"), 2, 0, no_progress_, nullptr), 2);
    EXPECT_EQ(brambix::vcMp3Maker_MakeWaveFile(maker, path("out.wav"), 2, 0, no_progress_, nullptr), 1);
    EXPECT_EQ(brambix::vcMp3Maker_MakeWaveFile(maker, path("out.wav"), 2, 0, no_progress_, nullptr), -1);
    // A group count of 0 still makes one group and divides by nothing.
    const int again = open_maker();
    EXPECT_EQ(brambix::vcMp3Maker_MakeWaveFile(again, path("out.wav"), 0, 0, progress.bar(), nullptr), 1);
}

TEST_F(Mp3Maker, SentencesFollowTheirLimitAndPauses) {
    const Part one = make_part(70, 9), two = make_part(90, 10), three = make_part(30, 11);
    add_libraries({}, {}, {{"One.", one.wav, EntryKind::Wav}, {"Two.", two.wav, EntryKind::Wav},
                           {"Three.", three.wav, EntryKind::Wav}});
    ScriptHeader h;
    h.pattern = "S";
    h.sentence_pause_ms = 100;
    // "Three." is over the limit of two sentences and must not be heard. The second group must not
    // be either, since one group is asked for.
    write_script(h, {"A x", "D One.", "D Two.", "D Three.", "####", "A x", "D One.", "####"});
    const int maker = open_maker();
    EXPECT_EQ(brambix::vcMp3Maker_MakeWaveFile(maker, path("out.wav"), 1, 0, no_progress_, nullptr), 1);
    std::vector<std::uint8_t> expected = silence(22050);
    append(expected, joined(one));
    // 2205 frames of 2 bytes. Nothing of the kind follows the second sentence, although the script
    // has a third.
    append(expected, silence(4410));  // 100 ms between the two sentences used
    append(expected, joined(two));
    append(expected, silence(22050));
    EXPECT_EQ(output_samples(), expected);

    // At most 0 sentences: the pattern letter adds nothing.
    h.max_sentences = 0;
    write_script(h, {"A x", "D One.", "####"});
    const int none = open_maker();
    EXPECT_EQ(brambix::vcMp3Maker_MakeWaveFile(none, path("out.wav"), 1, 0, no_progress_, nullptr), 1);
    // Just the silence at the start and the end, 22050 bytes each.
    EXPECT_EQ(output_samples(), silence(44100));
}

TEST_F(Mp3Maker, BadScriptsFormatsAndHandlesAreRefused) {
    EXPECT_EQ(brambix::vcMp3Maker_Open(path("missing.txt"), center_), -1);
    ScriptHeader h;
    h.bits = 12;
    write_script(h, {"A x", "####"});
    int maker = open_maker();
    EXPECT_EQ(brambix::vcMp3Maker_MakeWaveFile(maker, path("out.wav"), 1, 0, no_progress_, nullptr), -1);
    // The format is checked before the WAV is created, so nothing is left behind.
    EXPECT_FALSE(fs::exists(path("out.wav")));
    // A script that ends before its header, and one without a closed group.
    std::ofstream(path("script.txt"), std::ios::binary) << "only\r\n";
    maker = open_maker();
    // Opening succeeds because missing header lines are read as empty; the failure comes with the
    // first group, which is not there.
    ASSERT_GT(maker, 0);
    EXPECT_EQ(brambix::vcMp3Maker_MakeWaveFile(maker, path("out.wav"), 1, 0, no_progress_, nullptr), -1);
    // 0 and -3 lie below the range and 20 just above the last handle, 19. Closing such a handle
    // still gives 0.
    for (int bad : {0, -3, 20}) {
        EXPECT_EQ(brambix::vcMp3Maker_MakeWaveFile(bad, path("out.wav"), 1, 0, no_progress_, nullptr), -1);
        EXPECT_EQ(brambix::vcMp3Maker_CompressWaveToMp3(bad, no_progress_, 0), -1);
        EXPECT_EQ(brambix::vcMp3Maker_AdjustLrcFile(bad), -1);
        EXPECT_EQ(brambix::vcMp3Maker_Close(bad), 0);
    }
}

TEST_F(Mp3Maker, NineteenHandlesAtMost) {
    // No groups are needed, since opening reads just the header.
    write_script(ScriptHeader{}, {});
    // Expects the handles in order from 1, which needs every slot to be free when the test starts.
    for (int i = 0; i < brambix::kMp3MakerSlots; ++i) EXPECT_EQ(open_maker(), i + 1);
    EXPECT_EQ(brambix::vcMp3Maker_Open(path("script.txt"), center_), -1);
    brambix::vcMp3Maker_Close(7);
    // The lowest free slot is taken, here the only one. The list then holds 7 twice, which does no
    // harm as closing a free handle does nothing.
    EXPECT_EQ(open_maker(), 7);
}

TEST(LrcLine, TimesBecomeMinutesSecondsAndHundredths) {
    EXPECT_EQ(brambix::wordlist::lrc_line(65432, "word"), "[01:05.43]word\r\n");
    EXPECT_EQ(brambix::wordlist::lrc_line(0, ""), "[00:00.00]\r\n");
    // 6000000 / 60000 is 100 minutes: two digits are the least width, not the most.
    EXPECT_EQ(brambix::wordlist::lrc_line(6000000, "x"), "[100:00.00]x\r\n");
}

TEST(LineTextFile, LinesArriveCutAndLongOnesInPieces) {
    const std::string file = (fs::current_path() / "lines.txt").string();
    std::ofstream(file, std::ios::binary) << "  \tlead and trail \t\r\n" << std::string(1500, 'x') << "\n";
    brambix::wordlist::LineTextFile lines;
    ASSERT_EQ(lines.open(file, "rb"), 1);
    std::string line;
    // Counts the raw line: 3 leading blanks and tabs, 14 characters of text, 2 trailing ones and
    // "\r\n".
    EXPECT_EQ(lines.read_line(line), 21);
    EXPECT_EQ(line, "lead and trail");
    EXPECT_EQ(lines.read_line(line), 998);
    // 1500 - 998 leaves 502 characters, and the "\n" makes 503. The piece before it had no line
    // end to count.
    EXPECT_EQ(lines.read_line(line), 503);
    EXPECT_EQ(line, std::string(502, 'x'));
    EXPECT_EQ(lines.read_line(line), -1);
    EXPECT_EQ(lines.open((fs::current_path() / "no/such/x").string(), "rb"), -1);
}

}  // namespace
