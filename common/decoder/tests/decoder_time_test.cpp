// The decoder's clock: blocks, carries, seeks and the PlayTime.
#include "common/decoder/decoder_time.h"

#include <gtest/gtest.h>

namespace brambix::decoder {
namespace {

struct BlockCase {
  std::uint32_t samples;
  std::uint32_t rate;
  int blocks;
  std::int32_t seconds;
  std::int32_t microseconds;
};

TEST(DecoderClockTest, BlocksAdvanceTheClock) {
  const BlockCase cases[] = {
      {1152, 44100, 1, 0, 26122},
      {1152, 44100, 39, 1, 18758},
      {576, 22050, 1, 0, 26122},
      {384, 48000, 125, 0, 1000000},   // exactly one second stays uncarried
      {384, 48000, 126, 1, 8000},      // the next block carries it
      {4096, 44100, 1, 0, 92878},      // counted in chunks of 2048
      {5000, 8000, 1, 0, 625000},
      {1152, 0, 10, 0, 0},             // no rate, no time
  };
  for (const BlockCase& c : cases) {
    DecoderClock clock;
    for (int i = 0; i < c.blocks; ++i) AdvanceClock(clock, c.samples, c.rate);
    EXPECT_EQ(clock.seconds, c.seconds) << c.samples << "@" << c.rate << " x" << c.blocks;
    EXPECT_EQ(clock.microseconds, c.microseconds) << c.samples << "@" << c.rate << " x" << c.blocks;
  }
}

TEST(DecoderClockTest, PlayTimeSplitsHoursMinutesSecondsAndHundredths) {
  PlayTime t = PlayTimeOf({1, 18758});
  EXPECT_EQ(t.hours, 0);
  EXPECT_EQ(t.minutes, 0);
  EXPECT_EQ(t.seconds, 1);
  EXPECT_EQ(t.hundredths, 1);
  EXPECT_EQ(PlayTimeOf({0, 1000000}).hundredths, 100);  // the uncarried second
  t = PlayTimeOf({3 * 3600 + 25 * 60 + 7, 999999});
  EXPECT_EQ(t.hours, 3);
  EXPECT_EQ(t.minutes, 25);
  EXPECT_EQ(t.seconds, 7);
  EXPECT_EQ(t.hundredths, 99);
}

TEST(DecoderClockTest, TimeAtAPositionComesFromDurationElseBitRate) {
  DecoderClock c = ClockAtPosition(10000, 0.25f, 999, 128);  // the duration wins
  EXPECT_EQ(c.seconds, 2);
  EXPECT_EQ(c.microseconds, 500000);
  c = ClockAtPosition(0, 0.9f, 24000, 128);  // 24000 bytes at 16000 bytes a second
  EXPECT_EQ(c.seconds, 1);
  EXPECT_EQ(c.microseconds, 500000);
  c = ClockAtPosition(0, 0.9f, 24000, 0);
  EXPECT_EQ(c.seconds, 0);
  EXPECT_EQ(c.microseconds, 0);
}

}  // namespace
}  // namespace brambix::decoder
