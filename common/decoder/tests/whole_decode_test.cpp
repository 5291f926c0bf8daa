// A whole decode through the decoder with the stand-in codec: a file in, its
// samples out as a WAV file, the way the converting callers drive it.
#include <gtest/gtest.h>

#include "common/decoder/audio_decoder.h"
#include "common/decoder/file_modules.h"
#include "common/decoder/property_list.h"
#include "common/decoder/tests/stand_in_codec.h"

namespace brambix::decoder {
namespace {

using namespace testing;

// Runs a generated stream of 50 frames and a closing tag through a complete decoder and compares
// what comes out with the samples that went in. The fixture writes the stream to a file and
// registers the codec and the file input; output modules are left to the tests that need them.
// Each test makes and opens the input first, then either plays frames into a WAV file or pulls
// decoded blocks itself. The expected sizes and times follow from the three constants here.
constexpr int kFrames = 50;
constexpr std::uint16_t kSamples = 576;
constexpr std::uint32_t kRate = 22050;

// The stand-in stream with an ID3 version 1 tag at its end, and the samples it holds.
std::vector<std::uint8_t> MakeStream(std::vector<std::uint8_t>& samples) {
  std::vector<std::uint8_t> stream;
  for (int i = 0; i < kFrames; ++i) {
    // The first sample differs from frame to frame (-100, -93, -86 and so on), so a lost, repeated
    // or swapped frame can't go unnoticed.
    auto frame = StandInFrame(2, kSamples, kRate, static_cast<std::int16_t>(i * 7 - 100));
    stream.insert(stream.end(), frame.begin(), frame.end());
    // Only the samples after the 10-byte header are kept as the expected output: 50 x 2304 =
    // 115200 bytes.
    samples.insert(samples.end(), frame.begin() + kStandInHeaderBytes, frame.end());
  }
  std::vector<std::uint8_t> tag(128, 0);
  // The title starts right after the three letters "TAG"; the zeros already in the tag end it.
  std::copy_n("TAGStand-in song", 16, tag.begin());
  tag[127] = 8;  // Jazz
  stream.insert(stream.end(), tag.begin(), tag.end());
  return stream;
}

class WholeDecodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counters outlive each test, so they are cleared before the new decoder makes its first
    // call.
    StandInCounts() = {};
    ASSERT_EQ(DecoderNew(decoder), kOk);
    CodecModuleTable codec = StandInCodecTable();
    ASSERT_EQ(DecoderAddCodecModule(decoder, codec), 0);
    InputModuleTable input;
    ASSERT_EQ(GetFileInputModule(input), kOk);
    ASSERT_EQ(DecoderAddInputModule(decoder, input), 0);
    // MakeStream fills the expected samples while it builds the file, so the two always match. The
    // file is written anew for each test under the same name.
    WriteBytes(input_path, MakeStream(samples));
  }
  void TearDown() override { DecoderDelete(decoder); }

  AudioDecoder* decoder = nullptr;
  std::vector<std::uint8_t> samples;
  const std::string input_path = TestPath("whole.mp3");
};

TEST_F(WholeDecodeTest, PlayFrameWritesTheWholeStreamIntoAWavFile) {
  OutputModuleTable output;
  ASSERT_EQ(GetFileOutputModule(output), kOk);
  ASSERT_EQ(DecoderAddOutputModule(decoder, output), 0);
  ASSERT_EQ(DecoderInputNew(decoder, input_path, -1), kOk);
  ASSERT_EQ(DecoderInputOpen(decoder), kOk);
  std::string title, genre;
  // The tag sits at the end of the file, yet its properties must be there once the input is open,
  // before any frame is decoded.
  EXPECT_EQ(PropertyGetString(DecoderStreamProperties(*decoder), "id3/title", title), kOk);
  EXPECT_EQ(title, "Stand-in song");
  EXPECT_EQ(PropertyGetString(DecoderStreamProperties(*decoder), "id3/genre", genre), kOk);
  EXPECT_EQ(genre, "Jazz");

  const std::string wav = TestPath("whole.wav");
  ASSERT_EQ(DecoderOutputNew(decoder, "wav:" + wav, -1), kOk);
  ASSERT_EQ(DecoderOutputOpen(decoder), kOk);
  int frames = 0, damaged = 0, result = kOk;
  // Only an unexpected code or the end of the input leaves the loop. Damaged frames and missing
  // data mean "call again", because neither ends the stream.
  while (true) {
    result = DecoderPlayFrame(decoder);
    if (result == kOk) ++frames;
    else if (result == kDamagedFrame) ++damaged;  // the tag at the end is no frame
    else if (result != kNoDataYet) break;
  }
  EXPECT_EQ(result, kEndOfInput);
  EXPECT_EQ(frames, kFrames);
  EXPECT_GT(damaged, 0);
  // 50 x 576 / 22050 is 1.306 seconds, so 1 second and 30 hundredths. The damaged frames counted
  // above must add no time.
  EXPECT_EQ(decoder->status.play_time.seconds, 1);      // 50 x 26122 us
  EXPECT_EQ(decoder->status.play_time.hundredths, 30);
  // The output must be closed before the file is read back: the sizes in the WAV header are
  // checked below and are completed at the close.
  ASSERT_EQ(DecoderOutputClose(decoder), kOk);
  ASSERT_EQ(DecoderInputClose(decoder), kOk);
  ASSERT_EQ(DecoderInputDelete(decoder), kOk);

  const std::vector<std::uint8_t> file = ReadBytes(wav);
  // A 44-byte header and 115200 bytes of samples. Nothing of the tag may have reached the file.
  ASSERT_EQ(file.size(), 44 + samples.size());
  EXPECT_EQ(file[22], 2);                                            // channels
  EXPECT_EQ(file[24] | (file[25] << 8), static_cast<int>(kRate));    // sample rate
  const std::uint32_t data = file[40] | (file[41] << 8) | (file[42] << 16) | (file[43] << 24);
  EXPECT_EQ(data, samples.size());
  EXPECT_TRUE(std::equal(samples.begin(), samples.end(), file.begin() + 44));
}

TEST_F(WholeDecodeTest, DeletingTheDecoderClosesTheOutputAndCompletesItsHeader) {
  // The fixture has already registered a file input as 0, so this one becomes 1 and, being the
  // newest, is chosen by name; the output is 0.
  RegisterFileModules(decoder);  // ids 1 and 0
  ASSERT_EQ(DecoderInputNew(decoder, input_path, -1), kOk);
  ASSERT_EQ(DecoderInputOpen(decoder), kOk);
  const std::string wav = TestPath("left_open.wav");
  ASSERT_EQ(DecoderOutputNew(decoder, "wav:" + wav, -1), kOk);
  ASSERT_EQ(DecoderOutputOpen(decoder), kOk);
  ASSERT_EQ(DecoderPlayFrame(decoder), kOk);
  ASSERT_EQ(DecoderPlayFrame(decoder), kOk);
  ASSERT_EQ(DecoderDelete(decoder), kOk);
  // Keeps TearDown from deleting the same decoder a second time.
  decoder = nullptr;
  const std::vector<std::uint8_t> file = ReadBytes(wav);
  // 2 frames x 576 samples x 2 channels x 2 bytes = 4608, so the file has 4652 bytes. The header
  // must already hold this size although DecoderOutputClose was never called.
  const std::uint32_t bytes = 2u * kSamples * 2 * 2;
  ASSERT_EQ(file.size(), 44 + bytes);
  EXPECT_EQ(file[40] | (file[41] << 8) | (file[42] << 16), static_cast<int>(bytes));
}

TEST_F(WholeDecodeTest, PullingBlocksSeeingTheStatusAndSeekingBack) {
  ASSERT_EQ(DecoderInputNew(decoder, input_path, -1), kOk);
  ASSERT_EQ(DecoderInputOpen(decoder), kOk);
  // Frames of 2314 bytes in 115828 bytes with the tag: 50 of them.
  EXPECT_EQ(decoder->status.duration, 1306u);
  std::vector<std::uint8_t> pulled;
  int result = kOk;
  while ((result = DecoderDecodeFrame(decoder, nullptr)) == kOk || result == kDamagedFrame) {
    // A damaged frame delivers no samples, so the block must not be copied then.
    if (result != kOk) continue;
    const DecodedBlock& block = decoder->block;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(block.samples);
    // The samples are compared as raw bytes, just as StandInDecode read them: 576 x 2 x 2 = 2304
    // for each block.
    pulled.insert(pulled.end(), bytes, bytes + block.samples_per_channel * block.channels * 2);
  }
  EXPECT_EQ(result, kEndOfInput);
  EXPECT_EQ(pulled, samples);
  EXPECT_LE(decoder->status.position, 1.0f);

  // Back to the start: the same first block again.
  const int seeks_before = StandInCounts().input_seeked;
  ASSERT_EQ(DecoderSeekSeconds(decoder, 0.0f), kOk);
  // Compared with the count taken just before, so seeks made while opening or decoding don't
  // matter.
  EXPECT_EQ(StandInCounts().input_seeked, seeks_before + 1);
  ASSERT_EQ(DecoderDecodeFrame(decoder, nullptr), kOk);
  EXPECT_EQ(decoder->block.samples[0], -100);
  // One frame is 26 ms, so 2 hundredths. Had the clock run on from the first pass, it would show
  // 33.
  EXPECT_EQ(decoder->status.play_time.hundredths, 2);
}

}  // namespace
}  // namespace brambix::decoder
