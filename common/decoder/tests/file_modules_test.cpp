// The file input (ID3 version 1 tag, standard input, open errors) and the file
// output (raw, WAV header, standard output, open errors).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "common/decoder/audio_decoder.h"
#include "common/decoder/file_modules.h"
#include "common/decoder/id3v1.h"
#include "common/decoder/property_list.h"
#include "common/decoder/tests/stand_in_codec.h"

namespace brambix::decoder {
namespace {

using namespace testing;

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t{b[at + 3]} << 24);
}
std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::string Tag4(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4);
}

// A 128-byte ID3 version 1 tag.
std::vector<std::uint8_t> Id3Tag(std::string_view title, std::string_view artist, std::string_view year,
                                 std::uint8_t genre) {
  // Zero bytes fill the tag, so a short field ends at a NUL and album and comment stay empty. Each
  // copy stops at its field's width, 30 bytes or 4 for the year, and cannot run into the next
  // field.
  std::vector<std::uint8_t> tag(kId3v1TagBytes, 0);
  std::memcpy(tag.data(), "TAG", 3);
  std::memcpy(tag.data() + 3, title.data(), std::min<std::size_t>(title.size(), 30));
  std::memcpy(tag.data() + 33, artist.data(), std::min<std::size_t>(artist.size(), 30));
  std::memcpy(tag.data() + 93, year.data(), std::min<std::size_t>(year.size(), 4));
  tag[127] = genre;
  return tag;
}

class FileModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The counts live outside the fixture, so a test would otherwise see those of the test before.
    StandInCounts() = {};
    ASSERT_EQ(DecoderNew(decoder), kOk);
    log.Attach(*decoder);
    RegisterFileModules(decoder);
    ASSERT_EQ(DecoderAddCodecModule(decoder, StandInCodecTable()), 0);
  }
  // GoogleTest calls this after a failed assertion too, so tests may stop early or end with an
  // input still open. The log is a member and outlives the decoder.
  void TearDown() override { DecoderDelete(decoder); }

  int OpenInput(const std::string& name) {
    if (int r = DecoderInputNew(decoder, name, -1); r != kOk) return r;
    return DecoderInputOpen(decoder);
  }
  // A failed lookup gives its code in angle brackets: a missing property reads as "<-900>", a
  // present but empty one as "".
  std::string StreamString(std::string_view name) {
    std::string text;
    const int r = PropertyGetString(DecoderStreamProperties(*decoder), name, text);
    return r == kOk ? text : "<" + std::to_string(r) + ">";
  }

  AudioDecoder* decoder = nullptr;
  ReportLog log;
};

TEST(Id3v1Test, FieldsAreCutAtNulAndStrippedOfTrailingBlanks) {
  // The year fills its 4 bytes without a NUL, so the parser must stop at the field's width; the
  // byte after it is a 'c' of the comment.
  std::vector<std::uint8_t> bytes = Id3Tag("Hello World   ", "", "1999", 79);
  std::memset(bytes.data() + 33, ' ', 30);                      // an all-blank artist
  std::memcpy(bytes.data() + 63, "Album\0junk", 10);            // cut at the NUL
  std::memset(bytes.data() + 97, 'c', 30);                      // a comment filling its width
  const auto tag = ParseId3v1(std::span<const std::uint8_t, kId3v1TagBytes>(bytes.data(), kId3v1TagBytes));
  ASSERT_TRUE(tag.has_value());
  EXPECT_EQ(tag->title, "Hello World");
  EXPECT_EQ(tag->artist, "");
  EXPECT_EQ(tag->album, "Album");
  EXPECT_EQ(tag->year, "1999");
  EXPECT_EQ(tag->comment, std::string(30, 'c'));
  EXPECT_EQ(tag->genre, 79);
  bytes[0] = 'X';
  EXPECT_FALSE(ParseId3v1(std::span<const std::uint8_t, kId3v1TagBytes>(bytes.data(), kId3v1TagBytes)));
}

TEST(Id3v1Test, GenreNames) {
  EXPECT_EQ(Id3v1GenreName(0), "Blues");
  EXPECT_EQ(Id3v1GenreName(67), "Psychadelic");
  EXPECT_EQ(Id3v1GenreName(79), "Hard Rock");
  EXPECT_EQ(Id3v1GenreName(80), "");
  EXPECT_EQ(Id3v1GenreName(255), "");
}

struct TagCase {
  const char* file_name;
  std::uint8_t genre;
  const char* title;  // what "id3/title" reads as
  // What "id3/genre" reads as; genre 255 has no name, so the property is missing.
  const char* genre_name;
};

// Each file has one frame of 4 samples followed by a tag, so a title that reads as "<-900>" comes
// from the file's name alone, not from a missing tag.
TEST_F(FileModulesTest, TheTagIsPublishedOnlyForNamesEndingInLowerCaseMp3) {
  const TagCase cases[] = {
      {"decoder_song.mp3", 79, "My Title", "Hard Rock"},
      {"decoder_other.mp3", 255, "My Title", "<-900>"},
      {"decoder_SONG.MP3", 0, "<-900>", "<-900>"},
      {"decoder_song.mp3x", 0, "<-900>", "<-900>"},
      {".mp3", 0, "<-900>", "<-900>"},  // the name needs more than the extension
  };
  for (const TagCase& c : cases) {
    std::vector<std::uint8_t> bytes = StandInFrame(1, 4, 8000, 0);
    const auto tag = Id3Tag("My Title      ", "Artist", "2001", c.genre);
    bytes.insert(bytes.end(), tag.begin(), tag.end());
    const std::string path = c.file_name;  // in the test's own working folder
    WriteBytes(path, bytes);
    ASSERT_EQ(OpenInput(path), kOk) << c.file_name;
    EXPECT_EQ(StreamString("id3/title"), c.title) << c.file_name;
    EXPECT_EQ(StreamString("id3/genre"), c.genre_name) << c.file_name;
    // The stream is back at its start for the codec.
    ASSERT_EQ(DecoderDecodeFrame(decoder, nullptr), kOk) << c.file_name;
    EXPECT_EQ(decoder->block.samples_per_channel, 4u);
    ASSERT_EQ(DecoderInputClose(decoder), kOk);
  }
  const std::string path = TestPath("song.mp3");
  ASSERT_EQ(OpenInput(path), kOk);  // the same name again: tag read anew
  EXPECT_EQ(StreamString("id3/artist"), "Artist");
  EXPECT_EQ(StreamString("id3/year"), "2001");
  EXPECT_EQ(StreamString("id3/album"), "");
  EXPECT_EQ(StreamString("id3/comment"), "");
}

TEST_F(FileModulesTest, FilesShorterThanATagOrWithoutOneAreReadFromTheStart) {
  const std::string tiny = TestPath("tiny.mp3");
  WriteBytes(tiny, StandInFrame(1, 4, 8000, 0));  // 18 bytes: no room for a tag
  ASSERT_EQ(OpenInput(tiny), kOk);
  EXPECT_EQ(StreamString("id3/title"), "<-900>");
  EXPECT_EQ(DecoderDecodeFrame(decoder, nullptr), kOk);
  DecoderInputClose(decoder);

  // Here there is room for a tag, but the last 128 bytes do not start with "TAG".
  const std::string untagged = TestPath("untagged.mp3");
  std::vector<std::uint8_t> bytes = StandInFrame(2, 64, 8000, 0);
  WriteBytes(untagged, bytes);
  ASSERT_EQ(OpenInput(untagged), kOk);
  EXPECT_EQ(StreamString("id3/title"), "<-900>");
  EXPECT_EQ(DecoderDecodeFrame(decoder, nullptr), kOk);
  EXPECT_EQ(decoder->block.samples_per_channel, 64u);
}

TEST_F(FileModulesTest, InputOpenFailuresMapToTheirCodes) {
  const std::string folder = TestPath("a_folder");
  mkdir(folder.c_str(), 0700);
  struct Case {
    std::string name;
    int result;
    std::string detail;
  };
  std::vector<Case> cases = {
      {TestPath("missing.mp3"), kFileNotFound, "file not found"},
      {folder, kCannotOpen, std::strerror(EISDIR)},
  };
  if (geteuid() != 0) {  // root reads anything
    const std::string locked = TestPath("locked.bin");
    WriteBytes(locked, {1, 2, 3});
    chmod(locked.c_str(), 0);
    cases.push_back({locked, kPermissionDenied, "permission denied"});
  }
  for (const Case& c : cases) {
    // Emptied for each case, so that the count below covers this open only.
    log.details.clear();
    EXPECT_EQ(OpenInput(c.name), c.result) << c.name;
    ASSERT_EQ(log.details.size(), 1u) << c.name;
    EXPECT_EQ(log.details[0], c.detail);
    EXPECT_EQ(log.categories[0], "cannot open input file");
    EXPECT_EQ(decoder->input.open, 0);
    EXPECT_NE(decoder->input.instance, nullptr);  // the input stays, closed
  }
}

TEST_F(FileModulesTest, TheStandardInputCannotSeekAndHasNoSize) {
  const std::string path = TestPath("stdin.sc");
  WriteBytes(path, StandInFrame(2, 16, 8000, 5));
  // Points the process's standard input at the file, so that the name "-" reads known bytes. It
  // stays redirected after the test.
  ASSERT_NE(std::freopen(path.c_str(), "rb", stdin), nullptr);
  ASSERT_EQ(OpenInput("-"), kOk);
  EXPECT_EQ(decoder->input.capabilities, 0);
  EXPECT_EQ(decoder->input.size, 0u);
  EXPECT_EQ(StandInCounts().stream_infos, 0);  // not run for an input that cannot seek
  ASSERT_EQ(DecoderDecodeFrame(decoder, nullptr), kOk);
  EXPECT_EQ(decoder->block.samples[0], 5);
  EXPECT_EQ(DecoderSeekRatio(decoder, 0.5f), kFailure);  // the stream refuses
  // The file held one frame, and the refused seek did not move back to it.
  EXPECT_EQ(DecoderDecodeFrame(decoder, nullptr), kEndOfInput);
  ASSERT_EQ(DecoderInputClose(decoder), kOk);
  EXPECT_NE(fcntl(STDIN_FILENO, F_GETFD), -1);  // left open
}

TEST_F(FileModulesTest, AShortLastPieceIsTheEndOfInput) {
  std::vector<std::uint8_t> bytes = StandInFrame(1, 8, 8000, 0);
  // One byte short: the frame has begun but cannot be completed, and that reads as the end, not as
  // a damaged frame.
  bytes.pop_back();
  const std::string path = TestPath("cut.sc");
  WriteBytes(path, bytes);
  ASSERT_EQ(OpenInput(path), kOk);
  EXPECT_EQ(DecoderDecodeFrame(decoder, nullptr), kEndOfInput);
}

// Writes through the decoder's output and closes it.
void WriteAndClose(AudioDecoder* d, const std::string& name, std::uint32_t bytes, int channels, int rate) {
  // A failed assertion leaves only this helper; the calling test goes on with its own checks.
  ASSERT_EQ(DecoderOutputNew(d, name, -1), kOk);
  ASSERT_EQ(DecoderOutputOpen(d), kOk);
  if (bytes != 0) {
    std::vector<std::uint8_t> samples(bytes);
    for (std::uint32_t i = 0; i < bytes; ++i) samples[i] = static_cast<std::uint8_t>(i);
    // Two writes of half the bytes each, so the file must hold both in order and a WAV header must
    // add up their sizes. The byte at i is i modulo 256.
    ASSERT_EQ(DecoderOutputWrite(d, samples.data(), bytes / 2, 2, channels, rate), kOk);
    ASSERT_EQ(DecoderOutputWrite(d, samples.data() + bytes / 2, bytes - bytes / 2, 2, channels, rate), kOk);
  }
  ASSERT_EQ(DecoderOutputClose(d), kOk);
}

struct WavHeader {
  std::uint32_t riff_size, channels, rate, byte_rate, block_align, data_size;
};

TEST_F(FileModulesTest, TheWavHeaderCarriesTheTotalsAfterClose) {
  struct Case {
    std::uint32_t bytes;
    int channels;
    int rate;
    WavHeader header;
  };
  // riff_size is 36 plus the data, and byte_rate is rate times block_align: 1000 bytes at 22050 Hz
  // in 2 channels give 1036 and 22050 * 4 = 88200. The samples are 2 bytes wide.
  const Case cases[] = {
      {1000, 2, 22050, {1036, 2, 22050, 88200, 4, 1000}},
      {0, 1, 8000, {36, 2, 44100, 176400, 4, 0}},  // never written: the open defaults
      {2, 1, 11025, {38, 1, 11025, 22050, 2, 2}},
  };
  for (const Case& c : cases) {
    const std::string file = TestPath("out.wav");
    WriteAndClose(decoder, "wav:" + file, c.bytes, c.channels, c.rate);
    const std::vector<std::uint8_t> b = ReadBytes(file);
    // The 44 header bytes come first, and with no samples written the file is the header alone.
    ASSERT_EQ(b.size(), 44 + c.bytes);
    EXPECT_EQ(Tag4(b, 0), "RIFF");
    EXPECT_EQ(Le32(b, 4), c.header.riff_size);
    EXPECT_EQ(Tag4(b, 8), "WAVE");
    EXPECT_EQ(Tag4(b, 12), "fmt ");
    EXPECT_EQ(Le32(b, 16), 16u);
    EXPECT_EQ(Le16(b, 20), 1u);
    EXPECT_EQ(Le16(b, 22), c.header.channels);
    EXPECT_EQ(Le32(b, 24), c.header.rate);
    EXPECT_EQ(Le32(b, 28), c.header.byte_rate);
    EXPECT_EQ(Le16(b, 32), c.header.block_align);
    EXPECT_EQ(Le16(b, 34), 16u);
    EXPECT_EQ(Tag4(b, 36), "data");
    EXPECT_EQ(Le32(b, 40), c.header.data_size);
    // The cast wraps the index as WriteAndClose does, since 1000 bytes go past 255.
    for (std::uint32_t i = 0; i < c.bytes; ++i) ASSERT_EQ(b[44 + i], static_cast<std::uint8_t>(i));
  }
}

TEST_F(FileModulesTest, RawAndUnprefixedNamesGetTheSampleBytesOnly) {
  struct Case {
    std::string name;
    std::string file;
    std::uint32_t bytes;
  };
  // The prefixes "aiff:" and "sun:" are stripped from the file name but add no header: the file
  // has exactly the written bytes.
  const Case cases[] = {
      {TestPath("plain.pcm"), TestPath("plain.pcm"), 10},
      {"raw:" + TestPath("raw.pcm"), TestPath("raw.pcm"), 10},
      {"aiff:" + TestPath("x.aiff"), TestPath("x.aiff"), 10},
      {"sun:" + TestPath("x.au"), TestPath("x.au"), 10},
      {TestPath("empty.pcm"), TestPath("empty.pcm"), 0},
  };
  for (const Case& c : cases) {
    WriteAndClose(decoder, c.name, c.bytes, 2, 44100);
    const std::vector<std::uint8_t> b = ReadBytes(c.file);
    ASSERT_EQ(b.size(), c.bytes) << c.name;
    for (std::uint32_t i = 0; i < c.bytes; ++i) EXPECT_EQ(b[i], i);
  }
}

TEST_F(FileModulesTest, RawDashWritesToTheStandardOutput) {
  const std::string captured = TestPath("stdout.pcm");
  // Text already buffered goes to the real standard output first; otherwise it would end up in the
  // captured file.
  std::fflush(stdout);
  const int saved = dup(STDOUT_FILENO);
  const int fd = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  // Until the saved descriptor is put back, whatever is written to descriptor 1 lands in the file.
  // The duplicate keeps the file open, so fd itself can be closed.
  dup2(fd, STDOUT_FILENO);
  close(fd);
  WriteAndClose(decoder, "raw:-", 6, 1, 8000);
  // Pushes buffered bytes into the file before descriptor 1 points elsewhere again.
  std::fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(saved);
  EXPECT_EQ(ReadBytes(captured), (std::vector<std::uint8_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(FileModulesTest, OutputOpenFailuresAreReported) {
  ASSERT_EQ(DecoderOutputNew(decoder, "wav:" + TestPath("no_such_folder/x.wav"), -1), kOk);
  // A missing folder gives kCannotOpen here, where a missing input file gives kFileNotFound; the
  // detail is still the system's own text.
  EXPECT_EQ(DecoderOutputOpen(decoder), kCannotOpen);
  ASSERT_EQ(log.details.size(), 1u);
  EXPECT_EQ(log.details[0], std::strerror(ENOENT));
  EXPECT_EQ(log.categories[0], "cannot open output file");
  EXPECT_EQ(decoder->output.open, 0);
  EXPECT_EQ(DecoderOutputNew(decoder, "", -1), kInvalidParameter);
  EXPECT_EQ(log.details.back(), "null params or null/empty output name");
}

}  // namespace
}  // namespace brambix::decoder
