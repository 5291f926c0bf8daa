// The codec at the stream level: stream info (ID3v2, durations, Xing / VBRI),
// the seek-ratio mapping, the sync search with confirmation, read errors,
// damaged frames, parameter changes mid-stream and seeking.
#include <gtest/gtest.h>

#include "common/mpeg/layers.h"
#include "common/mpeg/tests/frame_builder.h"
#include "common/mpeg/tests/lame_fixture.h"
#include "common/mpeg/tests/reference_tools.h"
#include "common/mpeg/tests/test_support.h"

namespace brambix::mpeg::test {
namespace {

const uint32_t k128Stereo = mpeg1Header(3, 9, 0, 0);  // 417 bytes a frame

std::vector<uint8_t> silentFrames(uint32_t header, size_t frameBytes, size_t count) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i < count; ++i) append(out, silentFrame(header, frameBytes));
  return out;
}

using LameStreams = LameTest;

TEST(StreamInfo, Id3TagIsSkippedAndDurationComesFromTheBitRate) {
  std::vector<uint8_t> bytes = id3Tag(4096);
  std::vector<uint8_t> audio = silentFrames(k128Stereo, 417, 1000000 / 417 + 1);
  audio.resize(1000000);
  append(bytes, audio);
  OpenedStream s(bytes);
  Decoded decoded = drain(s);
  EXPECT_EQ(s.codec.dataStart(), 4096u);
  EXPECT_EQ(s.codec.streamBytes(), 1000000u);
  EXPECT_EQ(s.status.duration, 62500u);
  EXPECT_EQ(s.status.bitRate, 128);
  EXPECT_EQ(s.status.sampleRate, 44100);
  EXPECT_EQ(s.status.channels, 2);
  EXPECT_EQ(s.status.changeFlags & 7, 7);
  EXPECT_STREQ(s.status.mimeType, "audio/mpeg");
  EXPECT_EQ(s.host.properties["mpeg/level"], 1);
  EXPECT_EQ(s.host.properties["mpeg/layer"], 3);
  EXPECT_EQ(s.host.properties["mpeg/mode"], 0);
  // The cut last frame is not delivered.
  EXPECT_EQ(decoded.frames, 1000000 / 417);
  EXPECT_DOUBLE_EQ(s.codec.offsetToRatio(4096 + 500000), 0.5);
  EXPECT_DOUBLE_EQ(s.codec.offsetToRatio(100), 0.0);
}

TEST(StreamInfo, Id3v24FooterIsSkippedWithTheTag) {
  struct Case {
    uint8_t version, flags;
    uint32_t dataStart;
  };
  // Only version 4 has a footer; the flag means nothing in version 3.
  for (const Case& c : {Case{4, 0x10, 1010}, Case{4, 0x00, 1000}, Case{3, 0x10, 1000}}) {
    std::vector<uint8_t> bytes = id3Tag(1000);
    bytes[3] = c.version;
    bytes[5] = c.flags;
    if (c.dataStart > 1000) append(bytes, {'3', 'D', 'I', 4, 0, 0x10, bytes[6], bytes[7], bytes[8], bytes[9]});
    append(bytes, silentFrames(k128Stereo, 417, 4));
    OpenedStream s(bytes);
    EXPECT_EQ(s.infoResult, 0) << int(c.version) << " " << int(c.flags);
    EXPECT_EQ(s.codec.dataStart(), c.dataStart);
    EXPECT_EQ(s.codec.streamBytes(), 4 * 417u);
    EXPECT_EQ(s.status.bitRate, 128);
    EXPECT_EQ(drain(s).frames, 4);
  }
}

TEST(StreamInfo, TagLongerThanTheInputLeavesNoStream) {
  std::vector<uint8_t> bytes = id3Tag(200);
  bytes[6] = 0x7F;  // claims far more than the input holds
  append(bytes, silentFrames(k128Stereo, 417, 2));
  OpenedStream s(bytes);
  EXPECT_EQ(s.codec.dataStart(), bytes.size());
  EXPECT_EQ(s.codec.streamBytes(), 0u);
  EXPECT_EQ(s.status.duration, 0u);
  EXPECT_DOUBLE_EQ(s.codec.offsetToRatio(300), 0.0);
}

TEST(StreamInfo, XingFrameCountGivesTheDurationAndFreezesTheStatus) {
  std::vector<uint8_t> bytes = xingFrame(1, 1000);
  append(bytes, silentFrames(mpeg1Header(3, 5, 0, 0), 208, 20));  // 64 kbit/s frames after it
  OpenedStream s(bytes);
  ASSERT_EQ(s.infoResult, 0);
  EXPECT_TRUE(s.codec.hasVbrHeader());
  EXPECT_EQ(s.status.duration, 26122u);  // 1152 * 1000 * 1000 / 44100
  const int bitRate = int(bytes.size() / 26122 * 8);
  EXPECT_EQ(s.status.bitRate, bitRate);
  // The Xing frame is a header, not audio.
  Decoded decoded = drain(s);
  EXPECT_EQ(decoded.frames, 20);
  EXPECT_EQ(s.status.bitRate, bitRate);
  EXPECT_EQ(s.status.duration, 26122u);
}

TEST(StreamInfo, LongXingDurationDoesNotOverflow) {
  // 1152 * 1000 * frames passes 32 bits after some 3,700 frames.
  std::vector<uint8_t> bytes = xingFrame(1, 100000);
  append(bytes, silentFrames(k128Stereo, 417, 2));
  OpenedStream s(bytes);
  ASSERT_EQ(s.infoResult, 0);
  EXPECT_EQ(s.status.duration, 2612244u);
}

TEST(StreamInfo, VbriFrameCount) {
  std::vector<uint8_t> bytes = silentFrame(k128Stereo, 417);
  const char* tag = "VBRI";
  std::copy(tag, tag + 4, bytes.begin() + 36);
  bytes[36 + 14 + 2] = 0x03;  // 1000 frames = 0x3E8, big-endian at +14
  bytes[36 + 14 + 3] = 0xE8;
  append(bytes, silentFrames(k128Stereo, 417, 3));
  OpenedStream s(bytes);
  ASSERT_EQ(s.infoResult, 0);
  EXPECT_TRUE(s.codec.hasVbrHeader());
  EXPECT_EQ(s.status.duration, 26122u);
  EXPECT_EQ(drain(s).frames, 3);
}

TEST(StreamInfo, NoFrameAtTheStartGivesNothingButDecodingStillWorks) {
  std::vector<uint8_t> bytes(300, 0x55);
  append(bytes, silentFrames(k128Stereo, 417, 5));
  OpenedStream s(bytes);
  EXPECT_EQ(s.infoResult, -1);
  EXPECT_EQ(s.status.duration, 0u);
  Decoded decoded = drain(s);
  EXPECT_EQ(decoded.frames, 5);
  EXPECT_EQ(s.status.sampleRate, 44100);  // filled in frame by frame
  EXPECT_EQ(s.host.properties["mpeg/layer"], 3);
}

TEST(SeekRatio, SeekTableInterpolatesAndEndsAtTheEnd) {
  std::vector<uint8_t> table(100);
  for (int i = 0; i < 100; ++i) table[size_t(i)] = uint8_t(i * 2);
  std::vector<uint8_t> bytes = xingFrame(1 | 2 | 4, 500, table);
  append(bytes, silentFrames(k128Stereo, 417, 3));
  OpenedStream s(bytes);
  ASSERT_EQ(s.infoResult, 0);
  ASSERT_TRUE(s.codec.seekTable().has_value());
  EXPECT_DOUBLE_EQ(s.codec.ratioToRatio(0.5), 100.0 / 256);
  EXPECT_DOUBLE_EQ(s.codec.ratioToRatio(0.255), (50.0 + 0.5 * 2.0) / 256);
  EXPECT_DOUBLE_EQ(s.codec.ratioToRatio(1.0), 1.0);
  // Between entry 99 and the end: toward 256, never past the table.
  EXPECT_DOUBLE_EQ(s.codec.ratioToRatio(0.995), (198.0 + 0.5 * (256.0 - 198.0)) / 256);
}

TEST(SeekRatio, TagCorrectionWithoutTable) {
  std::vector<uint8_t> bytes = id3Tag(1000);
  append(bytes, silentFrames(k128Stereo, 417, 9));  // 3753 audio bytes
  OpenedStream s(bytes);
  ASSERT_EQ(s.infoResult, 0);
  EXPECT_FALSE(s.codec.seekTable().has_value());
  EXPECT_DOUBLE_EQ(s.codec.ratioToRatio(0.0), 1000.0 / 4753);
  EXPECT_DOUBLE_EQ(s.codec.ratioToRatio(1.0), 1.0);
}

TEST(Sync, FreeFormatIsNeverAccepted) {
  std::vector<uint8_t> bytes = silentFrames(mpeg1Header(3, 0, 0, 0), 417, 10);
  EXPECT_EQ(decodeBytes(bytes).frames, 0);
}

TEST(Sync, PaddedFramesAtEveryRate) {
  // 48 and 32 kHz frames with the padding bit are one byte longer, as at 44.1 kHz.
  for (int rateIndex : {1, 2}) {
    int plain = 144000 * 128 / (rateIndex == 1 ? 48000 : 32000);
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 6; ++i)
      append(bytes, silentFrame(mpeg1Header(3, 9, rateIndex, 0, 0, i % 2 == 1), size_t(plain + i % 2)));
    EXPECT_EQ(decodeBytes(bytes).frames, 6) << "sampling index " << rateIndex;
  }
}

TEST(Sync, JunkIsSkippedAndAnUnconfirmedFrameIsDropped) {
  std::vector<uint8_t> bytes = {0x00, 0xFF, 0xFF, 0x12, 0xFF, 0xE0, 0x00};
  // A header that passes the test but is followed by junk: dropped.
  append(bytes, silentFrame(k128Stereo, 417));
  bytes.insert(bytes.end(), 50, 0xAA);
  append(bytes, silentFrames(k128Stereo, 417, 4));
  EXPECT_EQ(decodeBytes(bytes).frames, 4);
}

TEST(Sync, JunkBetweenFramesLosesOnlyTheFrameBeforeIt) {
  std::vector<uint8_t> bytes = silentFrames(k128Stereo, 417, 3);
  bytes.insert(bytes.end(), 37, 0x00);
  append(bytes, silentFrames(k128Stereo, 417, 3));
  // The third frame is followed by junk, yet it came straight after a
  // confirmed frame, so it counts; the search then finds the next three.
  EXPECT_EQ(decodeBytes(bytes).frames, 6);
}

TEST(Sync, ReadErrorsPassThroughAndDecodingResumes) {
  std::vector<uint8_t> bytes = silentFrames(k128Stereo, 417, 6);
  OpenedStream s(bytes);
  int frames = 0;
  for (int call = 0; call < 40; ++call) {
    if (call % 3 == 1) s.host.failNextReads = 1;
    int r = s.decode();
    if (r == kEndOfInput) break;
    if (r == -1) continue;
    ASSERT_EQ(r, 0);
    ++frames;
  }
  EXPECT_EQ(frames, 6);
}

TEST(Sync, DamagedFrameAnswers700AndTheNextFrameDecodes) {
  // Layer I, 32 kHz, 32 kbit/s, single channel: 48-byte frames.
  const uint32_t header = mpeg1Header(1, 1, 2, 3);
  BitWriter damaged;
  damaged.put(header, 32);
  damaged.put(15, 4);  // forbidden allocation
  std::vector<uint8_t> bytes = silentFrames(header, 48, 2);
  append(bytes, damaged.finish(48));
  append(bytes, silentFrames(header, 48, 2));
  Decoded decoded = decodeBytes(bytes);
  EXPECT_EQ(decoded.frames, 4);
  EXPECT_EQ(decoded.damaged, 1);
}

// The bytes of a WAV file holding the samples.
std::vector<uint8_t> wavBytes(const std::vector<int16_t>& samples, int rate, int channels) {
  std::filesystem::path dir = makeTempDir("mpeg-test-");
  std::vector<uint8_t> bytes;
  if (!dir.empty() && writeWav(dir / "in.wav", samples, rate, channels)) bytes = readFile(dir / "in.wav");
  std::filesystem::remove_all(dir);
  return bytes;
}

// White noise at 1 / divisor of full scale.
std::vector<int16_t> whiteNoise(size_t count, int divisor) {
  std::vector<int16_t> out(count);
  uint32_t state = 99;
  for (int16_t& v : out) {
    state = state * 1664525u + 1013904223u;
    v = int16_t(int16_t(state >> 16) / divisor);
  }
  return out;
}

TEST(Sync, WavFileGivesNoFrameOrSilenceNeverNoise) {
  // PCM is full of words that pass the header test (quiet noise most of all);
  // a header found in it must not play unless a header of its own stream
  // follows a frame length later.
  struct Case {
    const char* name;
    int rate, channels;
    std::vector<int16_t> samples;
  };
  const Case cases[] = {
      {"tones", 44100, 2, makeSignal(44100, 2, 20.0)},
      {"tones with bursts", 22050, 1, makeSignal(22050, 1, 20.0, true)},
      {"full-scale noise", 44100, 2, whiteNoise(44100 * 2 * 20, 1)},
      {"quarter-scale noise", 44100, 2, whiteNoise(44100 * 2 * 20, 4)},
      {"quiet noise", 8000, 1, whiteNoise(8000 * 60, 64)},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> wav = wavBytes(c.samples, c.rate, c.channels);
    ASSERT_FALSE(wav.empty());
    Decoded decoded = decodeBytes(wav);
    int peak = 0;
    for (int16_t v : decoded.samples) peak = std::max(peak, std::abs(int(v)));
    EXPECT_EQ(peak, 0) << c.name << ": " << decoded.frames << " frames";
  }
}

TEST(Sync, FrameFoundBySearchNeedsAHeaderOfItsOwnStream) {
  // After junk, a 44.1 kHz frame followed by a 48 kHz one is not confirmed;
  // the 48 kHz frames after it are.
  const uint32_t at48k = mpeg1Header(3, 9, 1, 0);  // 384 bytes
  const uint32_t layer2 = mpeg1Header(2, 8, 0, 0);  // 417 bytes
  for (uint32_t other : {at48k, layer2}) {
    std::vector<uint8_t> bytes(20, 0x11);
    append(bytes, silentFrame(k128Stereo, 417));
    size_t otherBytes = other == at48k ? 384 : 417;
    append(bytes, silentFrames(other, otherBytes, 4));
    Decoded decoded = decodeBytes(bytes);
    EXPECT_EQ(decoded.frames, 4);
  }
}

TEST(Sync, OneDamagedModeFieldDoesNotTurnAMonoFrameIntoStereo) {
  const uint32_t mono = mpeg1Header(3, 9, 0, 3);
  std::vector<uint8_t> bytes = silentFrames(mono, 417, 3);
  append(bytes, silentFrame(mpeg1Header(3, 9, 0, 0), 417));  // mode bits damaged
  append(bytes, silentFrames(mono, 417, 3));
  OpenedStream s(bytes);
  int frames = 0;
  while (s.decode() == 0) {
    ++frames;
    EXPECT_EQ(s.block.channels, 1) << "frame " << frames;
  }
  EXPECT_EQ(frames, 6);
}

TEST(Sync, ChannelCountChangesThatLastAreFollowed) {
  // Mono, then stereo for good: the first stereo frame is confirmed by the next.
  std::vector<uint8_t> bytes = silentFrames(mpeg1Header(3, 9, 0, 3), 417, 3);
  append(bytes, silentFrames(k128Stereo, 417, 3));
  OpenedStream s(bytes);
  std::vector<int> channels;
  while (s.decode() == 0) channels.push_back(s.block.channels);
  EXPECT_EQ(channels, (std::vector<int>{1, 1, 1, 2, 2, 2}));
}

TEST(Sync, SingleFrameFollowedByATagIsDecoded) {
  struct Case {
    const char* name;
    std::vector<uint8_t> tail;
  };
  std::vector<uint8_t> id3v1(128, 0);
  std::copy_n("TAG", 3, id3v1.begin());
  std::vector<uint8_t> ape(64, 0);
  std::copy_n("APETAGEX", 8, ape.begin());
  const Case cases[] = {{"ID3v1", id3v1}, {"APE", ape}, {"end of input", {}}, {"two stray bytes", {0xFF, 0xFB}}};
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = silentFrame(k128Stereo, 417);
    append(bytes, c.tail);
    EXPECT_EQ(decodeBytes(bytes).frames, 1) << c.name;
  }
  // Junk that merely follows the frame still drops it.
  std::vector<uint8_t> bytes = silentFrame(k128Stereo, 417);
  append(bytes, std::vector<uint8_t>(128, 0x54));
  EXPECT_EQ(decodeBytes(bytes).frames, 0);
}

// The first `count` frames of a stream that starts with a frame.
std::vector<uint8_t> firstFrames(const std::vector<uint8_t>& bytes, int count) {
  size_t end = 0;
  for (int i = 0; i < count && end + 4 <= bytes.size(); ++i) {
    FrameHeader h;
    uint32_t word = uint32_t(bytes[end]) << 24 | uint32_t(bytes[end + 1]) << 16 | uint32_t(bytes[end + 2]) << 8 | bytes[end + 3];
    if (!parseHeader(word, h)) break;
    end += size_t(h.frameBytes());
  }
  return std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(std::min(end, bytes.size())));
}

TEST_F(LameStreams, InfoFrameAndOneFrameBeforeATagDecodeToTheReferenceLength) {
  std::vector<uint8_t> encoded = encode(makeSignal(44100, 2, 1.0), 44100, 2, {"-b", "128"});
  ASSERT_FALSE(encoded.empty());
  std::vector<uint8_t> id3v1(128, ' ');
  std::copy_n("TAG", 3, id3v1.begin());
  std::vector<uint8_t> ape(64, 0);
  std::copy_n("APETAGEX", 8, ape.begin());
  for (const auto& tag : {id3v1, ape}) {
    // The Info frame, one audio frame, the tag.
    std::vector<uint8_t> bytes = firstFrames(encoded, 2);
    append(bytes, tag);
    std::filesystem::path file = dir_ / "short.mp3";
    FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);

    ReferenceDecode reference = decodeWithMpg123(file);
    ASSERT_TRUE(reference.ok);
    Decoded ours = decodeBytes(bytes);
    EXPECT_EQ(ours.frames, 1);
    Comparison c = compareWithReference(ours.samples, reference.samples, {});
    EXPECT_EQ(c.error, "") << std::string(tag.begin(), tag.begin() + 3);
    EXPECT_LE(c.difference.peak, kFullAccuracyPeak);
  }
}

TEST_F(LameStreams, JoinedStreamsChangeTheSampleRateMidStream) {
  std::vector<uint8_t> bytes = encode(makeSignal(44100, 2, 1.5), 44100, 2, {"-b", "128"});
  std::vector<uint8_t> second = encode(makeSignal(48000, 2, 1.5), 48000, 2, {"-b", "128"});
  ASSERT_FALSE(bytes.empty());
  ASSERT_FALSE(second.empty());
  append(bytes, second);
  OpenedStream s(bytes);
  int lastRate = 0, rateChanges = 0;
  for (;;) {
    s.status.changeFlags = 0;
    int r = s.decode();
    if (r != 0) break;
    if (lastRate && s.block.sampleRate != lastRate) {
      ++rateChanges;
      EXPECT_EQ(s.status.sampleRate, 48000);
      EXPECT_TRUE(s.status.changeFlags & 2);
    }
    lastRate = s.block.sampleRate;
  }
  EXPECT_EQ(rateChanges, 1);
  EXPECT_EQ(lastRate, 48000);
}

TEST_F(LameStreams, VbrStreamKeepsItsXingStatus) {
  std::vector<uint8_t> bytes = encode(makeSignal(44100, 2, 3.0), 44100, 2, {"-V", "4"});
  ASSERT_FALSE(bytes.empty());
  OpenedStream s(bytes);
  Decoded decoded = drain(s);
  ASSERT_TRUE(s.codec.hasVbrHeader());
  ASSERT_TRUE(s.codec.seekTable().has_value());
  // The Xing frame counts the audio frames, itself not among them.
  EXPECT_EQ(s.status.duration, uint32_t(uint64_t(decoded.frames) * 1152 * 1000 / 44100));
  for (double r : {0.0, 0.25, 0.5, 0.75, 1.0}) {
    double mapped = s.codec.ratioToRatio(r);
    EXPECT_GE(mapped, 0.0);
    EXPECT_LE(mapped, 1.0);
  }
}

TEST_F(LameStreams, AfterASeekTheReservoirRefillsBeforeSoundReturns) {
  std::vector<uint8_t> bytes = encode(makeSignal(44100, 2, 3.0), 44100, 2, {"-b", "128"});
  ASSERT_FALSE(bytes.empty());
  Decoded whole = decodeBytes(bytes);

  OpenedStream s(bytes);
  const uint32_t target = uint32_t(bytes.size() / 2);
  ASSERT_EQ(s.host.seek(target), 0);
  s.codec.inputSeeked(target);
  std::vector<std::vector<int16_t>> blocks;
  while (s.decode() == 0)
    blocks.push_back(s.blockSamples());
  ASSERT_GT(blocks.size(), 10u);
  // The first frame found reaches back into bytes the reservoir never got.
  bool silent = true;
  for (int16_t s : blocks[0]) silent = silent && s == 0;
  EXPECT_TRUE(silent);
  // Once the reservoir and the filters have caught up, the output is the
  // uninterrupted decode's, frame for frame from the end.
  size_t frameSamples = blocks[0].size();
  for (size_t k = 1; k <= 5; ++k) {
    const std::vector<int16_t>& got = blocks[blocks.size() - k];
    std::vector<int16_t> expected(whole.samples.end() - long(k * frameSamples),
                                  whole.samples.end() - long((k - 1) * frameSamples));
    EXPECT_LE(compare(got, expected, frameSamples).peak, 0) << "frame " << k << " from the end";
  }
}

}  // namespace
}  // namespace brambix::mpeg::test
