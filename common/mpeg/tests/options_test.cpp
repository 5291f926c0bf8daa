// Channel, quality and equalizer options, and the frame-level error rules of
// Layers I and II.
#include <gtest/gtest.h>

#include <cmath>

#include "common/mpeg/layers.h"
#include "common/mpeg/tests/frame_builder.h"
#include "common/mpeg/tests/lame_fixture.h"
#include "common/mpeg/tests/reference_tools.h"
#include "common/mpeg/tests/test_support.h"

namespace brambix::mpeg::test {
namespace {

struct Options {
  int channel = 0;
  int quality = 0;
  const int8_t* equalizer = nullptr;
};

Decoded decodeWith(const std::vector<uint8_t>& bytes, const Options& o) {
  OpenedStream stream(bytes);
  stream.codec.setChannelOption(o.channel);
  stream.codec.setQualityOption(o.quality);
  stream.codec.setEqualizer(o.equalizer);
  return drain(stream);
}

using LameOptions = LameTest;

// Picks one channel from interleaved stereo: ch 1 takes the samples at 1, 3, 5 and so on.
std::vector<int16_t> channelOf(const std::vector<int16_t>& stereo, int ch) {
  std::vector<int16_t> out;
  for (size_t i = size_t(ch); i < stereo.size(); i += 2) out.push_back(stereo[i]);
  return out;
}

TEST_F(LameOptions, QualityOptionLowersTheOutputRate) {
  struct Case {
    int rate, quality, outputRate, samplesPerFrame;
  };
  // The reduction depends on the stream's rate as well as the option. 44100 Hz with option 2 keeps
  // a quarter of 1152 samples, 288 at 11025 Hz; 22050 Hz has 576 to a frame and is only halved;
  // 22050 Hz with option 1 stays as it is.
  const Case cases[] = {
      {44100, 1, 22050, 576}, {44100, 2, 11025, 288}, {22050, 2, 11025, 288},
      {22050, 1, 22050, 576}, {11025, 2, 11025, 576}, {32000, 2, 8000, 288},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> mp3 = encode(makeSignal(c.rate, 2, 0.5), c.rate, 2, {"-b", "64"});
    ASSERT_FALSE(mp3.empty());
    Decoded full = decodeWith(mp3, {});
    Decoded reduced = decodeWith(mp3, {0, c.quality});
    EXPECT_EQ(reduced.sampleRate, c.outputRate) << c.rate << " Hz, option " << c.quality;
    EXPECT_EQ(reduced.samples.size(), size_t(reduced.frames) * size_t(c.samplesPerFrame) * 2) << c.rate;
    // The option shortens each frame but must not drop any.
    EXPECT_EQ(reduced.frames, full.frames);
  }
}

TEST_F(LameOptions, ChannelOptionsRouteAndMix) {
  // Channels that are exact opposites: forced mid/side codes them as a zero mid channel.
  std::vector<int16_t> opposite = makeSignal(44100, 2, 1.0);
  // Negating -32768 gives 32768, which int16_t cannot hold, so the sample is first raised to
  // -32767.
  for (size_t i = 0; i < opposite.size(); i += 2) opposite[i + 1] = int16_t(-std::max<int>(opposite[i], -32767));
  std::vector<uint8_t> mp3 = encode(opposite, 44100, 2, {"-b", "128", "-m", "f"});
  ASSERT_FALSE(mp3.empty());

  Decoded stereo = decodeWith(mp3, {0});
  Decoded first = decodeWith(mp3, {1});
  Decoded second = decodeWith(mp3, {2});
  Decoded mix = decodeWith(mp3, {3});
  EXPECT_EQ(stereo.channels, 2);
  EXPECT_EQ(first.channels, 1);
  EXPECT_EQ(first.samples, channelOf(stereo.samples, 0));
  EXPECT_EQ(second.samples, channelOf(stereo.samples, 1));
  ASSERT_EQ(mix.samples.size(), first.samples.size());
  int loudest = 0, mixLoudest = 0;
  for (size_t i = 0; i < mix.samples.size(); ++i) {
    loudest = std::max(loudest, std::abs(int(first.samples[i])));
    mixLoudest = std::max(mixLoudest, std::abs(int(mix.samples[i])));
  }
  // Without this check a silent decode would also pass the test for a silent mix.
  EXPECT_GT(loudest, 1000);
  EXPECT_EQ(mixLoudest, 0);
}

TEST_F(LameOptions, SingleChannelStreamGivesOneChannelWhateverTheOption) {
  std::vector<uint8_t> mp3 = encode(makeSignal(22050, 1, 0.5), 22050, 1, {"-b", "32"});
  ASSERT_FALSE(mp3.empty());
  Decoded plain = decodeWith(mp3, {0});
  for (int option : {1, 2, 3}) {
    Decoded d = decodeWith(mp3, {option});
    EXPECT_EQ(d.channels, 1);
    // Option 2 asks for a second channel that a mono stream lacks, and must still give the only
    // one.
    EXPECT_EQ(d.samples, plain.samples) << "option " << option;
  }
}

TEST_F(LameOptions, EqualizerScalesSubbandsPerChannel) {
  std::vector<uint8_t> mp3 = encode(makeSignal(44100, 2, 1.0), 44100, 2, {"-b", "128"});
  ASSERT_FALSE(mp3.empty());
  Decoded plain = decodeWith(mp3, {});
  int8_t zeros[64] = {};
  // A table of zeros is neutral and must leave the samples bit for bit the same.
  EXPECT_EQ(decodeWith(mp3, {0, 0, zeros}).samples, plain.samples);

  int8_t quieter[64] = {};
  // Entries 0 to 31 belong to the first channel and 32 to 63 to the second, which stays at 0 here
  // and so must not change.
  for (int band = 0; band < 32; ++band) quieter[band] = -128;  // first channel to 0.2
  Decoded eq = decodeWith(mp3, {0, 0, quieter});
  ASSERT_EQ(eq.samples.size(), plain.samples.size());
  int worstFirst = 0, worstSecond = 0;
  for (size_t i = 0; i < eq.samples.size(); i += 2) {
    worstFirst = std::max(worstFirst, int(std::lround(std::abs(eq.samples[i] - 0.2 * plain.samples[i]))));
    worstSecond = std::max(worstSecond, std::abs(eq.samples[i + 1] - plain.samples[i + 1]));
  }
  EXPECT_LE(worstFirst, 2);  // two roundings
  EXPECT_EQ(worstSecond, 0);
}

TEST(Equalizer, TableReadsBack) {
  MemoryHost host({});
  MpegAudioCodec codec(host);
  int8_t table[64], back[64];
  for (int i = 0; i < 64; ++i) table[i] = int8_t(i * 4 - 128);
  // The formula ends at 63 * 4 - 128 = 124, so the last entry is set by hand to cover the upper
  // limit.
  table[63] = 127;
  codec.setEqualizer(table);
  codec.getEqualizer(back);
  // Entries may come back one step off, but the two ends of the range must be exact.
  for (int i = 0; i < 64; ++i) EXPECT_NEAR(back[i], table[i], 1) << i;
  EXPECT_EQ(back[0], -128);
  EXPECT_EQ(back[63], 127);
  codec.setEqualizer(nullptr);
  codec.getEqualizer(back);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(back[i], 0);
}

// Layer I, 32 kHz, 32 kbit/s, one channel: 48-byte frames.
std::vector<uint8_t> layer1Frame(int allocation, int scaleIndex) {
  BitWriter w;
  w.put(mpeg1Header(1, 1, 2, 3), 32);
  w.put(uint32_t(allocation), 4);
  for (int sb = 1; sb < 32; ++sb) w.put(0, 4);
  w.put(uint32_t(scaleIndex), 6);
  // Allocation a means a + 1 bits a sample. The longest case, 15, ends at bit 32 + 128 + 6 + 12 *
  // 16 = 358 of 384, so finish() only pads and cuts nothing.
  for (int s = 0; s < 12; ++s) w.put(s & 1 ? 3 : 0, allocation + 1);
  return w.finish(48);
}

TEST(Layer1, ForbiddenAllocationOrScaleAbandonsTheFrame) {
  struct Case {
    int allocation, scale;
    bool damaged;
  };
  for (Case c : {Case{15, 10, true}, Case{1, 63, true}, Case{1, 10, false}, Case{14, 0, false}}) {
    std::vector<uint8_t> bytes = layer1Frame(c.allocation, c.scale);
    // This silent frame must decode even when the one before it is abandoned, hence one frame or
    // two and never none.
    append(bytes, silentFrame(mpeg1Header(1, 1, 2, 3), 48));
    Decoded d = decodeBytes(bytes);
    EXPECT_EQ(d.damaged, c.damaged ? 1 : 0) << c.allocation << "/" << c.scale;
    EXPECT_EQ(d.frames, c.damaged ? 1 : 2);
  }
}

// Layer II, 48 kHz, 56 kbit/s, one channel (table B.2a): 168-byte frames.
// Subband 1 always carries a signal; subband 0 is allocated with the given
// scale factor index, or not at all.
std::vector<uint8_t> layer2Frame(int subband0Scale) {
  const bool first = subband0Scale >= 0;
  BitWriter w;
  w.put(mpeg1Header(2, 3, 1, 3), 32);
  w.put(first ? 1 : 0, 4);  // subband 0: 3 steps
  w.put(1, 4);              // subband 1: 3 steps
  // Writes zero allocations in the field widths of this table: 4 bits below subband 11, 3 below
  // 23, 2 up to 26. A wrong width would shift every field after it.
  for (int sb = 2; sb < 27; ++sb) w.put(0, sb < 11 ? 4 : sb < 23 ? 3 : 2);
  if (first) w.put(2, 2);  // one scale factor for the frame
  w.put(2, 2);
  if (first) w.put(uint32_t(subband0Scale), 6);
  w.put(8, 6);
  for (int granule = 0; granule < 12; ++granule) {
    // Three samples of 3 steps share one 5-bit code with 3 * 3 * 3 = 27 values. The remainder
    // keeps each code legal: granule 4 gives 28 % 27 = 1.
    if (first) w.put(uint32_t((granule * 7) % 27), 5);
    w.put(uint32_t((granule * 5 + 3) % 27), 5);
  }
  return w.finish(168);
}

TEST(Layer2, ScaleIndex63SilencesItsSubband) {
  std::vector<uint8_t> withSilentBand, withoutBand, withBand;
  for (int i = 0; i < 3; ++i) {
    append(withSilentBand, layer2Frame(63));
    append(withoutBand, layer2Frame(-1));
    append(withBand, layer2Frame(4));
  }
  Decoded silent = decodeBytes(withSilentBand), absent = decodeBytes(withoutBand), present = decodeBytes(withBand);
  EXPECT_EQ(silent.damaged, 0);
  EXPECT_EQ(silent.frames, 3);
  EXPECT_EQ(silent.samples, absent.samples);
  // Proves that subband 0 is audible at an ordinary scale index, so the equality above means it
  // was silenced.
  EXPECT_NE(present.samples, absent.samples);
}

TEST(Layer2, JointStereoBoundAboveTheSubbandLimit) {
  // 48 kHz at 96 kbit/s is 48 kbit/s a channel: table B.2c, 8 subbands.
  for (int extension = 0; extension < 4; ++extension) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 3; ++i) append(bytes, silentFrame(mpeg1Header(2, 6, 1, 1, extension), 288));
    Decoded d = decodeBytes(bytes);
    // The bound is 4 * (extension + 1). Extension 1 gives 8, equal to the subband limit, and is
    // still accepted; extension 2 gives 12 and is not.
    bool abandoned = extension >= 2;  // bound 12 or 16
    EXPECT_EQ(d.damaged, abandoned ? 3 : 0) << "extension " << extension;
    EXPECT_EQ(d.frames, abandoned ? 0 : 3) << "extension " << extension;
  }
}

}  // namespace
}  // namespace brambix::mpeg::test
