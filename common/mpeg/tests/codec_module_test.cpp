// The codec through the audio decoder: registration and query answers, a
// whole file decoded with the file input module exactly as the codec alone
// decodes it, the stream status, and the configuration passed through.
#include <gtest/gtest.h>

#include "common/decoder/audio_decoder.h"
#include "common/decoder/file_modules.h"
#include "common/decoder/property_list.h"
#include "common/mpeg/codec_module.h"
#include "common/mpeg/tests/lame_fixture.h"

namespace brambix::mpeg::test {
namespace {

using namespace brambix::decoder;

// Runs the codec inside a full decoder, with the file input module feeding it. SetUp creates the
// decoder and registers both modules; each decoding test encodes a signal, writes it to a file,
// opens it and pulls frames through decodeThroughDecoder. Options are set before the input is
// opened, and results are read from the decoder's status and block.
class CodecModule : public LameTest {
 protected:
  void SetUp() override {
    LameTest::SetUp();
    // A skip in the base SetUp only returns from that function, so it has to be checked here
    // before going on.
    if (IsSkipped()) return;
    ASSERT_EQ(DecoderNew(decoder_), kOk);
    CodecModuleTable codec;
    ASSERT_EQ(GetMpegAudioCodec(codec), 0);
    ASSERT_EQ(DecoderAddCodecModule(decoder_, codec), 0);
    InputModuleTable input;
    ASSERT_EQ(GetFileInputModule(input), kOk);
    ASSERT_EQ(DecoderAddInputModule(decoder_, input), 0);
  }
  void TearDown() override {
    // SetUp may have stopped before the decoder was created, which leaves the pointer null.
    if (decoder_) DecoderDelete(decoder_);
    LameTest::TearDown();
  }
  std::string writeStream(const std::vector<uint8_t>& bytes) {
    std::string path = (dir_ / "stream.mp3").string();
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }
  // Decodes to the end through the decoder: the samples, and the count of frames.
  std::vector<int16_t> decodeThroughDecoder(int& frames) {
    // The buffer size is in bytes, so half of it gives the 2304 samples of a 1152-sample stereo
    // frame.
    std::vector<int16_t> samples, buffer(kOutputBufferBytes / 2);
    frames = 0;
    for (;;) {
      int r = DecoderDecodeFrame(decoder_, buffer.data());
      // Neither result ends the stream, so the loop asks again without counting a frame.
      if (r == kDamagedFrame || r == kNoDataYet) continue;
      if (r != kOk) {
        // Any other code fails the test but still leaves the loop, so a persistent error cannot
        // make it run forever.
        EXPECT_EQ(r, kEndOfInput);
        break;
      }
      ++frames;
      const DecodedBlock& b = decoder_->block;
      // Takes only the part this frame filled, which is shorter than the buffer for mono or
      // reduced-rate output.
      samples.insert(samples.end(), buffer.begin(), buffer.begin() + long(b.samples_per_channel) * b.channels);
    }
    return samples;
  }
  AudioDecoder* decoder_ = nullptr;
};

TEST_F(CodecModule, QueryAnswers) {
  ModuleInfo info;
  ASSERT_EQ(DecoderQueryCodecModule(decoder_, 0, info, kQueryNameAndDescription), 0);
  EXPECT_EQ(info.name, "MPEG Audio Codec");
  EXPECT_EQ(info.description, "Version 1.2");
  ASSERT_EQ(DecoderQueryCodecModule(decoder_, 0, info, kQueryEntryCount), 0);
  EXPECT_EQ(info.index_or_count, 1);
  // The count query left 1 in this field, which the entry query reads as an index; with one entry,
  // only 0 is valid.
  info.index_or_count = 0;
  ASSERT_EQ(DecoderQueryCodecModule(decoder_, 0, info, kQueryEntry), 0);
  EXPECT_EQ(info.name, "MP1, MP2, MP3");
  EXPECT_EQ(info.description, "MPEG 1 or 2 audio");
  info.index_or_count = 1;
  EXPECT_EQ(DecoderQueryCodecModule(decoder_, 0, info, kQueryEntry), kInvalidParameter);
  // Both query bits go in one call, and each fills its own field.
  ASSERT_EQ(DecoderQueryCodecModule(decoder_, 0, info, kQueryOutputBufferSize | kQueryCapabilities), 0);
  EXPECT_EQ(info.output_buffer_size, 4608);
  EXPECT_EQ(info.flags_word, 3);
}

TEST_F(CodecModule, WholeFileDecodesAsTheCodecAloneDecodesIt) {
  std::vector<uint8_t> bytes = encode(makeSignal(44100, 2, 2.0), 44100, 2, {"-b", "128"});
  ASSERT_FALSE(bytes.empty());
  ASSERT_EQ(DecoderInputNew(decoder_, writeStream(bytes), -1), kOk);
  ASSERT_EQ(DecoderInputOpen(decoder_), kOk);
  EXPECT_EQ(decoder_->status.mime_type, "audio/mpeg");
  EXPECT_EQ(decoder_->status.sample_rate, 44100);
  EXPECT_EQ(decoder_->status.channels, 2);
  EXPECT_EQ(decoder_->status.bit_rate, 128);
  // 128 kbit/s is 16 bytes per millisecond. This matches streamInfo's estimate from the bit rate,
  // not the one from a VBR frame count.
  EXPECT_EQ(decoder_->status.duration, uint32_t(bytes.size() / 16));
  int32_t layer = 0, level = 0;
  EXPECT_EQ(PropertyGetInteger(DecoderStreamProperties(*decoder_), "mpeg/layer", layer), kOk);
  EXPECT_EQ(PropertyGetInteger(DecoderStreamProperties(*decoder_), "mpeg/level", level), kOk);
  EXPECT_EQ(layer, 3);
  EXPECT_EQ(level, 1);

  int frames = 0;
  std::vector<int16_t> through = decodeThroughDecoder(frames);
  Decoded alone = decodeBytes(bytes);
  EXPECT_EQ(frames, alone.frames);
  // Compares every sample exactly, with no tolerance: going through the decoder must not alter,
  // drop or repeat any output.
  EXPECT_EQ(through, alone.samples);
  EXPECT_EQ(decoder_->block.sample_rate, 44100);
  EXPECT_EQ(decoder_->block.channels, 2);
}

TEST_F(CodecModule, ConfigurationReachesTheCodec) {
  std::vector<uint8_t> bytes = encode(makeSignal(44100, 2, 1.0), 44100, 2, {"-b", "128"});
  ASSERT_FALSE(bytes.empty());
  int8_t equalizer[64] = {};
  // Band 3 of the first channel; 64 maps to a gain of 1 + 64 / 32 = 3.
  equalizer[3] = 64;
  ASSERT_EQ(DecoderSetChannels(decoder_, kChannelsMixed), kOk);
  ASSERT_EQ(DecoderSetQuality(decoder_, kQualityHalfRate), kOk);
  ASSERT_EQ(DecoderSetEqualizer(decoder_, equalizer), kOk);
  ASSERT_EQ(DecoderInputNew(decoder_, writeStream(bytes), -1), kOk);
  ASSERT_EQ(DecoderInputOpen(decoder_), kOk);
  int frames = 0;
  std::vector<int16_t> samples = decodeThroughDecoder(frames);
  EXPECT_GT(frames, 0);
  EXPECT_EQ(decoder_->block.channels, 1);
  EXPECT_EQ(decoder_->block.sample_rate, 22050);
  // Mixing leaves one channel and half rate keeps every second sample, so a frame of 1152 yields
  // 576, at 44100 / 2 = 22050 Hz.
  EXPECT_EQ(samples.size(), size_t(frames) * 576);
  EXPECT_EQ(DecoderGetChannels(decoder_), kChannelsMixed);
  EXPECT_EQ(DecoderGetQuality(decoder_), kQualityHalfRate);
}

}  // namespace
}  // namespace brambix::mpeg::test
