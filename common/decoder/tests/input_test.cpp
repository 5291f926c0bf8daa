// The decoder's input side: the state machine, choosing modules and the codec,
// decoding blocks, seeking and the configuration handed to the codec.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/decoder/audio_decoder.h"
#include "common/decoder/file_modules.h"
#include "common/decoder/property_list.h"
#include "common/decoder/tests/stand_in_codec.h"

namespace brambix::decoder {
namespace {

using namespace testing;

// Ten frames of 1152 samples at 44100 Hz last 10 x 1152 / 44100 = 0.2612 s, which is where the 261
// ms duration and the seek targets below come from. Changing the count means changing those
// numbers too.
constexpr int kFrames = 10;
constexpr std::uint32_t kFrameBytes = kStandInHeaderBytes + 1152 * 2 * 2;

// The file input with its creates and destroys counted.
InputModuleTable g_file_input;
int g_input_creates = 0;
int g_input_destroys = 0;
int CountingCreate(ModuleInstance& i, std::string_view n, const ModuleNode& node, AudioDecoder& d) {
  ++g_input_creates;
  return g_file_input.create(i, n, node, d);
}
int CountingDestroy(ModuleInstance i) {
  ++g_input_destroys;
  return g_file_input.destroy(i);
}

// Gives each test a fresh decoder with the counting file input as module 0 and a ten-frame file at
// path. No codec is registered and no input is created, so a test can configure the decoder first,
// register an altered codec table or leave the codec out. Reports made by the decoder end up in
// log.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // These counters are shared by the whole program, so they are cleared here; otherwise the
    // exact counts expected below would depend on which tests ran before.
    StandInCounts() = {};
    g_input_creates = g_input_destroys = 0;
    GetFileInputModule(g_file_input);
    ASSERT_EQ(DecoderNew(decoder), kOk);
    log.Attach(*decoder);
    // The counting entries go into a copy. Put into g_file_input itself, they would make
    // CountingCreate and CountingDestroy call themselves without end.
    InputModuleTable counted = g_file_input;
    counted.create = CountingCreate;
    counted.destroy = CountingDestroy;
    ASSERT_EQ(DecoderAddInputModule(decoder, counted), 0);
    std::vector<std::uint8_t> stream;
    for (int i = 0; i < kFrames; ++i) {
      auto frame = StandInFrame(2, 1152, 44100, static_cast<std::int16_t>(i * 100));
      stream.insert(stream.end(), frame.begin(), frame.end());
    }
    path = TestPath("input.sc");
    WriteBytes(path, stream);
  }
  void TearDown() override { DecoderDelete(decoder); }

  // Brings the decoder to the open state in the required order: codec table, input instance, open.
  // A failed ASSERT returns from this helper alone, so the calling test would carry on with an
  // input that is not open.
  void OpenWithCodec() {
    ASSERT_EQ(DecoderAddCodecModule(decoder, StandInCodecTable()), 0);
    ASSERT_EQ(DecoderInputNew(decoder, path, -1), kOk);
    ASSERT_EQ(DecoderInputOpen(decoder), kOk);
  }
  std::string LastReport() const { return log.details.empty() ? "" : log.details.back(); }

  AudioDecoder* decoder = nullptr;
  ReportLog log;
  std::string path;
};

// Walks one decoder through its input states, from no instance to created, open, closed and
// deleted again. The steps depend on each other: moving one changes the state in which the later
// ones run and so their expected answers.
TEST_F(InputTest, StateChecksAnswerWrongStateWithTheirReports) {
  ASSERT_EQ(DecoderAddCodecModule(decoder, StandInCodecTable()), 0);
  std::uint8_t byte = 0;
  struct Step {
    const char* what;
    std::function<int()> run;
    int result;
    const char* report;  // nullptr: no new report
  };
  const Step steps[] = {
      {"decode, no input", [&] { return DecoderDecodeFrame(decoder, nullptr); }, kWrongState, "null input module"},
      {"new", [&] { return DecoderInputNew(decoder, path, -1); }, kOk, nullptr},
      {"decode before open", [&] { return DecoderDecodeFrame(decoder, nullptr); }, kWrongState, "input not open"},
      {"close before open", [&] { return DecoderInputClose(decoder); }, kWrongState, "input not open"},
      {"read before open", [&] { return DecoderInputRead(decoder, &byte, 1); }, kWrongState, "input not open"},
      {"seek before open", [&] { return DecoderInputSeekOffset(decoder, 0); }, kWrongState, "input not open"},
      {"reset before open", [&] { return DecoderResetCodec(decoder); }, kWrongState, "input not open"},
      {"open", [&] { return DecoderInputOpen(decoder); }, kOk, nullptr},
      {"open again", [&] { return DecoderInputOpen(decoder); }, kWrongState, "input not closed"},
      {"read", [&] { return DecoderInputRead(decoder, &byte, 1); }, kOk, nullptr},
      {"close", [&] { return DecoderInputClose(decoder); }, kOk, nullptr},
      {"delete", [&] { return DecoderInputDelete(decoder); }, kOk, nullptr},
      {"delete again", [&] { return DecoderInputDelete(decoder); }, kOk, nullptr},
      {"open, no instance", [&] { return DecoderInputOpen(decoder); }, kWrongState, "null input instance"},
      {"message, no instance", [&] { return DecoderInputSendMessage(decoder, 1, 2, 3); }, kWrongState, nullptr},
  };
  for (const Step& s : steps) {
    const std::size_t before = log.details.size();
    EXPECT_EQ(s.run(), s.result) << s.what;
    if (s.report == nullptr) {
      EXPECT_EQ(log.details.size(), before) << s.what;
    } else {
      // Has to be an ASSERT: without a new entry, back() would show an older report or, on an
      // empty log, be undefined.
      ASSERT_EQ(log.details.size(), before + 1) << s.what;
      EXPECT_EQ(log.details.back(), s.report) << s.what;
      EXPECT_EQ(log.categories.back(), "internal error");
    }
  }
  EXPECT_EQ(DecoderDecodeFrame(nullptr, nullptr), kInvalidParameter);
}

// DecoderInputNew compares the name with that of the present instance. An equal name keeps the
// instance, which the unchanged create count shows; a different one costs a destroy and a create.
TEST_F(InputTest, TheSameNameKeepsTheInstanceAnotherReplacesIt) {
  ASSERT_EQ(DecoderAddCodecModule(decoder, StandInCodecTable()), 0);
  ASSERT_EQ(DecoderInputNew(decoder, path, -1), kOk);
  ASSERT_EQ(DecoderInputNew(decoder, path, -1), kOk);
  EXPECT_EQ(g_input_creates, 1);
  ASSERT_EQ(DecoderInputOpen(decoder), kOk);
  // Another name closes and deletes the open input first.
  ASSERT_EQ(DecoderInputNew(decoder, "other", -1), kOk);
  EXPECT_EQ(g_input_creates, 2);
  EXPECT_EQ(g_input_destroys, 1);
  EXPECT_EQ(decoder->input.open, 0);
  EXPECT_EQ(decoder->input.name, "other");
  EXPECT_EQ(StandInCounts().input_closed, 1);
  // The input's own name may be handed back in.
  ASSERT_EQ(DecoderInputNew(decoder, decoder->input.name, 0), kOk);
  EXPECT_EQ(g_input_creates, 2);
  // An empty name is refused by the file input, which reports it.
  EXPECT_EQ(DecoderInputNew(decoder, "", -1), kInvalidParameter);
  EXPECT_EQ(LastReport(), "null params or null/empty input name");
  EXPECT_EQ(decoder->input.instance, nullptr);
}

// Follows one codec through open, close and reopen. The first open creates it and hands it the
// whole stored configuration; after the second, created is still 1 while input_opened has reached
// 2.
TEST_F(InputTest, OpenChoosesTheCodecAndKeepsItAcrossInputs) {
  ASSERT_EQ(DecoderSetChannels(decoder, kChannelsMixed), kOk);  // stored before any codec exists
  OpenWithCodec();
  EXPECT_EQ(StandInCounts().created, 1);
  EXPECT_EQ(StandInCounts().input_opened, 1);
  EXPECT_EQ(StandInCounts().stream_infos, 1);  // a file can seek
  EXPECT_EQ(StandInCounts().last_config_flags, kConfigAll);
  EXPECT_EQ(StandInCounts().last_config.channel_option, kChannelsMixed);
  EXPECT_EQ(decoder->codec.output_buffer_size, kStandInBufferBytes);
  EXPECT_EQ(decoder->codec.capabilities, 3);
  EXPECT_EQ(decoder->input.size, kFrames * kFrameBytes);
  EXPECT_EQ(decoder->input.capabilities, kInputCanSeek);
  EXPECT_EQ(decoder->input.mime_type, "unknown");
  EXPECT_EQ(decoder->status.duration, 261u);
  EXPECT_EQ(decoder->status.mime_type, "audio/x-stand-in");

  // Moves the position and the play time off zero, to one frame and 0.02 s; without it the zeros
  // checked after reopening would prove nothing.
  ASSERT_EQ(DecoderDecodeFrame(decoder, nullptr), kOk);
  ASSERT_EQ(DecoderInputClose(decoder), kOk);
  ASSERT_EQ(DecoderInputOpen(decoder), kOk);
  EXPECT_EQ(StandInCounts().created, 1);
  EXPECT_EQ(StandInCounts().input_opened, 2);
  // The reopened stream starts from nothing.
  EXPECT_EQ(decoder->input.position, 0u);
  EXPECT_EQ(decoder->status.play_time.hundredths, 0);
}

// The watch is added after the first open, so it misses the values set then. Reopening empties the
// list and sets the channel count again, and one call, not two, shows that the emptying was
// silent. The list pointer taken before the close stays usable afterwards.
TEST_F(InputTest, OpenEmptiesTheStreamListWithoutTellingItsWatchers) {
  OpenWithCodec();
  PropertyList* stream = DecoderStreamProperties(*decoder);
  int told = 0;
  PropertyWatch* handle = nullptr;
  ASSERT_EQ(PropertyWatchAdd(stream, "stand-in/channels", 0,
                             [&](int, std::string_view, const PropertyValue*) { ++told; }, handle),
            kOk);
  ASSERT_EQ(DecoderInputClose(decoder), kOk);
  ASSERT_EQ(DecoderInputOpen(decoder), kOk);
  EXPECT_EQ(told, 1);  // set again by the stream info, never told of the emptying
  std::int32_t channels = 0;
  EXPECT_EQ(PropertyGetInteger(stream, "stand-in/channels", channels), kOk);
  EXPECT_EQ(channels, 2);
}

// A failed search for a codec keeps the instance, so the caller can register a codec and open
// again without another DecoderInputNew.
TEST_F(InputTest, NoCodecLeavesTheInputClosedWithItsInstance) {
  ASSERT_EQ(DecoderInputNew(decoder, path, -1), kOk);
  EXPECT_EQ(DecoderInputOpen(decoder), kNoCodec);
  EXPECT_EQ(decoder->input.open, 0);
  EXPECT_NE(decoder->input.instance, nullptr);
  ASSERT_EQ(DecoderAddCodecModule(decoder, StandInCodecTable()), 0);
  EXPECT_EQ(DecoderInputOpen(decoder), kOk);
}

int FailToCreate(ModuleInstance&, std::string_view, std::string_view, const ModuleNode&, AudioDecoder&) {
  return kOutOfMemory;
}
int RefuseInput(ModuleInstance, std::string_view, std::string_view) { return kFailure; }
// As a probe answer, kFailure means that the codec does not take the stream. DecoderInputOpen
// answers kNoCodec then and does not pass the probe's own code on.
int RefuseStream(std::string_view, std::string_view) { return kFailure; }

// Each case needs a codec table altered before registration, so it builds its own decoder and
// leaves the fixture's alone. Errors from create and input_opened come back unchanged from
// DecoderInputOpen, and in all three cases the input must end up closed.
TEST_F(InputTest, ACodecThatFailsLeavesTheInputClosed) {
  struct Case {
    const char* what;
    void (*spoil)(CodecModuleTable&);
    int result;
  };
  const Case cases[] = {
      {"create fails", [](CodecModuleTable& t) { t.create = FailToCreate; }, kOutOfMemory},
      {"input opened fails", [](CodecModuleTable& t) { t.input_opened = RefuseInput; }, kFailure},
      {"probe refuses", [](CodecModuleTable& t) { t.probe = RefuseStream; }, kNoCodec},
  };
  for (const Case& c : cases) {
    AudioDecoder* d = nullptr;
    ASSERT_EQ(DecoderNew(d), kOk);
    ASSERT_EQ(DecoderAddInputModule(d, g_file_input), 0);
    CodecModuleTable codec = StandInCodecTable();
    c.spoil(codec);
    ASSERT_EQ(DecoderAddCodecModule(d, codec), 0);
    ASSERT_EQ(DecoderInputNew(d, path, -1), kOk);
    EXPECT_EQ(DecoderInputOpen(d), c.result) << c.what;
    EXPECT_EQ(d->input.open, 0) << c.what;
    EXPECT_EQ(DecoderDecodeFrame(d, nullptr), kWrongState) << c.what;
    EXPECT_EQ(DecoderDelete(d), kOk);
  }
}

TEST_F(InputTest, DecodingAdvancesTimeAndFlagsFormatChanges) {
  std::vector<std::uint8_t> stream;
  auto add = [&](std::vector<std::uint8_t> frame) { stream.insert(stream.end(), frame.begin(), frame.end()); };
  add(StandInFrame(2, 1152, 44100, 0));
  add(StandInFrame(2, 1152, 44100, 0));
  add(StandInFrame(1, 1152, 44100, 0));
  add(StandInFrame(1, 576, 22050, 0));
  add({'X', 'X', 1, 0, 0, 0, 0, 0, 0, 0});  // damaged
  WriteBytes(path, stream);
  OpenWithCodec();
  // Flags compare a block with the one before it. The first has no predecessor, so everything
  // counts as changed; the second is alike. Going from 2 channels to 1 raises the format flag
  // along with the channel flag, and going from 44100 to 22050 Hz raises the format flag alone.
  const int expected_flags[] = {
      kBlockBytesPerSampleChanged | kBlockChannelsChanged | kBlockFormatChanged,
      0,
      kBlockChannelsChanged | kBlockFormatChanged,
      kBlockFormatChanged,
  };
  for (int flags : expected_flags) {
    ASSERT_EQ(DecoderDecodeFrame(decoder, nullptr), kOk);
    EXPECT_EQ(decoder->block.change_flags, flags);
    EXPECT_EQ(decoder->block.bytes_per_sample, 2);
  }
  EXPECT_EQ(decoder->status.play_time.seconds, 0);
  // Halving both the samples and the rate leaves the frame length the same: 576 / 22050 = 1152 /
  // 44100 = 26122 us. The sum, 104488 us, is cut to 10 hundredths.
  EXPECT_EQ(decoder->status.play_time.hundredths, 10);  // 4 x 26122 us
  const float position = decoder->status.position;
  EXPECT_FLOAT_EQ(position, static_cast<float>(decoder->input.position) / decoder->input.size);
  // A damaged frame leaves the time and the block's flags as they were.
  EXPECT_EQ(DecoderDecodeFrame(decoder, nullptr), kDamagedFrame);
  EXPECT_EQ(decoder->block.change_flags, kBlockFormatChanged);
  EXPECT_EQ(decoder->status.play_time.hundredths, 10);
  // The damaged bytes were used up by the failed call, so decoding moves on to the end and does
  // not report them a second time.
  EXPECT_EQ(DecoderDecodeFrame(decoder, nullptr), kEndOfInput);
}

// Decoding into a given buffer has to point block.samples at it. The buffer size is in bytes,
// hence the halving for 16-bit samples; a stereo frame fills 1152 x 2 = 2304 of them, so index
// 2303 is the last.
TEST_F(InputTest, ACallersBufferReceivesTheSamples) {
  OpenWithCodec();
  std::vector<std::int16_t> buffer(kStandInBufferBytes / 2);
  ASSERT_EQ(DecoderDecodeFrame(decoder, buffer.data()), kOk);
  EXPECT_EQ(decoder->block.samples, buffer.data());
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(buffer[2303], 2303);
}

TEST_F(InputTest, ReadsCountThePositionAndEndWithEndOfInput) {
  OpenWithCodec();
  std::vector<std::uint8_t> bytes(kFrameBytes);
  for (int i = 0; i < kFrames; ++i) ASSERT_EQ(DecoderInputRead(decoder, bytes.data(), kFrameBytes), kOk);
  EXPECT_EQ(decoder->input.position, kFrames * kFrameBytes);
  EXPECT_EQ(DecoderInputRead(decoder, bytes.data(), 1), kEndOfInput);
  EXPECT_EQ(DecoderInputRead(decoder, nullptr, 4), kInvalidParameter);
}

struct SeekCase {
  const char* what;
  std::function<int(AudioDecoder*)> seek;
  double expected_ratio;  // of the input size
};

// Targets out of range are pulled to the nearest end and still answer kOk; NaN, which has no
// nearest end, goes to the start. In range, seconds become a share of the duration: 0.1305 s /
// 0.261 s = 0.5, half the bytes.
TEST_F(InputTest, SeeksClampTheirTargets) {
  OpenWithCodec();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const SeekCase cases[] = {
      {"negative seconds", [](AudioDecoder* d) { return DecoderSeekSeconds(d, -3.0f); }, 0.0},
      {"NaN seconds", [nan](AudioDecoder* d) { return DecoderSeekSeconds(d, static_cast<float>(nan)); }, 0.0},
      {"half the duration", [](AudioDecoder* d) { return DecoderSeekSeconds(d, 0.1305f); }, 0.5},
      {"past the end", [](AudioDecoder* d) { return DecoderSeekSeconds(d, 100.0f); }, 1.0},
      {"ratio above 1", [](AudioDecoder* d) { return DecoderSeekRatio(d, 7.0f); }, 1.0},
      {"NaN ratio", [nan](AudioDecoder* d) { return DecoderSeekRatio(d, static_cast<float>(nan)); }, 0.0},
      {"negative ratio", [](AudioDecoder* d) { return DecoderSeekRatio(d, -0.5f); }, 0.0},
      {"quarter", [](AudioDecoder* d) { return DecoderSeekRatio(d, 0.25f); }, 0.25},
      {"offset past the size", [](AudioDecoder* d) { return DecoderInputSeekOffset(d, 1u << 30); }, 1.0},
  };
  const std::uint32_t size = decoder->input.size;
  for (const SeekCase& c : cases) {
    ASSERT_EQ(c.seek(decoder), kOk) << c.what;
    const auto expected = static_cast<std::uint32_t>(size * c.expected_ratio);
    // Two bytes of slack, because float targets such as 0.1305 have no exact value and rounding
    // may shift the byte offset. The codec, however, must hear of exactly the position the input
    // ended up at.
    EXPECT_NEAR(decoder->input.position, expected, 2.0) << c.what;
    EXPECT_EQ(StandInCounts().last_seek, decoder->input.position) << c.what;
    EXPECT_NEAR(decoder->status.position, c.expected_ratio, 1e-3) << c.what;
  }
  // The time follows the duration: a quarter of 261 ms.
  ASSERT_EQ(DecoderSeekRatio(decoder, 0.25f), kOk);
  EXPECT_EQ(decoder->status.play_time.seconds, 0);
  EXPECT_EQ(decoder->status.play_time.hundredths, 6);

  PlayTime time{0, 0, 0, 13};  // 0.13 s of 0.261 s
  ASSERT_EQ(DecoderSeekTime(decoder, &time), kOk);
  EXPECT_NEAR(decoder->status.position, 0.13 / 0.261, 1e-3);
  EXPECT_EQ(DecoderSeekTime(decoder, nullptr), kInvalidParameter);
}

// Seconds turn into a position by way of the duration. With a duration of 0 they have no share to
// stand for, so the seek to 5 seconds leads to the start.
TEST_F(InputTest, WithoutADurationSecondsSeekToTheStart) {
  CodecModuleTable table = StandInCodecTable();
  table.stream_info = nullptr;  // finds no duration
  ASSERT_EQ(DecoderAddCodecModule(decoder, table), 0);
  ASSERT_EQ(DecoderInputNew(decoder, path, -1), kOk);
  ASSERT_EQ(DecoderInputOpen(decoder), kOk);
  // Moves off the start first, or the final check would hold without a seek.
  ASSERT_EQ(DecoderInputSeekOffset(decoder, 1000), kOk);
  ASSERT_EQ(decoder->status.duration, 0u);
  ASSERT_EQ(DecoderSeekSeconds(decoder, 5.0f), kOk);
  EXPECT_EQ(decoder->input.position, 0u);
}

// Once a codec exists, the three setters store their value and pass the configuration on at once,
// flagged with the one part that changed; opening, by contrast, sends kConfigAll.
TEST_F(InputTest, ConfigurationIsStoredAndHandedToTheCodec) {
  EXPECT_EQ(DecoderSetQuality(nullptr, 1), kInvalidParameter);
  OpenWithCodec();
  ASSERT_EQ(DecoderSetChannels(decoder, kChannelsRightOnly), kOk);
  EXPECT_EQ(StandInCounts().last_config_flags, kConfigChannels);
  EXPECT_EQ(DecoderGetChannels(decoder), kChannelsRightOnly);
  ASSERT_EQ(DecoderSetQuality(decoder, kQualityQuarterRate), kOk);
  EXPECT_EQ(StandInCounts().last_config_flags, kConfigQuality);
  EXPECT_EQ(DecoderGetQuality(decoder), kQualityQuarterRate);

  std::int8_t table[kEqualizerBytes];
  // Values from -32 to 31 differ in every entry and include negatives, so a shifted copy or a lost
  // sign would show; entry 63 is 63 - 32 = 31.
  for (int i = 0; i < kEqualizerBytes; ++i) table[i] = static_cast<std::int8_t>(i - 32);
  ASSERT_EQ(DecoderSetEqualizer(decoder, table), kOk);
  EXPECT_EQ(StandInCounts().last_config_flags, kConfigEqualizer);
  ASSERT_NE(StandInCounts().last_config.equalizer, nullptr);
  EXPECT_EQ(StandInCounts().last_config.equalizer[63], 31);
  std::int8_t back[kEqualizerBytes];
  ASSERT_EQ(DecoderGetEqualizer(decoder, back), kOk);
  EXPECT_EQ(std::vector<std::int8_t>(back, back + 64), std::vector<std::int8_t>(table, table + 64));
  // Null removes the table: the codec gets a null pointer, while the getter fills in zeros. back
  // still holds the old values at this point, so the zeros must come from the call.
  ASSERT_EQ(DecoderSetEqualizer(decoder, nullptr), kOk);
  EXPECT_EQ(StandInCounts().last_config.equalizer, nullptr);
  ASSERT_EQ(DecoderGetEqualizer(decoder, back), kOk);
  EXPECT_EQ(std::vector<std::int8_t>(back, back + 64), std::vector<std::int8_t>(64, 0));
  EXPECT_EQ(DecoderGetEqualizer(decoder, nullptr), kInvalidParameter);
}

TEST_F(InputTest, ResetAndMessagesReachTheirTargets) {
  OpenWithCodec();
  ASSERT_EQ(DecoderResetCodec(decoder), kOk);
  EXPECT_EQ(StandInCounts().resets, 1);
  EXPECT_EQ(DecoderInputSendMessage(decoder, 1, 2, 3), kFailure);  // the file input has no message entry
}

// The callbacks give modules access to two lists: the env_ entries used here work on the
// environment list, set_string on the stream list.
TEST_F(InputTest, ModulesReachTheEnvironmentListThroughTheCallbacks) {
  OpenWithCodec();
  const DecoderCallbacks& cb = DecoderGetCallbacks(*decoder);
  std::vector<std::string> told;
  PropertyWatch* handle = nullptr;
  ASSERT_EQ(cb.env_watch_add(*decoder, "volume", 0,
                             [&](int, std::string_view name, const PropertyValue* v) {
                               told.push_back(std::string(name) + (v ? "=" + std::to_string(v->integer) : " gone"));
                             },
                             handle),
            kOk);
  decoder->status.change_flags = 0;
  ASSERT_EQ(cb.env_set_integer(*decoder, "volume", 80), kOk);
  std::int32_t value = 0;
  ASSERT_EQ(cb.env_get_integer(*decoder, "volume", value), kOk);
  EXPECT_EQ(value, 80);
  ASSERT_EQ(cb.env_remove(*decoder, "volume"), kOk);
  EXPECT_EQ(told, (std::vector<std::string>{"volume=80", "volume gone"}));
  EXPECT_EQ(decoder->status.change_flags, 0);  // only the stream list marks a change
  // The watch holds a reference to told, so it is taken off while told still exists.
  EXPECT_EQ(cb.env_watch_remove(*decoder, handle), kOk);
  ASSERT_EQ(cb.set_string(*decoder, "note", "x"), kOk);
  EXPECT_EQ(decoder->status.change_flags, kStatusPropertiesChanged);
}

}  // namespace
}  // namespace brambix::decoder
