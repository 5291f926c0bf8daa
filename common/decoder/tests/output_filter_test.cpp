// The output side (state, terminal answers, DecoderPlayFrame) and the filter chains.
#include <gtest/gtest.h>

#include "common/decoder/audio_decoder.h"
#include "common/decoder/file_modules.h"
#include "common/decoder/filter_chain.h"
#include "common/decoder/tests/stand_in_codec.h"

namespace brambix::decoder {
namespace {

using namespace testing;

// A filter that names itself and counts what passes through it.
struct FilterLog {
  std::vector<std::string> calls;
  int destroyed = 0;
};
// Global because the table entries are plain functions with no context of their own to hold a log;
// SetUp resets it for each test.
FilterLog g_filters;

// Gives the name only when the flags ask for it. RemovingByName depends on this being exactly
// "counter".
int NamedQuery(FilterInfo& info, int flags) {
  if (flags & kQueryNameAndDescription) info.name = "counter";
  return kOk;
}
// Logs and then hands the read to the next node itself: a filter with its own read entry takes
// over the whole call, and without this forwarding no bytes would arrive from the input.
int CountingRead(InputFilterNode& node, void* buffer, std::uint32_t size) {
  g_filters.calls.push_back("read " + std::to_string(node.id));
  return node.next->table.read(*node.next, buffer, size);
}
int CountingDestroy(ModuleInstance) {
  ++g_filters.destroyed;
  return kOk;
}
int FailingCreate(ModuleInstance&, int, AudioDecoder&) { return kFailure; }
int RecordingSetFormat(OutputFilterNode& node, const OutputFormat& format, int flags) {
  g_filters.calls.push_back("format " + std::to_string(format.sample_rate) + "/" + std::to_string(format.channels) +
                            "/" + std::to_string(format.bytes_per_sample) + " flags " + std::to_string(flags));
  return node.next->table.set_format(*node.next, format, flags);
}
int RecordingWrite(OutputFilterNode& node, const void* buffer, std::uint32_t bytes, int bps, int channels, int rate) {
  g_filters.calls.push_back("write " + std::to_string(bytes));
  return node.next->table.write(*node.next, buffer, bytes, bps, channels, rate);
}

// Sets just what the tests need. create and read stay unset, which the decoder accepts: a filter
// without create is still added and its destroy still runs.
InputFilterTable PlainInputFilter() {
  InputFilterTable t;
  t.query = NamedQuery;
  t.destroy = CountingDestroy;
  return t;
}

// Registers the file modules and the codec but creates no input or output, so that filters can be
// placed before anything is opened. The file holds three frames, exactly what the longest play
// test uses up.
class OutputFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_filters = {};
    StandInCounts() = {};
    ASSERT_EQ(DecoderNew(decoder), kOk);
    log.Attach(*decoder);
    RegisterFileModules(decoder);
    ASSERT_EQ(DecoderAddCodecModule(decoder, StandInCodecTable()), 0);
    std::vector<std::uint8_t> stream;
    for (int i = 0; i < 3; ++i) {
      auto frame = StandInFrame(2, 1152, 44100, static_cast<std::int16_t>(i));
      stream.insert(stream.end(), frame.begin(), frame.end());
    }
    input_path = TestPath("filters.sc");
    WriteBytes(input_path, stream);
  }
  void TearDown() override { DecoderDelete(decoder); }

  // Lists the ids from the head of the chain on. The terminal is not among them, so a chain
  // without filters gives an empty list.
  std::vector<int> InputFilterIds() {
    std::vector<int> ids;
    DecoderForEachInputFilter(decoder, 0, [&](int, InputFilterNode& n) { ids.push_back(n.id); });
    return ids;
  }

  AudioDecoder* decoder = nullptr;
  ReportLog log;
  std::string input_path;
};

// As a place for adding, 0 means the end of the chain, -1 the head and 2 or more the filter to go
// before; 1 also means the end and not filter 1. The chain grows from 2 1 to 2 1 3, then 4 2 1 3,
// then 4 2 1 3 5. Removal returns the id that heads the chain afterwards.
TEST_F(OutputFilterTest, FiltersGetTheSmallestFreeIdAndTheirPlaces) {
  const InputFilterTable filter = PlainInputFilter();
  EXPECT_EQ(DecoderAddInputFilter(decoder, &filter, 0), 1);
  EXPECT_EQ(DecoderAddInputFilter(decoder, &filter, -1), 2);  // the new head
  EXPECT_EQ(InputFilterIds(), (std::vector<int>{2, 1}));
  EXPECT_EQ(DecoderAddInputFilter(decoder, &filter, 1), 3);   // before the terminal
  EXPECT_EQ(DecoderAddInputFilter(decoder, &filter, 2), 4);   // before filter 2
  EXPECT_EQ(DecoderAddInputFilter(decoder, &filter, 99), 5);  // no such id: before the terminal
  EXPECT_EQ(InputFilterIds(), (std::vector<int>{4, 2, 1, 3, 5}));

  EXPECT_EQ(DecoderRemoveInputFilter(decoder, "", 2), 4);     // filter 2; the head is 4
  EXPECT_EQ(DecoderAddInputFilter(decoder, &filter, 0), 2);   // 2 is free again
  EXPECT_EQ(DecoderRemoveInputFilter(decoder, "", -5), 4);    // below 1 counts as 1
  EXPECT_EQ(InputFilterIds(), (std::vector<int>{4, 3, 5, 2}));
  EXPECT_EQ(DecoderRemoveInputFilter(decoder, "", 42), kFailure);
  EXPECT_EQ(g_filters.destroyed, 2);
}

// For removal 0 means the last filter and -1 the head. With the chain 2 1, the first call takes
// out 1 and answers 2; the next empties the chain and answers 0. The terminal cannot be removed,
// so further calls fail.
TEST_F(OutputFilterTest, RemovingTheLastAndTheHead) {
  const InputFilterTable filter = PlainInputFilter();
  ASSERT_EQ(DecoderAddInputFilter(decoder, &filter, 0), 1);
  ASSERT_EQ(DecoderAddInputFilter(decoder, &filter, -1), 2);
  EXPECT_EQ(DecoderRemoveInputFilter(decoder, "", 0), 2);   // filter 1 went; 2 heads the chain
  EXPECT_EQ(DecoderRemoveInputFilter(decoder, "", -1), 0);  // only the terminal is left
  EXPECT_EQ(DecoderRemoveInputFilter(decoder, "", -1), kFailure);
  EXPECT_EQ(DecoderRemoveInputFilter(decoder, "", 0), kFailure);
  EXPECT_EQ(DecoderRemoveInputFilter(decoder, "counter", -2), kFailure);
}

// Place -2 looks the filter up by name. An empty name or a mere beginning of one matches nothing,
// and the answer 0 again means that no filter is left.
TEST_F(OutputFilterTest, RemovingByName) {
  const InputFilterTable filter = PlainInputFilter();
  ASSERT_EQ(DecoderAddInputFilter(decoder, &filter, 0), 1);
  EXPECT_EQ(DecoderRemoveInputFilter(decoder, "", -2), kFailure);
  EXPECT_EQ(DecoderRemoveInputFilter(decoder, "count", -2), kFailure);  // exactly the name
  EXPECT_EQ(DecoderRemoveInputFilter(decoder, "counter", -2), 0);
}

// The table is rebuilt between cases so that each has one thing wrong. A refusal, even the late
// one from create, must leave the chain as it was.
TEST_F(OutputFilterTest, BadFilterTablesAreRefused) {
  InputFilterTable filter = PlainInputFilter();
  EXPECT_EQ(DecoderAddInputFilter(decoder, nullptr, 0), kInvalidParameter);
  EXPECT_EQ(DecoderAddInputFilter(decoder, &filter, -2), kInvalidParameter);
  filter.query = nullptr;
  EXPECT_EQ(DecoderAddInputFilter(decoder, &filter, 0), kInvalidParameter);
  filter = PlainInputFilter();
  filter.version = 0x40500;
  EXPECT_EQ(DecoderAddInputFilter(decoder, &filter, 0), kWrongVersion);
  filter = PlainInputFilter();
  filter.create = FailingCreate;
  EXPECT_EQ(DecoderAddInputFilter(decoder, &filter, 0), kFailure);
  EXPECT_TRUE(InputFilterIds().empty());
}

// Filter 2 heads the chain, so a read crosses the filter without a read entry before it reaches
// the counting one.
TEST_F(OutputFilterTest, ReadsPassThroughFiltersWithAndWithoutAReadEntry) {
  InputFilterTable counting = PlainInputFilter();
  counting.read = CountingRead;
  const InputFilterTable plain = PlainInputFilter();  // no read: passes reads on
  ASSERT_EQ(DecoderAddInputFilter(decoder, &counting, 0), 1);
  ASSERT_EQ(DecoderAddInputFilter(decoder, &plain, -1), 2);
  ASSERT_EQ(DecoderInputNew(decoder, input_path, -1), kOk);
  ASSERT_EQ(DecoderInputOpen(decoder), kOk);  // open, size and capabilities pass through too
  EXPECT_EQ(decoder->input.capabilities, kInputCanSeek);
  // Forgets reads made while opening; the two expected below belong to one decoded frame.
  g_filters.calls.clear();
  ASSERT_EQ(DecoderDecodeFrame(decoder, nullptr), kOk);
  EXPECT_EQ(g_filters.calls, (std::vector<std::string>{"read 1", "read 1"}));  // header, samples
  EXPECT_EQ(decoder->block.samples[1], 1);
}

// Plays through a recording filter while the output goes from missing to created, open, closed and
// open again. The first block sends its format ahead; the second has the same format and is just
// written. A frame is 1152 x 2 x 2 = 4608 bytes.
TEST_F(OutputFilterTest, PlayFrameDecodesIntoTheOwnBufferAndWrites) {
  OutputFilterTable recorder;
  recorder.query = [](FilterInfo&, int) { return kOk; };
  recorder.set_format = RecordingSetFormat;
  recorder.write = RecordingWrite;
  ASSERT_EQ(DecoderAddOutputFilter(decoder, &recorder, 0), 1);
  ASSERT_EQ(DecoderInputNew(decoder, input_path, -1), kOk);
  ASSERT_EQ(DecoderInputOpen(decoder), kOk);
  EXPECT_EQ(DecoderPlayFrame(decoder), kWrongState);
  EXPECT_EQ(log.details.back(), "null output module");
  const std::string out = TestPath("played.pcm");
  ASSERT_EQ(DecoderOutputNew(decoder, out, -1), kOk);
  EXPECT_EQ(DecoderPlayFrame(decoder), kWrongState);
  EXPECT_EQ(log.details.back(), "output not open");
  ASSERT_EQ(DecoderOutputOpen(decoder), kOk);
  EXPECT_EQ(decoder->output.capabilities, kOutputDefaultCapabilities);  // the module has none
  ASSERT_EQ(DecoderPlayFrame(decoder), kOk);
  ASSERT_EQ(DecoderPlayFrame(decoder), kOk);
  EXPECT_EQ(g_filters.calls, (std::vector<std::string>{"format 44100/2/2 flags 7", "write 4608", "write 4608"}));
  ASSERT_EQ(DecoderOutputClose(decoder), kOk);
  EXPECT_EQ(decoder->output.capabilities, 0);
  EXPECT_EQ(ReadBytes(out).size(), 2u * 4608);
  // Reopening the output makes the next block report its format again.
  ASSERT_EQ(DecoderOutputOpen(decoder), kOk);
  ASSERT_EQ(DecoderPlayFrame(decoder), kOk);
  // Entries 0 to 2 are the format and two writes from before the close, so the repeated format is
  // entry 3.
  EXPECT_EQ(g_filters.calls.at(3), "format 44100/2/2 flags 7");
}

// Shows which calls report a wrong state: write and message stay silent, while close, a second
// open and a null control block each add a report.
TEST_F(OutputFilterTest, ClosedOutputsAndTheTerminalsDefaultAnswers) {
  EXPECT_EQ(DecoderOutputWrite(decoder, "x", 1, 2, 1, 8000), kWrongState);
  EXPECT_EQ(DecoderOutputSendMessage(decoder, 1, 2, 3), kWrongState);
  EXPECT_TRUE(log.details.empty());  // neither reports
  const std::string out = TestPath("terminal.pcm");
  ASSERT_EQ(DecoderOutputNew(decoder, out, -1), kOk);
  EXPECT_EQ(DecoderOutputWrite(decoder, "x", 1, 2, 1, 8000), kWrongState);
  EXPECT_TRUE(log.details.empty());
  EXPECT_EQ(DecoderOutputClose(decoder), kWrongState);
  EXPECT_EQ(log.details.back(), "output not open");
  ASSERT_EQ(DecoderOutputOpen(decoder), kOk);
  EXPECT_EQ(DecoderOutputOpen(decoder), kWrongState);
  EXPECT_EQ(log.details.back(), "output not closed");

  OutputControlBlock block{};
  EXPECT_EQ(DecoderOutputControl(decoder, &block, 0), kOk);
  EXPECT_EQ(block, (OutputControlBlock{0, 0, 2, 100, 100, 50, 1}));
  EXPECT_EQ(DecoderOutputControl(decoder, nullptr, 0), kWrongState);
  EXPECT_EQ(log.details.back(), "null control block");
  EXPECT_EQ(DecoderOutputSetFormat(decoder, OutputFormat{2, 8000, 1}, 7), kOk);
  EXPECT_EQ(DecoderOutputSendMessage(decoder, 1, 2, 3), kFailure);
  ASSERT_EQ(DecoderOutputDelete(decoder), kOk);  // closes the open output first
  EXPECT_EQ(decoder->output.instance, nullptr);
}

// An output module with a delay and its own buffer.
std::int16_t g_module_buffer[kStandInBufferBytes / 2];
int DelayCapabilities(ModuleInstance) { return kOutputHasDelay; }
int GiveDelay(ModuleInstance, int& value) {
  value = 123;
  return kOk;
}
void* ModuleBuffer(ModuleInstance, std::uint32_t) { return g_module_buffer; }
int RefuseFormat(ModuleInstance, const OutputFormat&, int) { return kNoOutputModule; }

// Both tables start from the file module, so that writing still works, and replace a few entries.
// The file module already has index 0, hence the indexes 1 and 2 that are then passed to
// DecoderOutputNew.
TEST_F(OutputFilterTest, PlayFrameAsksTheDelayAndStopsOnARefusedFormat) {
  OutputModuleTable delayed;
  GetFileOutputModule(delayed);
  delayed.capabilities = DelayCapabilities;
  delayed.delay = GiveDelay;
  delayed.get_buffer = ModuleBuffer;
  ASSERT_EQ(DecoderAddOutputModule(decoder, delayed), 1);
  ASSERT_EQ(DecoderInputNew(decoder, input_path, -1), kOk);
  ASSERT_EQ(DecoderInputOpen(decoder), kOk);
  ASSERT_EQ(DecoderOutputNew(decoder, TestPath("delayed.pcm"), 1), kOk);
  ASSERT_EQ(DecoderOutputOpen(decoder), kOk);
  ASSERT_EQ(DecoderPlayFrame(decoder), kOk);
  EXPECT_EQ(decoder->block.output_delay, 123);
  EXPECT_EQ(decoder->block.samples, g_module_buffer);
  ASSERT_EQ(DecoderOutputDelete(decoder), kOk);

  OutputModuleTable refusing;
  GetFileOutputModule(refusing);
  refusing.set_format = RefuseFormat;
  ASSERT_EQ(DecoderAddOutputModule(decoder, refusing), 2);
  const std::string out = TestPath("refused.pcm");
  ASSERT_EQ(DecoderOutputNew(decoder, out, 2), kOk);
  ASSERT_EQ(DecoderOutputOpen(decoder), kOk);
  // The code of the refusing entry comes back unchanged, and the empty file shows that the write
  // was skipped.
  EXPECT_EQ(DecoderPlayFrame(decoder), kNoOutputModule);
  ASSERT_EQ(DecoderOutputClose(decoder), kOk);
  EXPECT_TRUE(ReadBytes(out).empty());
}

// Counts filters across both ways of going: one output filter is removed by name, then the two
// input filters and the new output filter go with the decoder, 1 + 3 = 4.
TEST_F(OutputFilterTest, DeletingTheDecoderDeletesEveryFilter) {
  const InputFilterTable filter = PlainInputFilter();
  OutputFilterTable output_filter;
  output_filter.query = NamedQuery;
  output_filter.destroy = CountingDestroy;
  ASSERT_EQ(DecoderAddInputFilter(decoder, &filter, 0), 1);
  ASSERT_EQ(DecoderAddInputFilter(decoder, &filter, 0), 2);
  ASSERT_EQ(DecoderAddOutputFilter(decoder, &output_filter, 0), 1);
  std::vector<int> output_ids;
  DecoderForEachOutputFilter(decoder, 0, [&](int, OutputFilterNode& n) { output_ids.push_back(n.id); });
  EXPECT_EQ(output_ids, std::vector<int>{1});
  EXPECT_EQ(DecoderRemoveOutputFilter(decoder, "counter", -2), 0);
  ASSERT_EQ(DecoderAddOutputFilter(decoder, &output_filter, 0), 1);
  DecoderDelete(decoder);
  // TearDown deletes through this pointer again, so it must not keep pointing at the freed
  // decoder.
  decoder = nullptr;
  EXPECT_EQ(g_filters.destroyed, 4);
}

}  // namespace
}  // namespace brambix::decoder
