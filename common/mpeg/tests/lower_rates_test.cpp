// The lower sampling frequencies: MPEG-2 and MPEG-2.5 Layer III at six rates
// (encoded with the lame command line) and MPEG-2 Layer II at 16, 22.05 and
// 24 kHz (twolame). Short generated signals are decoded by our codec and by
// libmpg123 (every frame, no gapless trimming) and compared within the
// full-accuracy bound over the whole length.
#include <gtest/gtest.h>

#include <cmath>

#include "common/mpeg/tests/lame_fixture.h"
#include "common/mpeg/tests/reference_tools.h"
#include "common/mpeg/tests/test_support.h"

namespace brambix::mpeg::test {
namespace {

// Checks decoding at the lower sampling rates against libmpg123, one table row per test case. Each
// case generates a 2.5 second signal, encodes it with the command-line tool, decodes the same file
// with both decoders and compares the samples over their whole length. The encoder's result and
// the reference's sample rate are asserted first, so a failure of the tools stops the case before
// our output is judged. The fixtures supply the temporary folder and skip the case when the tool
// is not installed.
struct LowerRate {
  int sampleRate;
  int channels;
  const char* bitRate;
  const char* mode;  // lame -m
  bool transients = false;
};

// The last four rows repeat low rates with bursts, which make the encoder switch to short blocks;
// the other rows leave transients at false.
const LowerRate kRates[] = {
    {8000, 2, "32", "j"},  {8000, 1, "16", "m"},  {11025, 2, "40", "j"}, {12000, 2, "48", "s"},
    {16000, 2, "64", "j"}, {22050, 2, "96", "j"}, {22050, 1, "48", "m"}, {24000, 2, "128", "s"},
    {8000, 2, "24", "j", true}, {11025, 1, "32", "m", true}, {16000, 2, "48", "j", true}, {24000, 2, "64", "j", true},
};

using LowerRates = LameFixture<::testing::TestWithParam<LowerRate>>;

TEST_P(LowerRates, MatchesReferenceDecoder) {
  const LowerRate& r = GetParam();
  std::filesystem::path wav = this->dir_ / "signal.wav", mp3 = this->dir_ / "signal.mp3";
  ASSERT_TRUE(writeWav(wav, makeSignal(r.sampleRate, r.channels, 2.5, r.transients), r.sampleRate, r.channels));
  // lame takes the rate in kHz, so 22050 is passed as 22.050000. Naming the signal's own rate
  // keeps lame from choosing another one to suit a low bit rate.
  ASSERT_TRUE(encodeWithLame(wav, mp3, {"-b", r.bitRate, "-m", r.mode, "--resample", std::to_string(r.sampleRate / 1000.0)}));

  ReferenceDecode reference = decodeWithMpg123(mp3);
  ASSERT_TRUE(reference.ok);
  // Shows that the encoder kept the rate, so a mismatch further down belongs to our decoder.
  ASSERT_EQ(reference.sampleRate, r.sampleRate);

  Decoded ours = decodeBytes(readFile(mp3));
  EXPECT_EQ(ours.damaged, 0);
  EXPECT_EQ(ours.sampleRate, r.sampleRate);
  EXPECT_EQ(ours.channels, r.channels);
  Comparison c = compareWithReference(ours.samples, reference.samples, {});
  // An error means the two outputs could not be compared, so the figures below would say nothing.
  ASSERT_EQ(c.error, "");
  std::printf("%5d Hz %d ch %s kbit/s: rms=%.4f peak=%d over %zu samples\n", r.sampleRate, r.channels, r.bitRate,
              c.difference.rms, c.difference.peak, c.difference.compared);
  EXPECT_LT(c.difference.rms, kFullAccuracyRms);
  EXPECT_LE(c.difference.peak, kFullAccuracyPeak);
}

INSTANTIATE_TEST_SUITE_P(Lame, LowerRates, ::testing::ValuesIn(kRates), [](const auto& info) {
  // Test names must be unique within the suite. 8000 Hz with two channels occurs twice in the
  // table, and only the suffix tells the rows apart.
  return std::to_string(info.param.sampleRate) + "Hz_" + std::to_string(info.param.channels) + "ch" +
         (info.param.transients ? "_transients" : "");
});

// Has no transients flag because every Layer II case uses the signal with bursts.
struct Layer2Rate {
  int sampleRate;
  int channels;
  const char* bitRate;
  const char* mode;  // twolame -m
};

// Every allocation class of the low-rate table shows up between the lowest
// and the highest bit rates.
const Layer2Rate kLayer2Rates[] = {
    {16000, 1, "8", "m"},    {16000, 1, "32", "m"},   {16000, 2, "64", "j"},  {16000, 2, "160", "s"},
    {22050, 1, "48", "m"},   {22050, 2, "96", "s"},   {22050, 2, "56", "j"},  {22050, 1, "160", "m"},
    {24000, 1, "24", "m"},   {24000, 2, "112", "j"},  {24000, 2, "160", "s"}, {24000, 2, "32", "j"},
};

using Layer2LowerRates = TwolameFixture<::testing::TestWithParam<Layer2Rate>>;

TEST_P(Layer2LowerRates, MatchesReferenceDecoder) {
  const Layer2Rate& r = GetParam();
  std::vector<uint8_t> mp2 = this->encode(makeSignal(r.sampleRate, r.channels, 2.5, true), r.sampleRate, r.channels,
                                          {"-b", r.bitRate, "-m", r.mode});
  ASSERT_FALSE(mp2.empty());

  // encode() returns the bytes but also leaves its output file in dir_, and the reference decoder
  // reads that same file.
  ReferenceDecode reference = decodeWithMpg123(this->dir_ / "out.mp2");
  ASSERT_TRUE(reference.ok);
  ASSERT_EQ(reference.sampleRate, r.sampleRate);

  // Opened here rather than through decodeBytes so that the properties reported to the host can be
  // checked before the frames are drained.
  OpenedStream stream(mp2);
  EXPECT_EQ(stream.host.properties["mpeg/level"], 2);
  EXPECT_EQ(stream.host.properties["mpeg/layer"], 2);
  Decoded ours = drain(stream);
  EXPECT_EQ(ours.damaged, 0);
  EXPECT_EQ(ours.sampleRate, r.sampleRate);
  EXPECT_EQ(ours.channels, r.channels);
  Comparison c = compareWithReference(ours.samples, reference.samples, {});
  ASSERT_EQ(c.error, "");
  std::printf("Layer II %5d Hz %d ch %s kbit/s %s: rms=%.4f peak=%d over %zu samples\n", r.sampleRate, r.channels,
              r.bitRate, r.mode, c.difference.rms, c.difference.peak, c.difference.compared);
  EXPECT_LT(c.difference.rms, kFullAccuracyRms);
  EXPECT_LE(c.difference.peak, kFullAccuracyPeak);
}

INSTANTIATE_TEST_SUITE_P(Twolame, Layer2LowerRates, ::testing::ValuesIn(kLayer2Rates), [](const auto& info) {
  // Rate and channel count repeat in this table (24000 Hz stereo has three rows), so bit rate and
  // mode go into the name too, as in 24000Hz_2ch_112k_j.
  return std::to_string(info.param.sampleRate) + "Hz_" + std::to_string(info.param.channels) + "ch_" +
         info.param.bitRate + "k_" + info.param.mode;
});

}  // namespace
}  // namespace brambix::mpeg::test
