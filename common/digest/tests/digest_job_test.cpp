// The threaded digest maker: WAV and MP3 workers, the end value on success,
// failure and cancel, refused set-ups while a worker runs, the MP3 span, and
// the digests of a WAV and of its MP3 side by side.
#include "common/digest/digest_job.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "common/digest/wave_digest.h"
#include "common/mp3/mp3_encode.h"
#include "common/mp3/mp3_to_wav.h"
#include "common/mp3/tests/wav_fixtures.h"
#include "platform/files/files.h"

namespace brambix {
namespace {

namespace fs = std::filesystem;

// A 60 Hz tone whose loudness steps every 200 ms: 0, 1/4, 1/2, 1, 1/2 ...
std::vector<std::int16_t> stepped_tone(int rate, int seconds) {
    std::vector<std::int16_t> out(std::size_t(rate) * seconds);
    const double levels[] = {0, 0.25, 0.5, 1, 0.5};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double level = levels[(i * 5 / rate) % 5];
        out[i] = std::int16_t(std::lround(20000 * level * std::sin(2 * M_PI * 60 * double(i) / rate)));
    }
    return out;
}

TEST(DigestJob, WaveWorkerEndsAt1000WithTheDigestAndTheSourceTimes) {
    wav_fixture::enter_fresh_folder();
    wav_fixture::write16("tone.WAV", 11025, 1, stepped_tone(11025, 2));
    ASSERT_EQ(vcMakeWaveDigestFile("tone.WAV", "sync.dig", 20), 2020);  // 101 intervals of 220 frames

    ASSERT_EQ(vcInitMakingDigestProcess("tone.WAV", "job.dig", 20), 0);
    ASSERT_NE(vcCreateMakingDigestThread(), 0);
    EXPECT_EQ(wav_fixture::poll_until_ended(vcGetMakeDigestPercentage), 1000);
    EXPECT_EQ(vcGetMakeDigestResult(), kJobDone);
    EXPECT_EQ(wav_fixture::bytes_of("job.dig"), wav_fixture::bytes_of("sync.dig"));
    std::int64_t source_time = 0, digest_time = 0;
    std::error_code error;
    ASSERT_TRUE(platform::modification_time("tone.WAV", source_time, error));
    ASSERT_TRUE(platform::modification_time("job.dig", digest_time, error));
    EXPECT_EQ(digest_time, source_time);

    // The same worker as a plain function.
    ASSERT_EQ(vcInitMakingDigestProcess("tone.WAV", "direct.dig", 20), 0);
    EXPECT_EQ(vcMakeWaveDigestThread(0), 1);
    EXPECT_EQ(vcGetMakeDigestPercentage(), 1000);
    EXPECT_EQ(wav_fixture::bytes_of("direct.dig"), wav_fixture::bytes_of("sync.dig"));
}

TEST(DigestJob, MissingSourcesEndAt1000AsFailuresWithoutAFile) {
    wav_fixture::enter_fresh_folder();
    for (const char* source : {"missing.wav", "missing.mp3"}) {
        SCOPED_TRACE(source);
        ASSERT_EQ(vcInitMakingDigestProcess(source, "out.dig", 20), 0);
        ASSERT_NE(vcCreateMakingDigestThread(), 0);
        EXPECT_EQ(wav_fixture::poll_until_ended(vcGetMakeDigestPercentage), 1000);
        EXPECT_EQ(vcGetMakeDigestResult(), kJobFailed);
        EXPECT_FALSE(fs::exists("out.dig"));
    }
    ASSERT_EQ(vcInitMakingDigestProcess("missing.wav", "out.dig", 20), 0);
    EXPECT_EQ(vcMakeWaveDigestThread(0), -1);
    EXPECT_EQ(vcMakeMp3DigestThread(0), -1);
    EXPECT_EQ(vcGetMakeDigestPercentage(), 1000);
}

TEST(DigestJob, ACancelledJobLeavesNoDigest) {
    wav_fixture::enter_fresh_folder();
    wav_fixture::write16("tone.wav", 11025, 1, stepped_tone(11025, 2));
    std::ofstream("out.dig") << "an older digest";
    ASSERT_EQ(vcInitMakingDigestProcess("tone.wav", "out.dig", 20), 0);
    vcCancelMakeDigest();  // before the start: the worker stops after its first byte
    ASSERT_NE(vcCreateMakingDigestThread(), 0);
    EXPECT_EQ(wav_fixture::poll_until_ended(vcGetMakeDigestPercentage), 1000);
    EXPECT_EQ(vcGetMakeDigestResult(), kJobCancelled);
    EXPECT_FALSE(fs::exists("out.dig"));
}

TEST(DigestJob, NothingChangesUnderARunningWorker) {
    wav_fixture::enter_fresh_folder();
    // Long enough (30069 intervals of 1 ms) to be still running when the calls below come.
    wav_fixture::write16("long.wav", 44100, 2, std::vector<std::int16_t>(44100 * 2 * 30, 300));
    ASSERT_EQ(vcInitMakingDigestProcess("long.wav", "long.dig", 1), 0);
    ASSERT_NE(vcCreateMakingDigestThread(), 0);
    EXPECT_EQ(vcInitMakingDigestProcess("other.wav", "other.dig", 20), -1);
    EXPECT_EQ(vcSetDigestInterval(5, 10), -1);
    EXPECT_EQ(vcCreateMakingDigestThread(), 0);
    EXPECT_EQ(vcMakeWaveDigestThread(0), -1);
    EXPECT_EQ(wav_fixture::poll_until_ended(vcGetMakeDigestPercentage), 1000);
    EXPECT_EQ(vcGetMakeDigestResult(), kJobDone);
    EXPECT_EQ(wav_fixture::bytes_of("long.dig").size(), 30069u);  // 1323000 frames in intervals of 44
    EXPECT_FALSE(fs::exists("other.dig"));
    EXPECT_EQ(vcInitMakingDigestProcess("long.wav", "again.dig", 20), 0) << "free again once ended";
}

class Mp3Digest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        wav_fixture::enter_fresh_folder("Mp3Digest");
        wav_fixture::write16("tone.wav", 11025, 1, stepped_tone(11025, 4));
        ASSERT_EQ(vcEncodeWavToMp3("tone.wav", "tone.mp3", 32), 1);
        ASSERT_EQ(vcMp3ToWav("tone.mp3", "decoded.wav"), 0);
    }
};

TEST_F(Mp3Digest, TheMp3WorkerDigestsWhatTheDecoderGives) {
    // Any ending but ".wav" takes the MP3 worker; its bytes are those of the
    // decoded samples, interval after interval across frame boundaries.
    ASSERT_GT(vcMakeWaveDigestFile("decoded.wav", "decoded.dig", 30), 0);
    ASSERT_EQ(vcInitMakingDigestProcess("tone.mp3", "mp3.dig", 30), 0);
    ASSERT_NE(vcCreateMakingDigestThread(), 0);
    EXPECT_EQ(wav_fixture::poll_until_ended(vcGetMakeDigestPercentage), 1000);
    EXPECT_EQ(vcGetMakeDigestResult(), kJobDone);
    const std::string decoded = wav_fixture::bytes_of("decoded.dig"), mp3 = wav_fixture::bytes_of("mp3.dig");
    // The last partial interval of the WAV has a byte; the MP3 worker writes whole intervals only.
    ASSERT_EQ(mp3.size(), decoded.size() - 1);
    EXPECT_EQ(mp3, decoded.substr(0, mp3.size()));

    // A span from 1 s to 2 s: its bytes start about 1 s into the whole digest.
    ASSERT_EQ(vcInitMakingDigestProcess("tone.mp3", "span.dig", 30), 0);
    EXPECT_EQ(vcSetDigestInterval(1000, 2000), 1000);
    EXPECT_EQ(vcMakeMp3DigestThread(0), 0);
    EXPECT_EQ(vcGetMakeDigestResult(), kJobDone);
    const std::string span = wav_fixture::bytes_of("span.dig");
    EXPECT_NEAR(double(span.size()), 1000.0 / 30, 2.0);

    // An interval outside 1 to 1000 ms gives no digest.
    ASSERT_EQ(vcInitMakingDigestProcess("tone.mp3", "none.dig", 0), 0);
    EXPECT_EQ(vcMakeMp3DigestThread(0), -1);
    EXPECT_EQ(vcGetMakeDigestResult(), kJobFailed);
    EXPECT_FALSE(fs::exists("none.dig"));
}

TEST_F(Mp3Digest, DigestsOfAWavAndOfItsMp3Agree) {
    ASSERT_EQ(vcMakeWaveDigestFile("tone.wav", "wav.dig", 20), 4020);
    ASSERT_EQ(vcInitMakingDigestProcess("tone.mp3", "mp3.dig", 20), 0);
    ASSERT_NE(vcCreateMakingDigestThread(), 0);
    ASSERT_EQ(wav_fixture::poll_until_ended(vcGetMakeDigestPercentage), 1000);
    const std::string wav = wav_fixture::bytes_of("wav.dig"), mp3 = wav_fixture::bytes_of("mp3.dig");
    ASSERT_GE(mp3.size(), wav.size());
    // The codec's delay, 1105 samples at 11025 Hz, is five intervals and five
    // samples: at five intervals the digests meet (the five samples left shift a
    // 60 Hz tone's phase by up to 17 % of its height); at any other lag they do not.
    auto mean_difference = [&](std::size_t lag, int* worst) {
        double total = 0;
        for (std::size_t k = 0; k + lag < wav.size(); ++k) {
            const int difference = std::abs(std::uint8_t(wav[k]) - std::uint8_t(mp3[k + lag]));
            total += difference;
            if (worst) *worst = std::max(*worst, difference);
        }
        return total / double(wav.size() - lag);
    };
    int worst = 0;
    const double mean = mean_difference(5, &worst);
    RecordProperty("mean_difference", std::to_string(mean));
    RecordProperty("worst_difference", worst);
    EXPECT_LE(mean, 5.0);
    EXPECT_LE(worst, 20);
    for (std::size_t lag = 0; lag <= 8; ++lag) {
        if (lag != 5) EXPECT_GT(mean_difference(lag, nullptr), 2 * mean) << "lag " << lag;
    }
}

}  // namespace
}  // namespace brambix
