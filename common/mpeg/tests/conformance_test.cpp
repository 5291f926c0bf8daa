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
  // The reference of this stream is written in stereo where our decoder
  // delivers each frame's own channel count: widen mono frames to compare.
  bool widenMono;
};

const Stream kStreams[] = {
    {"l1-fl1", false}, {"l1-fl2", false}, {"l1-fl3", false}, {"l1-fl4", false},
    {"l1-fl5", false}, {"l1-fl6", false}, {"l1-fl7", false}, {"l1-fl8", false},
    {"l2-fl10", false}, {"l2-fl11", false}, {"l2-fl12", false}, {"l2-fl13", false},
    {"l2-fl14", false}, {"l2-fl15", false}, {"l2-fl16", false},
    {"l3-compl", false}, {"l3-he_32khz", false}, {"l3-he_44khz", false}, {"l3-he_48khz", false},
    {"l3-he_mode", true}, {"l3-hecommon", false}, {"l3-si", false}, {"l3-si_block", false},
    {"l3-si_huff", false}, {"l3-sin1k0db", false}, {"l3-test45", false}, {"l3-test46", false},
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

  Decoded decoded = decodeBytes(bits, s.widenMono);
  EXPECT_EQ(decoded.damaged, 0);
  ASSERT_GT(decoded.samples.size(), 0u);
  // The reference may run on past the stream's last frame; compare over what decodes.
  EXPECT_LE(decoded.samples.size(), reference.size());
  Difference d = compare(decoded.samples, reference, decoded.samples.size());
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
