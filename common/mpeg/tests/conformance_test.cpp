// Decodes every ISO/IEC 11172-4 compliance stream (free format excepted) and
// checks full accuracy against its reference decode: RMS of the difference
// below 2^-15 / sqrt(12) of full scale and no sample more than 2 steps off.
#include <gtest/gtest.h>

#include <cmath>

#include "common/mpeg/tests/test_support.h"

namespace brambix::mpeg::test {
namespace {

const double kFullAccuracyRms = 32768.0 * std::pow(2.0, -15) / std::sqrt(12.0);  // 0.2887 steps
constexpr int kFullAccuracyPeak = 2;

struct Stream {
  const char* name;
  // Samples our output carries before the reference starts: l3-sin1k0db
  // opens with two frames whose main data lies before the stream's start,
  // which we deliver as silence and the reference leaves out.
  size_t leadingSamples;
};

const Stream kStreams[] = {
    {"l1-fl1", 0}, {"l1-fl2", 0}, {"l1-fl3", 0}, {"l1-fl4", 0},
    {"l1-fl5", 0}, {"l1-fl6", 0}, {"l1-fl7", 0}, {"l1-fl8", 0},
    {"l2-fl10", 0}, {"l2-fl11", 0}, {"l2-fl12", 0}, {"l2-fl13", 0},
    {"l2-fl14", 0}, {"l2-fl15", 0}, {"l2-fl16", 0},
    {"l3-compl", 0}, {"l3-he_32khz", 0}, {"l3-he_44khz", 0}, {"l3-he_48khz", 0},
    {"l3-he_mode", 0}, {"l3-hecommon", 0}, {"l3-si", 0}, {"l3-si_block", 0},
    {"l3-si_huff", 0}, {"l3-sin1k0db", 2 * 1152 * 2}, {"l3-test45", 0}, {"l3-test46", 0},
};

class Conformance : public ::testing::TestWithParam<Stream> {};

TEST_P(Conformance, FullAccuracyAgainstReference) {
  std::filesystem::path dir = conformanceDir();
  if (dir.empty()) GTEST_SKIP() << "compliance streams not found (set KALVO_CONFORMANCE_DIR)";
  const Stream& s = GetParam();
  std::vector<uint8_t> bits = readFile(dir / (std::string(s.name) + ".bit"));
  std::vector<int16_t> reference = readPcm(dir / (std::string(s.name) + ".pcm"));
  ASSERT_FALSE(bits.empty());
  ASSERT_FALSE(reference.empty());

  Decoded decoded = decodeBytes(bits);
  EXPECT_EQ(decoded.damaged, 0);
  ASSERT_GT(decoded.samples.size(), s.leadingSamples);
  for (size_t i = 0; i < s.leadingSamples; ++i) ASSERT_EQ(decoded.samples[i], 0) << "leading sample " << i;
  std::vector<int16_t> ours(decoded.samples.begin() + long(s.leadingSamples), decoded.samples.end());
  // The reference can run past the last frame or stop one granule short of
  // it (l3-hecommon lacks our last frame); compare over the length both
  // cover, which must be all of ours but at most one frame.
  size_t length = std::min(ours.size(), reference.size());
  EXPECT_GE(length + 2304, ours.size());
  Difference d = compare(ours, reference, length);
  RecordProperty("rms", std::to_string(d.rms));
  RecordProperty("peak", std::to_string(d.peak));
  std::printf("%-14s frames=%d samples=%zu ref=%zu rms=%.4f peak=%d\n", s.name, decoded.frames,
              decoded.samples.size(), reference.size(), d.rms, d.peak);
  EXPECT_LT(d.rms, kFullAccuracyRms);
  EXPECT_LE(d.peak, kFullAccuracyPeak);
}

INSTANTIATE_TEST_SUITE_P(Iso11172, Conformance, ::testing::ValuesIn(kStreams),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
}  // namespace brambix::mpeg::test
