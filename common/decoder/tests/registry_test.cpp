// Module registries: ids, order, refusals and queries.
#include <gtest/gtest.h>

#include "common/decoder/audio_decoder.h"
#include "common/decoder/file_modules.h"
#include "common/decoder/tests/stand_in_codec.h"

namespace brambix::decoder {
namespace {

using testing::ReportLog;
using testing::RegisterFileModules;
using testing::StandInCodecTable;

class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(DecoderNew(decoder), kOk);
    // The decoder's callback keeps a pointer to this log. The log is a fixture member and is
    // destroyed only after TearDown has deleted the decoder, so the pointer stays valid for the
    // decoder's whole life.
    log.Attach(*decoder);
  }
  void TearDown() override { DecoderDelete(decoder); }
  AudioDecoder* decoder = nullptr;
  ReportLog log;
};

// An input module that accepts only names starting with its letter.
template <char kLetter>
int ProbeLetter(std::string_view name) {
  // The test for an empty name has to come first, since name[0] may not be read from an empty
  // view.
  return !name.empty() && name[0] == kLetter ? kOk : kFailure;
}

// Takes the working file input and swaps only its probe, so a test that uses it depends on the
// probe alone. The probe is a plain function pointer without captures, which is why ProbeLetter
// gets its letter as a template argument. Null is allowed and gives a module without a probe.
InputModuleTable FileInputWithProbe(int (*probe)(std::string_view)) {
  InputModuleTable t;
  GetFileInputModule(t);
  t.probe = probe;
  return t;
}

TEST_F(RegistryTest, IdsCountFromZeroAndTheNewestModuleIsTriedFirst) {
  InputModuleTable file;
  ASSERT_EQ(GetFileInputModule(file), kOk);
  // The same table may be registered twice; each registration is a module of its own with its own
  // id.
  EXPECT_EQ(DecoderAddInputModule(decoder, file), 0);
  EXPECT_EQ(DecoderAddInputModule(decoder, file), 1);
  EXPECT_EQ(decoder->input_module_count, 2);
  // Both accept every name: the second (newest) is chosen.
  ASSERT_EQ(DecoderInputNew(decoder, "x", -1), kOk);
  EXPECT_EQ(decoder->input.module->id, 1);
  // An id of 0 or more picks that module directly, so the older one can be had although the newer
  // accepts the name too. With -1 the name decides.
  ASSERT_EQ(DecoderInputNew(decoder, "x", 0), kOk);
  EXPECT_EQ(decoder->input.module->id, 0);
  EXPECT_EQ(DecoderInputNew(decoder, "x", 5), kNoModuleWithId);
}

TEST_F(RegistryTest, ChoosingByNameSkipsModulesThatRefuseIt) {
  ASSERT_EQ(DecoderAddInputModule(decoder, FileInputWithProbe(ProbeLetter<'a'>)), 0);
  ASSERT_EQ(DecoderAddInputModule(decoder, FileInputWithProbe(ProbeLetter<'b'>)), 1);
  InputModuleTable no_probe = FileInputWithProbe(nullptr);
  ASSERT_EQ(DecoderAddInputModule(decoder, no_probe), 2);  // kept, but never chosen by name
  // Newest first: module 2 has no probe and is passed over, module 1 wants a 'b' and refuses,
  // module 0 accepts.
  ASSERT_EQ(DecoderInputNew(decoder, "apple", -1), kOk);
  EXPECT_EQ(decoder->input.module->id, 0);
  EXPECT_EQ(DecoderInputNew(decoder, "cherry", -1), kNoInputModule);
  // With no output module registered, the two ways of choosing fail with different codes: by name
  // nothing accepts, by id the id does not exist.
  EXPECT_EQ(DecoderOutputNew(decoder, "x.wav", -1), kNoOutputModule);
  EXPECT_EQ(DecoderOutputNew(decoder, "x.wav", 0), kNoModuleWithId);
}

TEST_F(RegistryTest, AnotherInterfaceVersionIsRefusedAndRegistersNothing) {
  InputModuleTable input;
  GetFileInputModule(input);
  input.version = 0x40500;
  EXPECT_EQ(DecoderAddInputModule(decoder, input), kWrongVersion);
  EXPECT_EQ(decoder->input_module_count, 0);
  CodecModuleTable codec = StandInCodecTable();
  codec.version = 0x40300;
  EXPECT_EQ(DecoderAddCodecModule(decoder, codec), kWrongVersion);
  codec.version = 0x40400 | 0x7F;  // the low byte is not part of the version
  // 0x4047F differs from 0x40400 only in its low byte and is accepted. The id 0 shows that the
  // refused attempt before it used up no id.
  EXPECT_EQ(DecoderAddCodecModule(decoder, codec), 0);
  // A wrong version is told by the return code alone; unlike a missing entry, it makes no error
  // report.
  EXPECT_TRUE(log.details.empty());
}

TEST_F(RegistryTest, AMissingRequiredEntryIsReportedAndRefused) {
  struct Case {
    const char* kind;
    // Builds its table and registers it when called, not when the row is made, so the loop can
    // empty the log right before each attempt.
    std::function<int()> add;
    const char* detail;
  };
  auto input_without = [&](auto clear) {
    // The clearing function is captured by value because it is a parameter of the outer lambda and
    // is gone once that returns; the inner lambda runs only later, in the loop.
    return [this, clear] {
      InputModuleTable t;
      GetFileInputModule(t);
      clear(t);
      return DecoderAddInputModule(decoder, t);
    };
  };
  auto output_without = [&](auto clear) {
    return [this, clear] {
      OutputModuleTable t;
      GetFileOutputModule(t);
      clear(t);
      return DecoderAddOutputModule(decoder, t);
    };
  };
  auto codec_without = [&](auto clear) {
    return [this, clear] {
      CodecModuleTable t = StandInCodecTable();
      clear(t);
      return DecoderAddCodecModule(decoder, t);
    };
  };
  const Case cases[] = {
      {"input", input_without([](InputModuleTable& t) { t.create = nullptr; }), "null 'new' method in module"},
      {"input", input_without([](InputModuleTable& t) { t.open = nullptr; }), "null 'open' method in module"},
      {"input", input_without([](InputModuleTable& t) { t.close = nullptr; }), "null 'close' method in module"},
      {"input", input_without([](InputModuleTable& t) { t.read = nullptr; }), "null 'read' method in module"},
      {"input", input_without([](InputModuleTable& t) { t.open = nullptr; t.read = nullptr; }), "null 'open' method in module"},
      {"output", output_without([](OutputModuleTable& t) { t.write = nullptr; }), "null 'write' method in module"},
      {"output", output_without([](OutputModuleTable& t) { t.create = nullptr; }), "null 'new' method in module"},
      {"codec", codec_without([](CodecModuleTable& t) { t.query = nullptr; }), "null 'query' method"},
      {"codec", codec_without([](CodecModuleTable& t) { t.probe = nullptr; }), "null 'probe' method in module"},
      {"codec", codec_without([](CodecModuleTable& t) { t.create = nullptr; }), "null 'new' method in module"},
      {"codec", codec_without([](CodecModuleTable& t) { t.decode = nullptr; }), "null 'decode' method in module"},
  };
  for (const Case& c : cases) {
    // Emptied for each row, so that exactly one report per attempt can be demanded. The row
    // without both open and read shows that checking stops at the first missing entry: only 'open'
    // is reported.
    log.details.clear();
    log.categories.clear();
    EXPECT_EQ(c.add(), kWrongState) << c.kind << ": " << c.detail;
    ASSERT_EQ(log.details.size(), 1u) << c.detail;
    EXPECT_EQ(log.details[0], c.detail);
    EXPECT_EQ(log.categories[0], "internal error");
  }
  // None of the refused tables may have left a module behind.
  EXPECT_EQ(decoder->input_module_count, 0);
  EXPECT_EQ(decoder->output_module_count, 0);
  EXPECT_EQ(decoder->codec_module_count, 0);
}

TEST_F(RegistryTest, TheCallersTableMayBeReusedAfterRegistration) {
  InputModuleTable t;
  GetFileInputModule(t);
  ASSERT_EQ(DecoderAddInputModule(decoder, t), 0);
  // Emptying the caller's table makes a kept pointer or reference to it show up as a wrong name in
  // the query below.
  t = InputModuleTable{};  // the decoder kept its own copy
  ModuleInfo info;
  ASSERT_EQ(DecoderQueryInputModule(decoder, 0, info, kQueryNameAndDescription), kOk);
  EXPECT_EQ(info.name, "Input From File");
}

// One query and its expected answer. The index goes in through ModuleInfo::index_or_count; the
// last three fields are what the ModuleInfo must hold afterwards, also when the query is refused.
struct QueryCase {
  int flags;
  int index;
  int result;
  const char* name;
  const char* description;
  int flags_word;
};

TEST_F(RegistryTest, TheFileModulesAnswerTheirQueries) {
  RegisterFileModules(decoder);

  // The first row asks for two things at once: the module's name wins over the entry, as the empty
  // flags word confirms.
  const QueryCase input_cases[] = {
      {kQueryNameAndDescription | kQueryEntry, 0, kOk, "Input From File", "Version 1.2", 0},
      {kQueryEntry, 0, kOk, "*", "any file name", 1},
      {kQueryEntry, 1, kOk, "-", "standard input", 0},
      {kQueryEntry, 2, kInvalidParameter, "", "", 0},
  };
  for (const QueryCase& c : input_cases) {
    ModuleInfo info;
    // This field carries the question, so unlike the stale name and flags word set below it must
    // reach the module unchanged.
    info.index_or_count = c.index;
    info.flags_word = 99;  // the decoder clears it first
    info.name = "stale";
    EXPECT_EQ(DecoderQueryInputModule(decoder, 0, info, c.flags), c.result);
    EXPECT_EQ(info.name, c.name);
    EXPECT_EQ(info.description, c.description);
    EXPECT_EQ(info.flags_word, c.flags_word);
  }
  const QueryCase output_cases[] = {
      {kQueryNameAndDescription, 0, kOk, "Output To File", "Version 1.2", 0},
      {kQueryEntry, 0, kOk, "*, or raw:*", "file name (raw PCM format)", 1},
      {kQueryEntry, 1, kOk, "wav:*", "file name (WAV format)", 1},
      {kQueryEntry, 2, kOk, "-", "standard output", 0},
      {kQueryEntry, 3, kInvalidParameter, "", "", 0},
  };
  for (const QueryCase& c : output_cases) {
    ModuleInfo info;
    info.index_or_count = c.index;
    EXPECT_EQ(DecoderQueryOutputModule(decoder, 0, info, c.flags), c.result);
    EXPECT_EQ(info.name, c.name);
    EXPECT_EQ(info.description, c.description);
    EXPECT_EQ(info.flags_word, c.flags_word);
  }
  ModuleInfo info;
  EXPECT_EQ(DecoderQueryInputModule(decoder, 0, info, kQueryEntryCount), kOk);
  // For a count query the same field carries the answer. The counts fit the rows above: entries 0
  // and 1 exist for the input, 0 to 2 for the output, and the next index is refused.
  EXPECT_EQ(info.index_or_count, 2);
  EXPECT_EQ(DecoderQueryOutputModule(decoder, 0, info, kQueryEntryCount), kOk);
  EXPECT_EQ(info.index_or_count, 3);
  EXPECT_EQ(DecoderQueryCodecModule(decoder, 0, info, kQueryNameAndDescription), kNoModuleWithId);
  EXPECT_EQ(DecoderQueryInputModule(decoder, 1, info, kQueryNameAndDescription), kNoModuleWithId);
}

TEST_F(RegistryTest, AModuleWithoutQueryGetsTheDefaultAnswers) {
  InputModuleTable t;
  GetFileInputModule(t);
  // An input module may lack a query function, while a codec without one is refused at
  // registration.
  t.query = nullptr;
  ASSERT_EQ(DecoderAddInputModule(decoder, t), 0);
  ModuleInfo info;
  EXPECT_EQ(DecoderQueryInputModule(decoder, 0, info, kQueryNameAndDescription), kOk);
  EXPECT_EQ(info.name, "unknown module name");
  EXPECT_EQ(info.description, "");
  info = ModuleInfo{};
  EXPECT_EQ(DecoderQueryInputModule(decoder, 0, info, kQueryEntryCount), kOk);
  EXPECT_EQ(info.index_or_count, 1);
  // The count query has just left 1 here, which would ask for the second entry; the default
  // answers know only entry 0.
  info.index_or_count = 0;
  EXPECT_EQ(DecoderQueryInputModule(decoder, 0, info, kQueryEntry), kOk);
  EXPECT_EQ(info.name, "unknown device name");
  EXPECT_EQ(info.flags_word, 1);
  info.index_or_count = 1;
  EXPECT_EQ(DecoderQueryInputModule(decoder, 0, info, kQueryEntry), kInvalidParameter);
}

}  // namespace
}  // namespace brambix::decoder
