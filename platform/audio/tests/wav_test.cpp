/*
 * Checks the WAV writer, file reader and layout search against files on disk. Small helpers build
 * the bytes of a RIFF file by hand, so the expected contents do not come from the writer under
 * test. The same helpers make the malformed files that the layout search has to reject or cut
 * short. Each test starts with an emptied folder, which lets some of them count its entries to see
 * whether the writer left a temporary file behind.
 */
#include "platform/audio/wav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so the comparison fails instead of throwing.
std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary and closes at the end of the statement, so the bytes are on file
// before the caller opens it. An old file is replaced.
void put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Lowest byte first, as RIFF stores its sizes: 1000 becomes E8 03 00 00.
std::string le32(std::uint32_t v) {
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}
// The size field leaves out the pad byte that follows an odd body: a body of 7 bytes is stored
// with size 7 but takes 8 + 7 + 1 = 16 bytes.
std::string chunk(const char* id, const std::string& body) {
    std::string c = std::string(id, 4) + le32(std::uint32_t(body.size())) + body;
    if (body.size() % 2) c += '\0';
    return c;
}
// The size counts the form type and the chunks, but not the eight bytes before them.
std::string riff(const std::string& chunks) { return "RIFF" + le32(std::uint32_t(chunks.size() + 4)) + "WAVE" + chunks; }
// Copies the memory of the format struct as it is, so the struct must match the 16-byte chunk body
// field for field, on a little-endian machine.
std::string fmt16(std::uint16_t channels) {
    auto f = platform::make_pcm_format(11025, 16, channels);
    return {reinterpret_cast<const char*>(&f), sizeof f};
}

class Wav : public ::testing::Test {
protected:
    fs::path dir = fs::current_path() / "wav";
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
};

TEST_F(Wav, WritesTheFortyFourByteHeaderAndReadsItBack) {
    const std::vector<std::uint8_t> samples = {1, 2, 3, 4, 5, 6};
    ASSERT_TRUE(platform::write_wav_file((dir / "a.wav").string(), platform::make_pcm_format(22050, 16, 1), samples));
    // The RIFF size is 4 for the form type, 24 for the fmt chunk and 8 + 6 for the data, 42. The
    // explicit length of 16 is needed because the literal holds zero bytes and would otherwise end
    // at the first.
    const std::string expected = "RIFF" + le32(42) + "WAVEfmt " + le32(16) +
                                 std::string("\x01\x00\x01\x00\x22\x56\x00\x00\x44\xAC\x00\x00\x02\x00\x10\x00", 16) +
                                 "data" + le32(6) + "\x01\x02\x03\x04\x05\x06";
    EXPECT_EQ(bytes_of(dir / "a.wav"), expected);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << "no temporary left";

    platform::WavPcmFormat format;
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(platform::read_wav_file((dir / "a.wav").string(), format, back));
    EXPECT_EQ(back, samples);
    EXPECT_EQ(format.samples_per_sec, 22050u);
}

// The last argument appears twice in the file: as the size of the fmt chunk and as the two-byte
// value after the usual sixteen bytes.
TEST_F(Wav, TheExtendedHeaderHasAnEighteenByteFmtChunk) {
    platform::WavStreamWriter writer;
    ASSERT_TRUE(writer.open_extended((dir / "x.wav").string(), platform::make_pcm_format(44100, 16, 2), 18));
    ASSERT_EQ(writer.write(std::vector<std::uint8_t>{1, 2, 3, 4}), 4);
    ASSERT_TRUE(writer.finish());
    // The total is 42 again: the fmt chunk is two bytes longer than in the plain header and the
    // data two bytes shorter.
    const std::string expected = "RIFF" + le32(42) + "WAVEfmt " + le32(18) +
                                 std::string("\x01\x00\x02\x00\x44\xAC\x00\x00\x10\xB1\x02\x00\x04\x00\x10\x00", 16) +
                                 std::string("\x12\x00", 2) + "data" + le32(4) + "\x01\x02\x03\x04";
    EXPECT_EQ(bytes_of(dir / "x.wav"), expected);
    platform::WavPcmFormat format;
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(platform::read_wav_file((dir / "x.wav").string(), format, back));
    EXPECT_EQ(back, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST_F(Wav, AnOddDataChunkGetsItsPadByte) {
    ASSERT_TRUE(platform::write_wav_file((dir / "odd.wav").string(), platform::make_pcm_format(8000, 8, 1),
                                         std::vector<std::uint8_t>{7, 8, 9}));
    const std::string bytes = bytes_of(dir / "odd.wav");
    ASSERT_EQ(bytes.size(), 48u);
    // The RIFF size includes the pad byte (4 + 24 + 8 + 3 + 1 = 40), while the data size below
    // stays at the three real bytes.
    EXPECT_EQ(bytes.substr(4, 4), le32(40));
    EXPECT_EQ(bytes.substr(40, 4), le32(3));
}

// Offsets point at the first data byte. After LIST it is 12 + 16 + 24 + 8 = 60, which comes out
// only if the pad byte of the odd LIST chunk is skipped. The data search goes on from fmt, so data
// before it counts as NoData; without any fmt the error is NoFmt. The cut file keeps 47 bytes, 3
// past the header of 44, though its chunk claims 1,000.
TEST_F(Wav, LayoutSearchTable) {
    struct Case {
        const char* name;
        std::string file;
        platform::WavLayoutError error;
        std::uint32_t data_offset, data_size;
    } cases[] = {
        {"plain", riff(chunk("fmt ", fmt16(1)) + chunk("data", "abcd")), platform::WavLayoutError::None, 44, 4},
        {"fmt after LIST", riff(chunk("LIST", "INFOxyz") + chunk("fmt ", fmt16(2)) + chunk("data", "ab")),
         platform::WavLayoutError::None, 60, 2},
        {"18-byte fmt", riff(chunk("fmt ", fmt16(1) + std::string(2, '\0')) + chunk("data", "ab")),
         platform::WavLayoutError::None, 46, 2},
        {"data before fmt is not taken", riff(chunk("data", "zz") + chunk("fmt ", fmt16(1))),
         platform::WavLayoutError::NoData, 0, 0},
        {"14-byte fmt", riff(chunk("fmt ", fmt16(1).substr(0, 14)) + chunk("data", "ab")),
         platform::WavLayoutError::ShortFmt, 0, 0},
        {"no data", riff(chunk("fmt ", fmt16(1))), platform::WavLayoutError::NoData, 0, 0},
        {"no fmt", riff(chunk("data", "ab")), platform::WavLayoutError::NoFmt, 0, 0},
        {"not WAVE", "RIFF" + le32(4) + "AVI ", platform::WavLayoutError::NotRiffWave, 0, 0},
        {"too short", "RIF", platform::WavLayoutError::NotRiffWave, 0, 0},
        {"truncated data is cut to the file",
         riff(chunk("fmt ", fmt16(1)) + "data" + le32(1000) + std::string(1000, 'x')).substr(0, 47),
         platform::WavLayoutError::None, 44, 3},
    };
    for (const Case& c : cases) {
        put(dir / "t.wav", c.file);
        std::FILE* f = std::fopen((dir / "t.wav").c_str(), "rb");
        ASSERT_NE(f, nullptr);
        platform::WavLayout layout;
        EXPECT_EQ(platform::read_wav_layout(f, layout), c.error) << c.name;
        // The zeros in the failing rows are fillers and are not compared.
        if (c.error == platform::WavLayoutError::None) {
            EXPECT_EQ(layout.data.data_offset, c.data_offset) << c.name;
            EXPECT_EQ(layout.data.size, c.data_size) << c.name;
            EXPECT_EQ(layout.riff.form_type, platform::fourcc("WAVE")) << c.name;
        }
        std::fclose(f);
    }
}

TEST_F(Wav, AnAbandonedWriterLeavesTheOldFileAlone) {
    put(dir / "keep.wav", "old");
    {
        platform::WavStreamWriter writer;
        ASSERT_TRUE(writer.open((dir / "keep.wav").string(), platform::make_pcm_format(8000, 8, 1)));
        // The writer accepts the bytes although the target stays untouched until finish.
        EXPECT_EQ(writer.write(std::vector<std::uint8_t>(10, 1)), 10);
    }  // destroyed unfinished
    EXPECT_EQ(bytes_of(dir / "keep.wav"), "old");
    // The one entry is the old file, so the destructor has removed whatever the writer had put
    // beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

    // The writer does not create a missing folder; the call reports failure.
    EXPECT_FALSE(platform::write_wav_file((dir / "missing" / "x.wav").string(), platform::make_pcm_format(8000, 8, 1),
                                          std::vector<std::uint8_t>{1}));
}

}  // namespace
