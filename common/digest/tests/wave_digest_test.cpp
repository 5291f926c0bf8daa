// Digest bytes, the synchronous WAV digest and the drawing.
#include "common/digest/wave_digest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "common/mp3/tests/wav_fixtures.h"
#include "platform/ui/recording_canvas.h"

namespace brambix {
namespace {

namespace fs = std::filesystem;

// Pins the two magnitude functions and the frame count at their extremes and rounding points,
// since the digest and its drawing build on these numbers.
TEST(WaveDigest, BytesOfSamplesAndFramesPerInterval) {
    // Unsigned samples rest at 128, so 129 and 127 both lie one step away and give 1. The range is
    // lopsided: 0 gives 128, but 255 only 127.
    const std::pair<int, int> eight[] = {{128, 0}, {0, 128}, {255, 127}, {129, 1}, {127, 1}};
    for (auto [sample, byte] : eight) EXPECT_EQ(DigestByteOf8BitSample(std::uint8_t(sample)), byte) << sample;
    // The shift rounds towards minus infinity, so small values differ by sign: 255 >> 8 is 0,
    // while -1 >> 8 is -1 and gives 1. Likewise -257 becomes -2 and gives 2.
    const std::pair<int, int> sixteen[] = {{-32768, 128}, {32767, 127}, {255, 0}, {256, 1}, {-1, 1}, {-257, 2}};
    for (auto [sample, byte] : sixteen) EXPECT_EQ(DigestByteOf16BitSample(std::int16_t(sample)), byte) << sample;

    struct Case {
        int rate, interval, frames;
    };
    // Both divisions drop their remainder. For 30 ms, 1000 / 30 is 33 and 44100 / 33 is 1336, not
    // the 1323 frames of an exact 30 ms. At 10 Hz and 20 ms, 10 / 50 leaves no whole frame, so the
    // answer is 0.
    for (const Case& c : {Case{11025, 20, 220}, Case{44100, 30, 1336}, Case{8000, 1000, 8000}, Case{8000, 0, 0},
                          Case{8000, 1001, 0}, Case{8000, -5, 0}, Case{0, 20, 0}, Case{10, 20, 0}}) {
        EXPECT_EQ(DigestFramesPerInterval(c.rate, c.interval), c.frames) << c.rate << " Hz, " << c.interval << " ms";
    }
}

TEST(WaveDigest, OneByteFromTheLastSampleOfEveryBlock) {
    wav_fixture::enter_fresh_folder();
    // One second of 16-bit mono 11025 Hz: 50 blocks of 440 bytes and one of 50.
    std::vector<std::int16_t> mono(11025);
    // The ramp climbs 37 per sample, about 8140 per block, so neighbouring blocks end on clearly
    // different high bytes and a block boundary in the wrong place shows up.
    for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = std::int16_t((i * 37 % 65536) - 32768);
    wav_fixture::write16("mono.wav", 11025, 1, mono);
    // The result counts whole intervals: 51 bytes times 20 ms is 1020, although the sound lasts
    // 1000 ms, because the short last block counts in full.
    ASSERT_EQ(vcMakeWaveDigestFile("mono.wav", "mono.dig", 20), 1020);
    const std::string digest = wav_fixture::bytes_of("mono.dig");
    ASSERT_EQ(digest.size(), 51u);
    for (std::size_t k = 0; k < digest.size(); ++k) {
        // The cap matters for the short block: at k = 50 the formula would point at sample 11219,
        // past the last one at 11024.
        const std::size_t last = std::min<std::size_t>(220 * (k + 1), mono.size()) - 1;
        EXPECT_EQ(std::uint8_t(digest[k]), DigestByteOf16BitSample(mono[last])) << k;
    }

    // Stereo: the last frame's right sample; 8-bit samples too.
    std::vector<std::int16_t> stereo(2 * 8000);
    // The left channel stays at -20000, whose byte is 79, while the right runs from 0 to 6000,
    // whose bytes end at 23. Picking the wrong channel can therefore never match.
    for (std::size_t i = 0; i < stereo.size(); ++i) stereo[i] = std::int16_t(i % 2 ? 1000 * (i % 7) : -20000);
    wav_fixture::write16("stereo.wav", 8000, 2, stereo);
    ASSERT_EQ(vcMakeWaveDigestFile("stereo.wav", "stereo.dig", 100), 1000);
    const std::string stereo_digest = wav_fixture::bytes_of("stereo.dig");
    ASSERT_EQ(stereo_digest.size(), 10u);
    for (std::size_t k = 0; k < 10; ++k) {
        // The index is odd, which makes it a right sample: for k = 0 it is 1599, holding 3000, and
        // the byte is 11.
        EXPECT_EQ(std::uint8_t(stereo_digest[k]), DigestByteOf16BitSample(stereo[2 * 800 * (k + 1) - 1])) << k;
    }
    std::vector<std::uint8_t> eight(2 * 1000);
    // The left channel is silence, so a byte taken from it would be 0.
    for (std::size_t i = 0; i < eight.size(); ++i) eight[i] = std::uint8_t(i % 2 ? i % 256 : 128);
    wav_fixture::write("eight.wav", 1000, 8, 2, eight.data(), eight.size());
    ASSERT_EQ(vcMakeWaveDigestFile("eight.wav", "eight.dig", 500), 1000);
    // At 1000 Hz a 500 ms block is 500 stereo frames, or 1000 bytes, so the blocks end at indexes
    // 999 and 1999. These hold 231 and 207, which give 103 and 79.
    EXPECT_EQ(wav_fixture::bytes_of("eight.dig"), std::string({char(DigestByteOf8BitSample(999 % 256)),
                                                  char(DigestByteOf8BitSample(1999 % 256))}));
}

TEST(WaveDigest, FailuresWriteNothing) {
    wav_fixture::enter_fresh_folder();
    wav_fixture::write16("ok.wav", 8000, 1, std::vector<std::int16_t>(800, 5));
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the failing calls below.
    std::ofstream("keep.dig") << "old";
    EXPECT_EQ(vcMakeWaveDigestFile("missing.wav", "new.dig", 20), -1);
    EXPECT_EQ(vcMakeWaveDigestFile("ok.wav", "new.dig", 0), -1);
    EXPECT_EQ(vcMakeWaveDigestFile("ok.wav", "new.dig", 1001), -1);
    // The WAV and the interval are valid here, so the failure has to come from opening or
    // committing the output.
    EXPECT_EQ(vcMakeWaveDigestFile("ok.wav", "no-folder/new.dig", 20), -1);
    EXPECT_EQ(vcMakeWaveDigestFile("missing.wav", "keep.dig", 20), -1);
    std::vector<std::uint8_t> odd(30, 0);  // 24-bit samples are not digested
    wav_fixture::write("wide.wav", 8000, 24, 1, odd.data(), odd.size());
    EXPECT_EQ(vcMakeWaveDigestFile("wide.wav", "new.dig", 20), -1);
    EXPECT_FALSE(fs::exists("new.dig"));
    EXPECT_EQ(wav_fixture::bytes_of("keep.dig"), "old");
    // A rate too low for one frame per interval.
    wav_fixture::write16("slow.wav", 10, 1, std::vector<std::int16_t>(10, 5));
    // 10 / (1000 / 20) is 0 frames, which is refused before a block is read.
    EXPECT_EQ(vcMakeWaveDigestFile("slow.wav", "new.dig", 20), -1);
}

// Keeps the recorded order, so element 0 is the centre line and the digest's columns follow it.
std::vector<platform::CanvasCall> lines_of(const platform::RecordingCanvas& canvas) {
    std::vector<platform::CanvasCall> lines;
    for (const auto& call : canvas.calls) {
        if (call.kind == platform::CanvasCall::Kind::Line) lines.push_back(call);
    }
    return lines;
}

// Height 100 puts the centre at 50, and 20 bytes fill 40 columns although the width would hold 150
// bytes.
TEST(DrawDigest, CentreLineAndTwoColumnsPerByte) {
    wav_fixture::enter_fresh_folder();
    std::string digest(20, '\0');
    for (int i = 0; i < 20; ++i) digest[i] = char(i * 6);  // 0, 6, ... 114
    digest[10] = 64;
    std::ofstream("d.dig", std::ios::binary) << digest;
    platform::RecordingCanvas canvas;
    canvas.set_current_style({{}, platform::kDarkGreen, {}});
    ASSERT_EQ(vcDrawDigestFile("d.dig", canvas, 100, 300, 20), 0);
    const auto lines = lines_of(canvas);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].at, (platform::Point{0, 50}));
    EXPECT_EQ(lines[0].to, (platform::Point{300, 50}));
    // Columns without a recorded line stay at 0, which is how a skipped zero height is compared
    // with its expected value.
    std::vector<int> heights(40, 0);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto& l = lines[i];
        EXPECT_EQ(l.colour, platform::kDarkGreen);
        ASSERT_EQ(l.at.x, l.to.x);
        // Stops the test before a stray column could index past the 40 heights.
        ASSERT_LT(l.at.x, 40);
        const int h = 50 - l.at.y;
        EXPECT_EQ(l.to.y, 50 + h + 1);
        heights[l.at.x] = h;
    }
    // Past the last byte the value is 0, so the final odd column falls halfway to the centre: byte
    // 114 scales to 44, and column 39 is 22.
    auto v = [&](int i) { return i < 20 ? std::uint8_t(digest[i]) * 50 / 128 : 0; };
    for (int x = 0; x < 40; ++x) {
        const int expected = x % 2 == 0 ? v(x / 2) : (v((x - 1) / 2) + v((x + 1) / 2)) / 2;
        EXPECT_EQ(heights[x], expected) << x;
    }
    EXPECT_EQ(heights[20], 25);  // the byte 64: pixels 25 to 75
    EXPECT_EQ(heights[0], 0);    // a zero height draws nothing
}

TEST(DrawDigest, ALongDigestDrawsItsFirstHalfWidthValues) {
    wav_fixture::enter_fresh_folder();
    std::ofstream("long.dig", std::ios::binary) << std::string(5000, char(100));
    platform::RecordingCanvas canvas;
    ASSERT_EQ(vcDrawDigestFile("long.dig", canvas, 60, 3000, 20), 0);
    const auto lines = lines_of(canvas);
    // Byte 100 at half height 30 scales to 23, and the last odd column to 11. No column rounds to
    // zero, so each gets a line besides the centre line.
    ASSERT_EQ(lines.size(), 1u + 3000u);  // every column of the width, wider than 2050 too
    EXPECT_EQ(lines.back().at.x, 2999);

    // A fresh canvas shows that the file is opened before anything is drawn, the centre line
    // included.
    platform::RecordingCanvas missing;
    EXPECT_EQ(vcDrawDigestFile("missing.dig", missing, 60, 300, 20), -1);
    EXPECT_TRUE(missing.calls.empty());
}

}  // namespace
}  // namespace brambix
