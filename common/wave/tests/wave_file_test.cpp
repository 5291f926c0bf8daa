/*
 * Writes, reads, seeks, cuts and downmixes WAV files on disk and checks both the results and the
 * bytes left behind. Files come from two sources: the library itself through make(), and chunks
 * assembled by hand where a layout is needed that the library wouldn't write. A record goes
 * through InitWaveFileObj, then create or open, then reads, writes or seeks, and finally
 * CloseWaveFile, which is also the step that puts a written file in its place. The fixture empties
 * a common folder before each test, so tests don't see one another's files.
 */
#include "common/wave/wave_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/digest/wave_digest.h"
#include "common/mp3/mp3_encode.h"
#include "common/wave/tests/sample_bytes.h"

namespace {

namespace fs = std::filesystem;
using brambix::WaveFileObj;
using brambix::WavePcmFormat;

// A file that can't be opened gives an empty string, so a comparison with expected bytes fails
// instead of throwing.
std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// The temporary stream is closed at the end of the statement, so the bytes are on disk before the
// next call opens the file. Earlier content is replaced.
void put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
std::string le32(std::uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string le16(std::uint16_t v) { return {char(v), char(v >> 8)}; }
// The id must have at least four characters, and only four are copied, hence the blank in "fmt ".
// No pad byte is added after the body, so bodies should have an even length, as RIFF aligns chunks
// to two bytes.
std::string chunk(const char* id, const std::string& body) { return std::string(id, 4) + le32(body.size()) + body; }
// The size field counts "WAVE" and the chunks but not the eight bytes of "RIFF" and the size
// itself.
std::string riff(const std::string& chunks) { return "RIFF" + le32(chunks.size() + 4) + "WAVE" + chunks; }
// A "fmt " body: tag, channels, rate, bytes per second, block align, bits.
std::string fmt_body(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits) {
    // The byte rate and block align are derived from the arguments: 11025 Hz, 16 bits and one
    // channel give 22050 and 2. The fields add up to 16 bytes.
    return le16(tag) + le16(channels) + le32(rate) + le32(rate * channels * bits / 8) + le16(channels * bits / 8) +
           le16(bits);
}

// Borrows InitWaveFileObj to fill in the derived fields, so the conversion tests use the same
// block align and byte rate as real records.
WavePcmFormat pcm(std::uint32_t rate, std::uint16_t bits, std::uint16_t channels) {
    WaveFileObj w;
    brambix::InitWaveFileObj(w, rate, bits, channels, "");
    return w.format;
}

class WaveFile : public ::testing::Test {
protected:
    // Must be the folder "wave" below the working directory, because the path form test also
    // reaches it by relative names that begin with "wave".
    fs::path dir = fs::current_path() / "wave";
    void SetUp() override {
        // Clearing happens before a test and not after it, so the files of the last test that ran
        // stay on disk for a look.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    std::string at(const char* name) const { return (dir / name).string(); }

    // A WAV made through the library itself.
    void make(const char* name, std::uint32_t rate, std::uint16_t bits, std::uint16_t channels,
              const std::vector<std::uint8_t>& data) {
        WaveFileObj w;
        brambix::InitWaveFileObj(w, rate, bits, channels, at(name));
        // A failed ASSERT leaves only this helper, not the test that called it. The calling test
        // goes on and then fails on its own checks.
        ASSERT_EQ(brambix::CreateWaveFile(w), 1);
        ASSERT_EQ(brambix::WriteWaveFile(w, data), std::int32_t(data.size()));
        ASSERT_EQ(brambix::CloseWaveFile(w), 0);
    }
    // The data chunk of a file written by the library (its size at byte 40).
    std::string data_of(const char* name) const {
        // Works only for files with the plain 44-byte header: with another chunk before the data,
        // byte 40 would not hold the data size. The file must exist and be at least that long.
        const std::string bytes = bytes_of(dir / name);
        // The top byte is widened to uint32_t before the shift, since shifting a value of 128 or
        // more by 24 would not fit a signed int.
        const std::uint32_t size = std::uint8_t(bytes[40]) | std::uint8_t(bytes[41]) << 8 |
                                   std::uint8_t(bytes[42]) << 16 | std::uint32_t(std::uint8_t(bytes[43])) << 24;
        return bytes.substr(44, size);
    }
};

TEST_F(WaveFile, WrittenFileHasTheFortyFourByteHeaderAndReadsBackExactly) {
    WaveFileObj w;
    brambix::InitWaveFileObj(w, 11025, 16, 1, at("a.wav"));
    EXPECT_EQ(w.format.block_align, 2);
    EXPECT_EQ(w.format.avg_bytes_per_sec, 22050u);
    ASSERT_EQ(brambix::CreateWaveFile(w), 1);
    // Two writes of different length show that the data is appended and that the sizes in the
    // header cover their sum.
    const std::vector<std::uint8_t> part1 = {1, 2, 3, 4, 5, 6}, part2 = {7, 8, 9, 10};
    EXPECT_EQ(brambix::WriteWaveFile(w, part1), 6);
    EXPECT_EQ(brambix::WriteWaveFile(w, part2), 4);
    EXPECT_FALSE(fs::exists(dir / "a.wav")) << "the target appears only when complete";
    ASSERT_EQ(brambix::CloseWaveFile(w), 0);
    EXPECT_EQ(w.handle, nullptr);

    // The RIFF size is the 10 data bytes plus 36, that is the whole file of 54 bytes without its
    // first eight.
    const std::string expected = "RIFF" + le32(10 + 36) + "WAVEfmt " + le32(16) + fmt_body(1, 1, 11025, 16) +
                                 "data" + le32(10) + "\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A";
    EXPECT_EQ(bytes_of(dir / "a.wav"), expected);

    WaveFileObj r;
    // The format is given as zeros because opening a file for reading fills it in from the "fmt "
    // chunk.
    brambix::InitWaveFileObj(r, 0, 0, 0, at("a.wav"));
    ASSERT_EQ(brambix::OpenWaveFileToRead(r), 1);
    EXPECT_EQ(r.data_offset, 44);
    EXPECT_EQ(r.data_size, 10);
    EXPECT_EQ(r.format.samples_per_sec, 11025u);
    // Seven bytes don't divide the 10 bytes of data, so the reads return 7, then the remaining 3,
    // then 0 at the end.
    std::vector<std::uint8_t> buffer(7);
    EXPECT_EQ(brambix::ReadFromWaveFile(r, buffer), 7);
    EXPECT_EQ(brambix::ReadFromWaveFile(r, buffer), 3) << "the read stops at the end of the data chunk";
    // Only the first three bytes belong to this read, so the check stops there.
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 3), (std::vector<std::uint8_t>{8, 9, 10}));
    EXPECT_EQ(brambix::ReadFromWaveFile(r, buffer), 0);
    EXPECT_EQ(brambix::CloseWaveFile(r), 0);
}

TEST_F(WaveFile, ReadingStopsAtTheDataChunkEvenWithAChunkBehindIt) {
    put(dir / "tail.wav",
        riff(chunk("fmt ", fmt_body(1, 1, 8000, 8)) + chunk("data", "abcd") + chunk("LIST", "INFOjunk")));
    WaveFileObj r;
    brambix::InitWaveFileObj(r, 0, 0, 0, at("tail.wav"));
    ASSERT_EQ(brambix::OpenWaveFileToRead(r), 1);
    // Large enough to take the LIST chunk as well. A reader that went on to the end of the file
    // would return more than 4 bytes.
    std::vector<std::uint8_t> buffer(64);
    EXPECT_EQ(brambix::ReadFromWaveFile(r, buffer), 4);
    brambix::CloseWaveFile(r);
}

// The data offset is the sum of what comes before it: 12 for the RIFF header, 8 + 16 for "fmt "
// and 8 for the data header make 44. A LIST chunk of 8 + 8 bytes moves it to 60, and two more
// format bytes to 46. The "fmt " chunk has to come before "data"; the other order is refused.
TEST_F(WaveFile, OpeningFollowsTheChunkRules) {
    const std::string fmt_mono = chunk("fmt ", fmt_body(1, 1, 11025, 16));
    struct Case {
        const char* name;
        std::string file;
        std::int32_t result;
        std::int32_t data_offset, data_size;
    } cases[] = {
        {"plain", riff(fmt_mono + chunk("data", "abcd")), 1, 44, 4},
        {"fmt after a LIST chunk", riff(chunk("LIST", "INFOabcd") + fmt_mono + chunk("data", "ab")), 1, 60, 2},
        {"18-byte fmt", riff(chunk("fmt ", fmt_body(1, 2, 22050, 16) + std::string(2, '\0')) + chunk("data", "ab")),
         1, 46, 2},
        {"format tag 2 is not examined", riff(chunk("fmt ", fmt_body(2, 2, 22050, 16)) + chunk("data", "ab")), 1, 44,
         2},
        {"three channels", riff(chunk("fmt ", fmt_body(1, 3, 11025, 16)) + chunk("data", "abcdef")), -1, 0, 0},
        {"14-byte fmt", riff(chunk("fmt ", fmt_body(1, 1, 11025, 16).substr(0, 14)) + chunk("data", "ab")), -1, 0, 0},
        {"no data", riff(fmt_mono), -1, 0, 0},
        {"data only before fmt", riff(chunk("data", "ab") + fmt_mono), -1, 0, 0},
        {"not WAVE", "RIFF" + le32(4) + "AVI ", -1, 0, 0},
        {"empty file", "", -1, 0, 0},
    };
    for (const Case& c : cases) {
        // Each row overwrites the same file, so a record left open by the row before would get in
        // the way.
        put(dir / "t.wav", c.file);
        WaveFileObj r;
        brambix::InitWaveFileObj(r, 0, 0, 0, at("t.wav"));
        EXPECT_EQ(brambix::OpenWaveFileToRead(r), c.result) << c.name;
        if (c.result == 1) {
            EXPECT_EQ(r.data_offset, c.data_offset) << c.name;
            EXPECT_EQ(r.data_size, c.data_size) << c.name;
        } else {
            EXPECT_EQ(r.handle, nullptr) << c.name;
        }
        // Closing is allowed after a failed open too and returns 0, so callers can close without
        // looking at the result first.
        EXPECT_EQ(brambix::CloseWaveFile(r), 0) << c.name;
        WavePcmFormat f;
        // Reading just the format applies the same rules as opening, including the demand for a
        // data chunk.
        EXPECT_EQ(brambix::GetWaveFileFormat(at("t.wav"), f), c.result) << c.name;
    }
    WaveFileObj missing;
    brambix::InitWaveFileObj(missing, 0, 0, 0, at("missing.wav"));
    EXPECT_EQ(brambix::OpenWaveFileToRead(missing), -1);
}

// Byte lengths are cut to an even number toward zero, so a negative time moves up: -11 becomes
// -10. In each row the offset is the byte length plus 64. The function sees only a format and not
// a file, so the offset doesn't follow the real start of the data as the seek functions do.
TEST_F(WaveFile, TimeAndByteConversions) {
    struct Case {
        WavePcmFormat format;
        std::int32_t ms, bytes, offset;
    } cases[] = {
        {pcm(11025, 16, 1), 1, 22, 86},        // B = 22050: trunc(22.05) = 22
        {pcm(11025, 8, 1), 1, 10, 74},         // trunc(11.025) = 11, made even toward zero
        {pcm(11025, 16, 2), 30, 1322, 1386},   // 1323 made even
        {pcm(11025, 8, 1), -1, -10, 54},       // -11 made even toward zero
        {pcm(22050, 16, 2), 1000, 88200, 88264},
        {pcm(0, 16, 2), 1000, 0, 64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(brambix::WaveTimeLenToByteLen(c.format, c.ms), c.bytes) << c.ms;
        EXPECT_EQ(brambix::WaveTimeOffsetToByteOffset(c.format, c.ms), c.offset) << c.ms;
    }
    EXPECT_EQ(brambix::WaveByteLenToTimeLen(pcm(11025, 16, 1), 22050), 1000);
    // The division drops the fraction: one byte short of a second is 999.95 ms and gives 999.
    EXPECT_EQ(brambix::WaveByteLenToTimeLen(pcm(11025, 16, 1), 22049), 999);
    EXPECT_EQ(brambix::WaveByteLenToTimeLen(pcm(44100, 16, 2), 1764), 10);
    EXPECT_EQ(brambix::WaveByteLenToTimeLen(pcm(0, 16, 1), 100), -1) << "no bytes per second";
}

// Seeks by time are rounded down to whole frames, so that a later read starts with a left sample.
// Seeks by byte take the offset as given: 10 is no multiple of the 4-byte frame and still leads to
// 54. The returned values are positions in the file, header included.
TEST_F(WaveFile, SeeksCountFromTheRealDataStartInWholeFrames) {
    make("s.wav", 11025, 16, 2, std::vector<std::uint8_t>(44100, 0));
    WaveFileObj r;
    brambix::InitWaveFileObj(r, 0, 0, 0, at("s.wav"));
    ASSERT_EQ(brambix::OpenWaveFileToRead(r), 1);
    // 30 ms is 1323 bytes; a frame is 4: 1320, from byte 44.
    EXPECT_EQ(brambix::SeekWaveFileByTime(r, 30), 44 + 1320);
    EXPECT_EQ(brambix::GetCurrentTimePos(r), 29);  // 1320 * 1000 / 44100 = 29.9
    EXPECT_EQ(brambix::SeekWaveFileByTime(r, 0), 44);
    EXPECT_EQ(brambix::GetCurrentTimePos(r), 0);
    EXPECT_EQ(brambix::SeekWaveFileByByte(r, 10), 54);
    // Origin 0 counts from the start of the data. Origin 1 counts from the current position, so
    // the next call goes from 54 to 58.
    EXPECT_EQ(brambix::BetterSeekWaveFileByBytes(r, 10, 0), 54);
    EXPECT_EQ(brambix::BetterSeekWaveFileByBytes(r, 4, 1), 58);
    EXPECT_EQ(brambix::BetterSeekWaveFileByBytes(r, -4, 5), 44 + 44100 - 4) << "any other origin: from the end";
    // This would land before the data, so the call reports -1 instead of stopping at the start.
    EXPECT_EQ(brambix::BetterSeekWaveFileByBytes(r, -100000, 1), -1);
    brambix::CloseWaveFile(r);
    EXPECT_EQ(brambix::SeekWaveFileByTime(r, 0), -1) << "closed";
    EXPECT_EQ(brambix::GetCurrentTimePos(r), -1);

    WaveFileObj zero;
    // Zero bits and a zero rate make both block align and byte rate 0. Such a file still opens, so
    // the functions that would divide by these fields have to check them themselves.
    put(dir / "zero.wav", riff(chunk("fmt ", fmt_body(1, 1, 0, 0)) + chunk("data", "ab")));
    brambix::InitWaveFileObj(zero, 0, 0, 0, at("zero.wav"));
    ASSERT_EQ(brambix::OpenWaveFileToRead(zero), 1);
    EXPECT_EQ(brambix::SeekWaveFileByTime(zero, 10), -1) << "no frame size";
    EXPECT_EQ(brambix::GetCurrentTimePos(zero), -1);
    brambix::CloseWaveFile(zero);
}

TEST_F(WaveFile, StereoExtractionCopiesExactlyTheSpanAndKeepsLeftAndRight) {
    // Frame i holds (i, -i): a shift by one sample would show as a sign change.
    std::vector<int> values;
    for (int i = 0; i < 11025; ++i) {
        values.push_back(i);
        values.push_back(-i);
    }
    make("st.wav", 11025, 16, 2, le16_samples(values));
    std::vector<std::uint8_t> buffer(1000);  // not a multiple of the span
    // The two times are the first and the last millisecond, both included: 1 to 30 is a span of 30
    // ms. The 1320 bytes pass through the buffer in more than one piece.
    ASSERT_EQ(brambix::ExtractWaveSeg(at("st.wav"), at("cut.wav"), 1, 30, buffer), 1);
    WavePcmFormat f;
    ASSERT_EQ(brambix::GetWaveFileFormat(at("cut.wav"), f), 1);
    EXPECT_EQ(f.channels, 2);
    // From 1 ms (44 bytes: frame 11) for 30 ms (1323 bytes: 330 whole frames).
    const std::vector<int> cut = samples_of(data_of("cut.wav"), std::string::npos);
    // Checked with ASSERT, because the loop below indexes up to element 659.
    ASSERT_EQ(cut.size(), 660u);
    for (std::size_t k = 0; k < 330; ++k) {
        ASSERT_EQ(cut[2 * k], int(11 + k)) << k;
        ASSERT_EQ(cut[2 * k + 1], -int(11 + k)) << k;
    }
}

TEST_F(WaveFile, ExtractionOfMonoAndItsLimits) {
    std::vector<std::uint8_t> data(30000);
    // Steps of 7 run through all 256 byte values before they repeat, so a copy that starts a few
    // bytes off can't match.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = std::uint8_t(i * 7);
    make("m.wav", 11025, 16, 1, data);
    std::vector<std::uint8_t> buffer(4096);
    // With both ends included, 0 to 999 is exactly one second, 22050 bytes.
    ASSERT_EQ(brambix::ExtractWaveSeg(at("m.wav"), at("first.wav"), 0, 999, buffer), 1);
    EXPECT_EQ(data_of("first.wav"), std::string(data.begin(), data.begin() + 22050)) << "a second from the first byte";

    // The end lies far behind the file. The 30000 - 22050 = 7950 bytes that remain are copied, and
    // the call still succeeds.
    ASSERT_EQ(brambix::ExtractWaveSeg(at("m.wav"), at("tail.wav"), 1000, 5000, buffer), 1);
    EXPECT_EQ(data_of("tail.wav"), std::string(data.begin() + 22050, data.end())) << "what the file still holds";

    // The source itself as target: read whole before it is replaced.
    ASSERT_EQ(brambix::ExtractWaveSeg(at("m.wav"), at("m.wav"), 0, 9, buffer), 1);
    // Ten milliseconds are 220.5 bytes, cut to 220.
    EXPECT_EQ(data_of("m.wav"), std::string(data.begin(), data.begin() + 220));

    EXPECT_EQ(brambix::ExtractWaveSeg(at("missing.wav"), at("x.wav"), 0, 9, buffer), -1);
    // A source that can't be opened must not leave an empty target behind.
    EXPECT_FALSE(fs::exists(dir / "x.wav"));
    EXPECT_EQ(brambix::ExtractWaveSeg(at("m.wav"), (dir / "no" / "x.wav").string(), 0, 9, buffer), -1);
    EXPECT_EQ(brambix::ExtractWaveSeg(at("m.wav"), at("x.wav"), 0, 9, {}), -1) << "no buffer";
}

// At 2048 bytes a block, the data takes two full blocks and a last one with a single frame, so the
// short block is covered too. The result is 0 for a downmix, 2 when a mono source was copied
// unchanged and -1 on failure.
TEST_F(WaveFile, StereoToMonoAveragesAndMonoIsCopied) {
    // 4100 data bytes: 1025 frames, read in blocks of 2048 bytes.
    std::vector<int> values;
    for (int i = 0; i < 1025; ++i) {
        values.push_back(i * 31 - 16000);
        values.push_back(i % 2 ? -3 : 7000 - i);
    }
    make("st.wav", 22050, 16, 2, le16_samples(values));
    ASSERT_EQ(brambix::vcWaveSteroToMono(at("st.wav"), at("mono.wav")), 0);
    WaveFileObj r;
    brambix::InitWaveFileObj(r, 0, 0, 0, at("mono.wav"));
    ASSERT_EQ(brambix::OpenWaveFileToRead(r), 1);
    EXPECT_EQ(r.data_size, 2050);
    EXPECT_EQ(r.format.channels, 1);
    EXPECT_EQ(r.format.block_align, 2);
    // Channels, block align and byte rate must be halved together, otherwise later time
    // calculations on the mono file would be wrong by a factor of two.
    EXPECT_EQ(r.format.avg_bytes_per_sec, 44100u);
    brambix::CloseWaveFile(r);
    const std::vector<int> mono = samples_of(data_of("mono.wav"), std::string::npos);
    ASSERT_EQ(mono.size(), 1025u);
    for (std::size_t i = 0; i < mono.size(); ++i)
        ASSERT_EQ(mono[i], (values[2 * i] + values[2 * i + 1]) / 2) << i;  // toward zero
    EXPECT_EQ(mono[1], (31 - 16000 - 3) / 2);

    make("st8.wav", 8000, 8, 2, {0, 255, 200, 101, 128, 128});
    ASSERT_EQ(brambix::vcWaveSteroToMono(at("st8.wav"), at("mono8.wav")), 0);
    // Eight-bit samples are averaged as unsigned values: 0 and 255 give 127 (7F), 200 and 101 give
    // 150 (96).
    EXPECT_EQ(data_of("mono8.wav"), std::string("\x7F\x96\x80", 3));

    const std::string before = bytes_of(dir / "mono.wav");
    EXPECT_EQ(brambix::vcWaveSteroToMono(at("mono.wav"), at("copy.wav")), 2);
    EXPECT_EQ(bytes_of(dir / "copy.wav"), before);

    // Stereo with 24 bits opens as a file but is refused for the downmix, and no target is
    // created.
    put(dir / "st24.wav", riff(chunk("fmt ", fmt_body(1, 2, 8000, 24)) + chunk("data", "abcdef")));
    EXPECT_EQ(brambix::vcWaveSteroToMono(at("st24.wav"), at("x.wav")), -1);
    EXPECT_EQ(brambix::vcWaveSteroToMono(at("missing.wav"), at("x.wav")), -1);
    EXPECT_FALSE(fs::exists(dir / "x.wav"));
}

TEST_F(WaveFile, ParametersAndLengthByPath) {
    // At 88200 bytes per second the first part is 1000 ms and the extra 882 bytes are 10 ms.
    make("p.wav", 22050, 16, 2, std::vector<std::uint8_t>(88200 + 882, 0));
    brambix::WaveFilePara para;
    ASSERT_EQ(brambix::vcGetWaveFilePara(at("p.wav"), para), 1);
    EXPECT_EQ(para.channels, 2);
    EXPECT_EQ(para.bits_per_sample, 16);
    EXPECT_EQ(para.samples_per_sec, 22050);
    EXPECT_EQ(para.data_bytes, 89082);
    EXPECT_EQ(para.length_ms, 1010);
    EXPECT_EQ(brambix::vcGetWaveFileLenInTime(at("p.wav")), 1010);
    EXPECT_EQ(brambix::vcGetWaveFilePara(at("missing.wav"), para), -1);
    EXPECT_EQ(brambix::vcGetWaveFileLenInTime(at("missing.wav")), -1);
    put(dir / "zero.wav", riff(chunk("fmt ", fmt_body(1, 1, 0, 16)) + chunk("data", "ab")));
    EXPECT_EQ(brambix::vcGetWaveFilePara(at("zero.wav"), para), -1) << "no bytes per second";
}

TEST_F(WaveFile, RecordsAreSafeWhenClosedOverlongOrUnfinished) {
    // A record that was never initialised by a call must already count as closed, so that closing
    // it does nothing and reading or writing fails.
    WaveFileObj closed;
    EXPECT_EQ(brambix::CloseWaveFile(closed), 0);
    std::vector<std::uint8_t> buffer(4);
    EXPECT_EQ(brambix::ReadFromWaveFile(closed, buffer), -1);
    EXPECT_EQ(brambix::WriteWaveFile(closed, buffer), -1);

    WaveFileObj overlong;
    // A path that doesn't fit the record is stored as an empty one and not cut short, since a
    // shortened path could name some other file. Creating then fails with 0, whereas a failed open
    // gives -1.
    brambix::InitWaveFileObj(overlong, 8000, 8, 1, std::string(250, 'a'));
    EXPECT_EQ(overlong.path[0], '\0');
    EXPECT_EQ(brambix::CreateWaveFile(overlong), 0);

    WaveFileObj unterminated;
    // The array holds no NUL at all, so the library has to limit its search for the end of the
    // path to the array's size.
    std::fill(std::begin(unterminated.path), std::end(unterminated.path), 'a');
    EXPECT_EQ(brambix::OpenWaveFileToRead(unterminated), -1);
    EXPECT_EQ(brambix::CreateWaveFile(unterminated), 0);

    // An existing file stays as it was until the new one is complete.
    put(dir / "old.wav", "old");
    {
        WaveFileObj w;
        brambix::InitWaveFileObj(w, 8000, 8, 1, at("old.wav"));
        ASSERT_EQ(brambix::CreateWaveFile(w), 1);
        brambix::WriteWaveFile(w, buffer);
        // After a successful create and a write, the old content is still there; it is replaced at
        // the close.
        EXPECT_EQ(bytes_of(dir / "old.wav"), "old");
        EXPECT_EQ(brambix::WriteWaveFile(w, buffer), 4);
        ASSERT_EQ(brambix::CloseWaveFile(w), 0);
        EXPECT_EQ(w.data_size, 8);
    }
    // 44 header bytes plus two writes of 4 bytes.
    EXPECT_EQ(bytes_of(dir / "old.wav").size(), 52u);

    WaveFileObj reading;
    brambix::InitWaveFileObj(reading, 0, 0, 0, at("old.wav"));
    ASSERT_EQ(brambix::OpenWaveFileToRead(reading), 1);
    EXPECT_EQ(brambix::WriteWaveFile(reading, buffer), -1) << "a read record is read-only";
    brambix::CloseWaveFile(reading);
}

// The suite's path forms: a WAV in a Chinese folder reached by its POSIX path,
// with Windows separators, in another letter case and as GBK text gives the same
// results, and files made through such paths land in that folder by the name given.
TEST_F(WaveFile, EveryPathFormOfTheSuiteReachesTheSameFile) {
    const fs::path folder = dir / "\xE5\xA3\xB0\xE9\x9F\xB3";  // 声音 on disk (UTF-8)
    fs::create_directories(folder / "sub");
    // Four stereo frames of 16-bit samples, each value in the low byte first.
    const std::vector<std::uint8_t> stereo = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0};
    {
        WaveFileObj w;
        brambix::InitWaveFileObj(w, 8000, 16, 2, (folder / "sub" / "A.WAV").string());
        ASSERT_EQ(brambix::CreateWaveFile(w), 1);
        ASSERT_EQ(brambix::WriteWaveFile(w, stereo), 16);
        ASSERT_EQ(brambix::CloseWaveFile(w), 0);
    }
    struct Form {
        const char* what;
        std::string path;  // relative to the test's folder
    };
    const std::string gbk_folder = "wave\\\xC9\xF9\xD2\xF4";  // wave\声音 in GBK
    // The rows need both a change of encoding and a search without regard to case: on disk the
    // folder name is UTF-8, while three of the forms spell it in GBK with backslashes.
    const Form forms[] = {
        {"posix", "wave/\xE5\xA3\xB0\xE9\x9F\xB3/sub/A.WAV"},
        {"windows separators", gbk_folder + "\\sub\\A.WAV"},
        {"other case", "WAVE\\\xC9\xF9\xD2\xF4\\SUB\\a.wav"},
        {"mixed separators", gbk_folder + "/Sub\\A.wav"},
    };
    int made = 0;
    for (const Form& form : forms) {
        SCOPED_TRACE(form.what);
        WaveFileObj read;
        brambix::InitWaveFileObj(read, 0, 0, 0, form.path);
        ASSERT_EQ(brambix::OpenWaveFileToRead(read), 1);
        EXPECT_EQ(read.data_size, 16);
        EXPECT_EQ(read.format.channels, 2);
        brambix::CloseWaveFile(read);

        brambix::WaveFilePara para;
        ASSERT_EQ(brambix::vcGetWaveFilePara(form.path, para), 1);
        EXPECT_EQ(para.data_bytes, 16);
        // 16 bytes at 32000 bytes per second are half a millisecond, cut to 0.
        EXPECT_EQ(para.length_ms, 0);  // 4 frames at 8000 Hz

        // New files: the folder as it exists, the name exactly as given.
        const std::string n = std::to_string(++made);
        ASSERT_EQ(brambix::vcWaveSteroToMono(form.path, gbk_folder + "\\sub\\Mono" + n + ".wav"), 0);
        // Read back through the UTF-8 path, which shows where the file really landed. Mixing four
        // stereo frames down leaves 4 * 2 = 8 bytes.
        EXPECT_EQ(data_of(("\xE5\xA3\xB0\xE9\x9F\xB3/sub/Mono" + n + ".wav").c_str()).size(), 8u);
        EXPECT_GE(brambix::vcMakeWaveDigestFile(form.path, gbk_folder + "\\sub\\d" + n + ".dig", 10), 0);
        EXPECT_TRUE(fs::exists(folder / "sub" / ("d" + n + ".dig")));
        ASSERT_EQ(brambix::vcEncodeWavToMp3(form.path, gbk_folder + "\\sub\\m" + n + ".mp3", 32), 1)
            << brambix::LastMp3EncodeDiagnostic();
        EXPECT_TRUE(fs::exists(folder / "sub" / ("m" + n + ".mp3")));

        WaveFileObj create;
        // The folder is given as "SUB" but exists as "sub". The file must go into the existing
        // folder, and no second one may appear beside it.
        brambix::InitWaveFileObj(create, 8000, 8, 1, gbk_folder + "\\SUB\\b" + n + ".wav");
        ASSERT_EQ(brambix::CreateWaveFile(create), 1);
        // Closing without a single write still produces the file, here with no sample data.
        ASSERT_EQ(brambix::CloseWaveFile(create), 0);
        EXPECT_TRUE(fs::exists(folder / "sub" / ("b" + n + ".wav")));
    }
    // On a POSIX system a backslash is an ordinary name character. A path used without conversion
    // would create a file with backslashes in its name, and this walk over the folder would find
    // it.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find('\\'), std::string::npos) << entry.path();
    WaveFileObj missing;
    brambix::InitWaveFileObj(missing, 0, 0, 0, "wave\\nowhere\\A.WAV");
    EXPECT_EQ(brambix::OpenWaveFileToRead(missing), -1);
}

}  // namespace
