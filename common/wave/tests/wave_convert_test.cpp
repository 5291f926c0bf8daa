/*
 * Feeds small hand-made sample buffers to the wave conversion routines and compares the bytes that
 * come out. Targets are usually prefilled with 0xEE, so a refused call can be recognised by bytes
 * that haven't changed. The first tests cover single steps, several of them with source and
 * destination in the same buffer, and the last one covers the converter that changes bits,
 * channels and rate in one call and reports a byte count or -1.
 */
#include "common/wave/wave_convert.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/wave/tests/sample_bytes.h"

namespace {

// Eight-bit samples are centred on 128, so each becomes (b - 128) * 256: 128 gives 0, 0 gives
// -32768 and 255 gives 127 * 256 = 32512.
TEST(WaveBuffers, EightToSixteenBitsInPlace) {
    std::vector<std::uint8_t> buffer = {128, 0, 255, 0xEE, 0xEE, 0xEE};
    // With one buffer for both sides, going front to back would destroy input: writing sample 0
    // fills bytes 0 and 1, and byte 1 is still the unread second sample.
    brambix::WaveBuf8To16(buffer, buffer, 3);
    EXPECT_EQ(samples_of(buffer, 3), (std::vector<int>{0, -32768, 32512})) << "the first sample included";

    std::vector<std::uint8_t> small(4, 0xEE);
    // Three 16-bit samples need 6 bytes and the destination has 4. The call must write nothing at
    // all, not just the two samples that would fit.
    brambix::WaveBuf8To16(std::vector<std::uint8_t>{1, 2, 3}, small, 3);
    EXPECT_EQ(small, std::vector<std::uint8_t>(4, 0xEE)) << "a destination too small is left alone";
}

TEST(WaveBuffers, MonoToStereoInPlace) {
    std::vector<std::uint8_t> buffer = le16_samples({1, 2, 3, 0, 0, 0});
    // The count is in frames, so three 2-byte samples grow to 12 bytes and the buffer must already
    // have that size.
    brambix::WaveBufMonoToStero(16, buffer, buffer, 3);
    EXPECT_EQ(samples_of(buffer, 6), (std::vector<int>{1, 1, 2, 2, 3, 3}));

    std::vector<std::uint8_t> bytes = {10, 20, 0, 0};
    brambix::WaveBufMonoToStero(8, bytes, bytes, 2);
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{10, 10, 20, 20}));
}

// Each source frame yields as many output frames as the factor, stepping evenly from it towards
// the next frame. For 0 and 100 by 4 that is 0, 25, 50, 75. The last step needs the frame behind
// the count, so the sources hold one frame more than is asked for. Halves are cut toward zero: 0
// and -3 by 2 give -1.
TEST(WaveBuffers, RateAmplificationTable) {
    struct Case {
        const char* name;
        int bits, channels, factor, frames;
        std::vector<std::uint8_t> source;
        std::vector<std::uint8_t> expected;  // the whole destination afterwards
    } cases[] = {
        {"16-bit mono by 2", 16, 1, 2, 2, le16_samples({0, 100, 200}), le16_samples({0, 50, 100, 150})},
        {"16-bit stereo by 4", 16, 2, 4, 1, le16_samples({0, 0, 100, -100}), le16_samples({0, 0, 25, -25, 50, -50, 75, -75})},
        {"16-bit stereo by 2, toward zero", 16, 2, 2, 1, le16_samples({0, 0, -3, 3}), le16_samples({0, 0, -1, 1})},
        {"8-bit stereo by 2", 8, 2, 2, 1, {100, 0, 201, 255}, {100, 0, 150, 127}},
        {"8-bit mono: nothing", 8, 1, 2, 2, {1, 2, 3}, std::vector<std::uint8_t>(4, 0xEE)},
        {"16-bit mono by 4: nothing", 16, 1, 4, 1, le16_samples({0, 100}), std::vector<std::uint8_t>(8, 0xEE)},
        {"8-bit stereo by 4: nothing", 8, 2, 4, 1, {1, 2, 3, 4}, std::vector<std::uint8_t>(8, 0xEE)},
        {"factor 3: nothing", 16, 2, 3, 1, le16_samples({0, 0, 3, 3}), std::vector<std::uint8_t>(12, 0xEE)},
        {"24 bits count as 16", 24, 1, 2, 1, le16_samples({10, 20}), le16_samples({10, 15})},
    };
    for (const Case& c : cases) {
        // The destination has the exact size of the expected result. In the refused cases it is
        // large enough for the output, so the refusal comes from the format or the factor and not
        // from lack of room.
        std::vector<std::uint8_t> destination(c.expected.size(), 0xEE);
        brambix::WaveBufAmplifyBitrate(c.bits, c.channels, c.factor, c.source, destination, c.frames);
        EXPECT_EQ(destination, c.expected) << c.name;
    }
}

// The output overwrites the source frames that later steps still need. In the mono case the 200 at
// index 2 is replaced by 100, yet it is needed to compute the final 150.
TEST(WaveBuffers, RateAmplificationInPlace) {
    std::vector<std::uint8_t> buffer = le16_samples({0, 0, 100, -100, 0, 0, 0, 0});
    brambix::WaveBufAmplifyBitrate(16, 2, 4, buffer, buffer, 1);
    EXPECT_EQ(samples_of(buffer, 8), (std::vector<int>{0, 0, 25, -25, 50, -50, 75, -75}));
    std::vector<std::uint8_t> mono = le16_samples({0, 100, 200, 0});
    brambix::WaveBufAmplifyBitrate(16, 1, 2, mono, mono, 2);
    EXPECT_EQ(samples_of(mono, 4), (std::vector<int>{0, 50, 100, 150}));
}

// When the rates differ, output frame k is read at source position (k + 1) * source rate / target
// rate. From 11025 to 22050 Hz the first one lies at 0.5, which gives 50 between 0 and 100; in the
// other direction it lies at 2, which gives 20. At equal rates the frames map one to one. In the
// combined case the left bytes 128 and 138 meet at 133, and (133 - 128) * 256 = 1280.
TEST(WaveBuffers, GeneralConverterTable) {
    struct Case {
        const char* name;
        int sb, sc, sr, tb, tc, tr;
        std::vector<std::uint8_t> source;
        int frames;
        int result;
        std::vector<std::uint8_t> expected;  // the first `result` bytes of the target
    } cases[] = {
        {"11025 to 22050 Hz", 16, 1, 11025, 16, 1, 22050, le16_samples({0, 100, 200, 300, 400, 500}), 4, 16,
         le16_samples({50, 100, 150, 200, 250, 300, 350, 400})},
        {"16-bit stereo to 8-bit mono keeps the left", 16, 2, 8000, 8, 1, 8000, le16_samples({256, -32768, -32768, 32767}), 2,
         2, {129, 0}},
        {"8-bit mono to 16-bit stereo", 8, 1, 8000, 16, 2, 8000, {128, 0, 255}, 3, 12,
         le16_samples({0, 0, -32768, -32768, 32512, 32512})},
        {"22050 to 11025 Hz, 8-bit", 8, 1, 22050, 8, 1, 11025, {0, 10, 20, 30, 40, 50}, 4, 2, {20, 40}},
        {"rate, channels and bits together", 8, 2, 11025, 16, 1, 22050, {128, 0, 138, 0, 148, 0, 148, 0}, 2, 8,
         le16_samples({1280, 2560, 3840, 5120})},
        {"a source without the frames after the count repeats its last", 16, 1, 11025, 16, 1, 22050,
         le16_samples({0, 100}), 2, 8, le16_samples({50, 100, 100, 100})},
        {"no frames", 16, 1, 8000, 8, 1, 8000, {}, 0, 0, {}},
        {"identical properties", 16, 2, 22050, 16, 2, 22050, le16_samples({1, 2}), 1, -1, {}},
        {"a rate of 0", 16, 1, 0, 16, 1, 8000, le16_samples({1, 2}), 2, -1, {}},
        {"three channels", 16, 3, 8000, 16, 1, 8000, le16_samples({1, 2, 3}), 1, -1, {}},
        {"fewer frames than the count", 16, 1, 8000, 8, 1, 8000, le16_samples({1, 2}), 3, -1, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> target(64, 0xEE);
        // The target is larger than each of the results, so a -1 in this table comes from the
        // arguments or the source and not from the target's size.
        const std::int32_t result =
            brambix::vcWaveBufConvert(c.sb, c.sc, c.sr, c.tb, c.tc, c.tr, c.source, target, c.frames, 256);
        EXPECT_EQ(result, c.result) << c.name;
        // A result of 0 or -1 leaves no bytes to compare, and target.begin() + -1 would not be a
        // valid range.
        if (result > 0) {
            EXPECT_EQ(std::vector<std::uint8_t>(target.begin(), target.begin() + result), c.expected) << c.name;
        }
    }

    std::vector<std::uint8_t> small(8);
    // Four frames at twice the rate make eight 16-bit samples, 16 bytes, against the 8 available.
    EXPECT_EQ(brambix::vcWaveBufConvert(16, 1, 11025, 16, 1, 22050, le16_samples({0, 100, 200, 300, 400, 500}), small, 4, 0),
              -1)
        << "a target too small for the result";
}

}  // namespace
