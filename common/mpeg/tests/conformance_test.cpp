// Decodes every ISO/IEC 11172-4 compliance stream (free format excepted) and
// checks full accuracy against its reference decode: RMS of the difference
// below 2^-15 / sqrt(12) of full scale and no sample more than 2 steps off.
#include <gtest/gtest.h>

#include <cmath>

#include "common/mpeg/tests/test_support.h"

namespace brambix::mpeg::test {
namespace {

TEST(ReferenceComparison, LengthsMustAgreeWithTheAlignment) {
  const std::vector<int16_t> reference = {5, 6, 7, 8};
  struct Case {
    std::vector<int16_t> ours;
    Alignment alignment;
    bool agrees;
  };
  const Case cases[] = {
      {{5, 6, 7, 8}, {}, true},
      {{}, {}, false},                      // an empty decode is never a pass
      {{5, 6, 7}, {}, false},               // shorter
      {{5, 6, 7, 8, 9}, {}, false},         // longer
      {{5, 6, 7}, {0, 0, true}, true},      // the reference may run on
      {{5, 6, 7, 8, 9}, {0, 0, true}, false},
      {{0, 0, 5, 6, 7, 8}, {2, 0}, true},   // leading silence left out of the reference
      {{0, 1, 5, 6, 7, 8}, {2, 0}, false},  // ... must be silent
      {{5, 6, 7, 8, 9, 9}, {0, 2}, true},   // trailing samples the reference lacks
      {{0, 0}, {2, 0}, false},              // nothing beyond the leading samples
  };
  for (const Case& c : cases) {
    Comparison result = compareWithReference(c.ours, reference, c.alignment);
    EXPECT_EQ(result.error.empty(), c.agrees) << c.ours.size() << " samples: " << result.error;
    if (c.agrees) {
      EXPECT_EQ(result.difference.peak, 0);
    }
  }
}

class Conformance : public ::testing::TestWithParam<ComplianceStream> {};

TEST_P(Conformance, FullAccuracyAgainstReference) {
  std::filesystem::path dir = conformanceDir();
  if (dir.empty()) GTEST_SKIP() << "compliance streams not found (set KALVO_CONFORMANCE_DIR)";
  const ComplianceStream& s = GetParam();
  std::vector<uint8_t> bits = readFile(dir / (std::string(s.name) + ".bit"));
  std::vector<int16_t> reference = readPcm(dir / (std::string(s.name) + ".pcm"));
  ASSERT_FALSE(bits.empty());
  ASSERT_FALSE(reference.empty());

  Decoded decoded = decodeBytes(bits);
  EXPECT_EQ(decoded.damaged, 0);
  Comparison c = compareWithReference(decoded.samples, reference, s.alignment);
  EXPECT_EQ(c.error, "");
  RecordProperty("rms", std::to_string(c.difference.rms));
  RecordProperty("peak", std::to_string(c.difference.peak));
  std::printf("%-14s frames=%d samples=%zu ref=%zu rms=%.4f peak=%d\n", s.name, decoded.frames,
              decoded.samples.size(), reference.size(), c.difference.rms, c.difference.peak);
  EXPECT_LT(c.difference.rms, kFullAccuracyRms);
  EXPECT_LE(c.difference.peak, kFullAccuracyPeak);
}

INSTANTIATE_TEST_SUITE_P(Iso11172, Conformance, ::testing::ValuesIn(kComplianceStreams),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == '-') c = '_';
                           return n;
                         });

}  // namespace
}  // namespace brambix::mpeg::test
