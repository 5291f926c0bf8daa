// MP3 to WAV through brambix's own decoder: the round trip of an encoded tone
// (length, SNR, the 46-byte header, file times), joined streams whose format
// changes, files with no frame, the progress form, the threaded job, the
// length and span extraction with rate reduction.
#include "common/mp3/mp3_to_wav.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "common/mp3/mp3_encode.h"
#include "common/mp3/tests/wav_fixtures.h"
#include "platform/audio/wav.h"
#include "platform/files/files.h"
#include "platform/mp3enc/tests/mp3_test_support.h"

namespace brambix {
namespace {

namespace fs = std::filesystem;

// Encodes a tone of that many frames into an MP3; its samples come back in `tone`.
void make_mp3(const std::string& mp3, int rate, int channels, int frames, int kbps,
              std::vector<std::int16_t>* tone = nullptr) {
    const auto samples = mp3_test::tone(rate, channels, frames);
    // Every call overwrites the same source.wav, so only the MP3 and the returned tone outlast the
    // next call.
    wav_fixture::write16("source.wav", rate, channels, samples);
    // A fatal assertion returns from this helper only; the calling test goes on, with its tone
    // unfilled.
    ASSERT_EQ(vcEncodeWavToMp3("source.wav", mp3, kbps), 1) << LastMp3EncodeDiagnostic();
    if (tone) *tone = samples;
}

// A WAV as read back, its 16-bit samples interleaved by channel.
struct Wav {
    platform::WavPcmFormat format;
    std::vector<std::int16_t> samples;
};

Wav read_wav(const std::string& path) {
    Wav w;
    std::vector<std::uint8_t> bytes;
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value; after a failed read the test goes on with whatever was filled in.
    EXPECT_TRUE(platform::read_wav_file(path, w.format, bytes)) << path;
    w.samples.resize(bytes.size() / 2);
    std::memcpy(w.samples.data(), bytes.data(), w.samples.size() * 2);
    return w;
}

// Each char passes through uint8_t first: where char is signed, a byte of 0x80 would otherwise
// extend into the higher bytes and spoil the result.
std::uint32_t u32_at(const std::string& s, std::size_t at) {
    return std::uint32_t(std::uint8_t(s[at]) | std::uint8_t(s[at + 1]) << 8 | std::uint8_t(s[at + 2]) << 16 |
                         std::uint8_t(s[at + 3]) << 24);
}
std::uint16_t u16_at(const std::string& s, std::size_t at) {
    return std::uint16_t(std::uint8_t(s[at]) | std::uint8_t(s[at + 1]) << 8);
}

TEST(Mp3ToWav, RoundTripOfAnEncodedTone) {
    wav_fixture::enter_fresh_folder();
    std::vector<std::int16_t> tone;
    make_mp3("tone.mp3", 44100, 2, 44100, 128, &tone);
    // Starts at -1 so that the check below proves the conversion wrote it; a fast run rightly
    // gives 0.
    std::int32_t seconds = -1;
    ASSERT_EQ(vcMp3ToWav("tone.mp3", "tone.wav", &seconds), 0);
    EXPECT_GE(seconds, 0);

    // The 46-byte header with its 18-byte "fmt " chunk.
    const std::string file = wav_fixture::bytes_of("tone.wav");
    // Fatal, because the fixed offsets below would read past the end of a shorter file.
    ASSERT_GE(file.size(), 46u);
    EXPECT_EQ(file.substr(12, 4), "fmt ");
    EXPECT_EQ(u32_at(file, 16), 18u);
    EXPECT_EQ(u16_at(file, 20), 1);         // PCM
    EXPECT_EQ(u16_at(file, 22), 2);         // channels
    EXPECT_EQ(u32_at(file, 24), 44100u);    // rate
    EXPECT_EQ(u32_at(file, 28), 176400u);   // average bytes per second
    EXPECT_EQ(u16_at(file, 32), 4);         // block align
    EXPECT_EQ(u16_at(file, 34), 16);        // bits
    EXPECT_EQ(u16_at(file, 36), 18);        // extra-format size field
    EXPECT_EQ(file.substr(38, 4), "data");
    // The data size covers all that follows the 46 header bytes, so nothing may come after the
    // samples.
    EXPECT_EQ(u32_at(file, 42), file.size() - 46);

    // Every frame the reference decoder gives, and the tone inside them at the
    // codec's delay, with less than one frame (1152 samples) left after it.
    const Wav wav = read_wav("tone.wav");
    const auto reference = mp3_test::decode_with_mpg123("tone.mp3");
    ASSERT_TRUE(reference.ok);
    EXPECT_EQ(wav.samples.size(), reference.samples.size());
    // Whole stereo frames only, each 2 * 1152 = 2304 samples; a dropped or cut frame would show
    // here.
    EXPECT_EQ(wav.samples.size() % (2 * 1152), 0u);
    int lag = 0;
    const double snr = mp3_test::best_snr_db(tone, wav.samples, 2, 3000, &lag);
    EXPECT_GT(snr, 20);
    // Counted per channel: what remains after the delay and the 44100 sample frames of the tone.
    // If the tone ran past the end, the unsigned difference would wrap to a huge number and fail
    // the check as well.
    const std::size_t after = wav.samples.size() / 2 - std::size_t(lag) - tone.size() / 2;
    EXPECT_LT(after, 1152u) << "lag " << lag;
    // A search range of 0 allows no shift, so both decoders must agree in position too; 60 dB
    // leaves room for small rounding differences.
    EXPECT_GT(mp3_test::best_snr_db(reference.samples, wav.samples, 2, 0), 60) << "against the reference decoder";
    RecordProperty("snr_db", std::to_string(snr));
    RecordProperty("delay_samples", lag);

    std::int64_t mp3_time = 0, wav_time = 0;
    std::error_code error;
    ASSERT_TRUE(platform::modification_time("tone.mp3", mp3_time, error));
    ASSERT_TRUE(platform::modification_time("tone.wav", wav_time, error));
    EXPECT_EQ(wav_time, mp3_time);
}

TEST(Mp3ToWav, AJoinedStreamWhoseFormatChanges) {
    wav_fixture::enter_fresh_folder();
    // 44100 Hz stereo, then 44100 Hz mono, then 22050 Hz stereo.
    make_mp3("stereo.mp3", 44100, 2, 20000, 128);
    make_mp3("mono.mp3", 44100, 1, 20000, 64);
    make_mp3("lower.mp3", 22050, 2, 10000, 64);
    // MP3 frames each carry their own header, so putting the files' bytes end to end gives one
    // stream that changes format midway.
    std::ofstream("joined.mp3", std::ios::binary) << wav_fixture::bytes_of("stereo.mp3") << wav_fixture::bytes_of("mono.mp3")
                                                  << wav_fixture::bytes_of("lower.mp3");
    std::ofstream("stereo_mono.mp3", std::ios::binary) << wav_fixture::bytes_of("stereo.mp3") << wav_fixture::bytes_of("mono.mp3");
    ASSERT_EQ(vcMp3ToWav("stereo.mp3", "stereo.wav"), 0);
    ASSERT_EQ(vcMp3ToWav("mono.mp3", "mono.wav"), 0);
    ASSERT_EQ(vcMp3ToWav("stereo_mono.mp3", "stereo_mono.wav"), 0);
    ASSERT_EQ(vcMp3ToWav("joined.mp3", "joined.wav"), 0);
    const Wav stereo = read_wav("stereo.wav"), mono = read_wav("mono.wav");
    const Wav stereo_mono = read_wav("stereo_mono.wav"), joined = read_wav("joined.wav");

    // The mono frames take the first frame's two channels, each frame with its own count.
    EXPECT_EQ(stereo_mono.format.channels, 2);
    // Every mono sample is written twice, hence the factor 2; the stereo part keeps its size.
    ASSERT_EQ(stereo_mono.samples.size(), stereo.samples.size() + 2 * mono.samples.size());
    EXPECT_TRUE(std::equal(stereo.samples.begin(), stereo.samples.end(), stereo_mono.samples.begin()));
    // Starts where the stereo part ends and goes pair by pair: left and right must be the same
    // there.
    for (std::size_t i = stereo.samples.size(); i < stereo_mono.samples.size(); i += 2) {
        ASSERT_EQ(stereo_mono.samples[i], stereo_mono.samples[i + 1]) << i;
    }
    // The rate change ends the WAV there.
    EXPECT_EQ(joined.samples, stereo_mono.samples);
    EXPECT_EQ(joined.format.samples_per_sec, 44100u);
}

TEST(Mp3ToWav, NoFrameMeansNoWav) {
    wav_fixture::enter_fresh_folder();
    std::ofstream("empty.mp3");
    std::ofstream("text.mp3") << std::string(5000, 'x');
    std::ofstream("keep.wav") << "old";
    // Three ways to have no frame: no file, a file without bytes, and 5000 bytes of text in which
    // no frame is found.
    for (const char* mp3 : {"missing.mp3", "empty.mp3", "text.mp3"}) {
        SCOPED_TRACE(mp3);
        EXPECT_EQ(vcMp3ToWav(mp3, "out.wav"), -1);
        EXPECT_FALSE(fs::exists("out.wav"));
        // The same failure with a target already there, which must keep its old content.
        EXPECT_EQ(vcMp3ToWav(mp3, "keep.wav"), -1);
        EXPECT_EQ(wav_fixture::bytes_of("keep.wav"), "old");
        EXPECT_EQ(vcGetMp3FileLengthInTime(mp3), 0);
        EXPECT_EQ(vcExtractMp3ToWav(mp3, "out.wav", 0, 100, 0), -1);
        EXPECT_FALSE(fs::exists("out.wav"));
    }
}

TEST(Mp3ToWav, LengthInTime) {
    wav_fixture::enter_fresh_folder();
    make_mp3("second.mp3", 22050, 1, 22050, 64);
    const std::int32_t length = vcGetMp3FileLengthInTime("second.mp3");
    EXPECT_GE(length, 1000);
    // The length counts the encoder's padding too, here at most 3 * 1152 * 1000 / 22050 = 156 ms
    // more than the second encoded.
    EXPECT_LE(length, 1000 + 3 * 1152 * 1000 / 22050);
}

// 2222 frames of 8000 Hz: enough for two progress steps of 1024 frames.
class LongMp3 : public ::testing::Test {
protected:
    // Runs once for the suite, so the long tone is encoded a single time. The folder is named here
    // because no test is running yet to take a name from. The tests below must not enter folders
    // of their own, or long.mp3 would be out of reach.
    static void SetUpTestSuite() {
        wav_fixture::enter_fresh_folder("LongMp3");
        make_mp3("long.mp3", 8000, 1, 8000 * 160, 16);
    }
};

TEST_F(LongMp3, ProgressFormReportsTheShareReadEvery1024Frames) {
    platform::ProgressRecorder recorder;
    ASSERT_EQ(vcMp3ToWavShowProgress("long.mp3", "long.wav", recorder.bar()), 0);
    ASSERT_FALSE(recorder.steps.empty());
    EXPECT_EQ(recorder.steps.front(), (platform::ProgressRecorder::Step{platform::kProgressSetRangeMessage, 0, 100}));
    const std::vector<int> positions = recorder.positions();
    // The next report would come at frame 3072, beyond the end, so the bar stops short of 100.
    ASSERT_EQ(positions.size(), 3u);  // 0, then after frames 1024 and 2048
    EXPECT_EQ(positions[0], 0);
    // 1024 of about 2222 frames is 46 percent of the input, and 2048 is 92 percent.
    EXPECT_NEAR(positions[1], 46, 2);
    EXPECT_NEAR(positions[2], 92, 2);
}

TEST_F(LongMp3, ThreadedConversionEndsAt1000OnSuccessFailureAndCancel) {
    ASSERT_EQ(vcMp3ToWav("long.mp3", "plain.wav"), 0);

    ASSERT_NE(vcMp3ToWavByThread("long.mp3", "threaded.wav"), 0);
    // Depends on the first conversion still running, which the long input provides; a refused call
    // must not create its WAV, as checked below.
    EXPECT_EQ(vcMp3ToWavByThread("missing.mp3", "other.wav"), 0) << "refused while one runs";
    EXPECT_EQ(wav_fixture::poll_until_ended(vcGetMp3ToWavPercentage), 1000);
    EXPECT_EQ(vcGetMp3ToWavResult(), kJobDone);
    // Both forms share one conversion, so the files must match byte for byte.
    EXPECT_EQ(wav_fixture::bytes_of("threaded.wav"), wav_fixture::bytes_of("plain.wav"));
    EXPECT_FALSE(fs::exists("other.wav"));

    // A missing input does not stop the start: the call is accepted and the failure shows only in
    // the result. It also shows that the job can be started again after it ended.
    ASSERT_NE(vcMp3ToWavByThread("missing.mp3", "missing.wav"), 0);
    EXPECT_EQ(wav_fixture::poll_until_ended(vcGetMp3ToWavPercentage), 1000);
    EXPECT_EQ(vcGetMp3ToWavResult(), kJobFailed);
    EXPECT_FALSE(fs::exists("missing.wav"));

    ASSERT_NE(vcMp3ToWavByThread("long.mp3", "cancelled.wav"), 0);
    // Sent right after the start but acted on well before the stream's 2222 frames are over, so
    // there is a partly written WAV to remove.
    vcCancelConvert();  // looked at after frame 1024
    EXPECT_EQ(wav_fixture::poll_until_ended(vcGetMp3ToWavPercentage), 1000);
    EXPECT_EQ(vcGetMp3ToWavResult(), kJobCancelled);
    EXPECT_FALSE(fs::exists("cancelled.wav"));
}

TEST(Mp3ToWav, ExtractionWithAndWithoutReducingTheRate) {
    wav_fixture::enter_fresh_folder();
    struct Case {
        // step is the power of two by which the rate is divided, so it is also the distance
        // between the kept sample frames.
        int rate, channels, kbps, reduced_rate, step;
    };
    // 48000 Hz needs step 8, since 12000 is still above the limit of 11030; 11025 is already below
    // it and must come out unchanged.
    for (const Case& c : {Case{44100, 1, 64, 11025, 4}, Case{48000, 1, 64, 6000, 8}, Case{44100, 2, 128, 11025, 4},
                          Case{22050, 1, 32, 11025, 2}, Case{11025, 1, 32, 11025, 1}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        make_mp3("span.mp3", c.rate, c.channels, c.rate * 2, c.kbps);
        ASSERT_EQ(vcExtractMp3ToWav("span.mp3", "full.wav", 0, 500, 0), 0);
        ASSERT_EQ(vcExtractMp3ToWav("span.mp3", "reduced.wav", 0, 500, 1), 0);
        const Wav full = read_wav("full.wav"), reduced = read_wav("reduced.wav");
        EXPECT_EQ(full.format.samples_per_sec, std::uint32_t(c.rate));
        EXPECT_EQ(reduced.format.samples_per_sec, std::uint32_t(c.reduced_rate));
        EXPECT_EQ(reduced.format.channels, c.channels);
        // The span up to the frame that reaches its end, written whole.
        const std::size_t frames = full.samples.size() / c.channels;
        // Sample frames in one MP3 frame: 1152 from 32000 Hz up, 576 at the lower rates.
        const std::size_t frame = c.rate >= 32000 ? 1152 : 576;
        EXPECT_GE(frames, std::size_t(c.rate / 2));
        // Less than one frame too many: at 44100 Hz the half second is 22050 sample frames, and
        // fewer than 23202 may be written.
        EXPECT_LT(frames, std::size_t(c.rate / 2) + frame);
        // Exact, because 1152 and 576 both divide by every step used here, so no frame loses a
        // remainder. Fatal, because the loop below indexes by these sizes.
        ASSERT_EQ(reduced.samples.size(), full.samples.size() / c.step);
        for (std::size_t j = 0; j < reduced.samples.size() / c.channels; ++j) {
            for (int ch = 0; ch < c.channels; ++ch) {
                // Samples are picked, not averaged. In stereo with step 4, reduced sample 3 (j =
                // 1, right channel) must be full sample 1 * 4 * 2 + 1 = 9.
                ASSERT_EQ(reduced.samples[j * c.channels + ch], full.samples[j * c.step * c.channels + ch]) << j;
            }
        }
    }
}

TEST(Mp3ToWav, ExtractionStartsAtTheSeekPosition) {
    wav_fixture::enter_fresh_folder();
    make_mp3("seek.mp3", 44100, 1, 44100 * 2, 64);
    ASSERT_EQ(vcMp3ToWav("seek.mp3", "whole.wav"), 0);
    ASSERT_EQ(vcExtractMp3ToWav("seek.mp3", "late.wav", 1000, -1, 0), 0);
    const Wav whole = read_wav("whole.wav"), late = read_wav("late.wav");
    // From the frame at one second on, to the end.
    EXPECT_NEAR(double(whole.samples.size() - late.samples.size()), 44100.0, 1152.0);
    // Makes sure that a real part of the second half was decoded and not just a frame or two.
    ASSERT_GT(late.samples.size(), 10000u);
}

}  // namespace
}  // namespace brambix
