// MPEG-2 and MPEG-2.5 Layer III at the six lower sampling frequencies: short
// generated signals encoded with the lame command line, decoded by our codec
// and by libmpg123 (every frame, no gapless trimming), compared within the
// full-accuracy bound.
#include <gtest/gtest.h>

#include <cmath>

#include "common/mpeg/tests/lame_fixture.h"
#include "common/mpeg/tests/reference_tools.h"
#include "common/mpeg/tests/test_support.h"

namespace brambix::mpeg::test {
namespace {

struct LowerRate {
  int sampleRate;
  int channels;
  const char* bitRate;
  const char* mode;  // lame -m
  bool transients = false;
};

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
  ASSERT_TRUE(encodeWithLame(wav, mp3, {"-b", r.bitRate, "-m", r.mode, "--resample", std::to_string(r.sampleRate / 1000.0)}));

  ReferenceDecode reference = decodeWithMpg123(mp3);
  ASSERT_TRUE(reference.ok);
  ASSERT_EQ(reference.sampleRate, r.sampleRate);

  Decoded ours = decodeBytes(readFile(mp3));
  EXPECT_EQ(ours.damaged, 0);
  EXPECT_EQ(ours.sampleRate, r.sampleRate);
  EXPECT_EQ(ours.channels, r.channels);
  ASSERT_EQ(ours.samples.size(), reference.samples.size());
  Difference d = compare(ours.samples, reference.samples, ours.samples.size());
  std::printf("%5d Hz %d ch %s kbit/s: rms=%.4f peak=%d over %zu samples\n", r.sampleRate, r.channels, r.bitRate,
              d.rms, d.peak, d.compared);
  EXPECT_LT(d.rms, 32768.0 * std::pow(2.0, -15) / std::sqrt(12.0));
  EXPECT_LE(d.peak, 2);
}

INSTANTIATE_TEST_SUITE_P(Lame, LowerRates, ::testing::ValuesIn(kRates), [](const auto& info) {
  return std::to_string(info.param.sampleRate) + "Hz_" + std::to_string(info.param.channels) + "ch" +
         (info.param.transients ? "_transients" : "");
});

}  // namespace
}  // namespace brambix::mpeg::test
