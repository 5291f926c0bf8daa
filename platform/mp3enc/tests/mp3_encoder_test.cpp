// The encoder's stream interface: a tone encoded chunk by chunk is a stream
// libmpg123 reads back at the same rate and channels, close to the original;
// with an Info frame asked for, write_vbr_header makes the file gapless.
#include "platform/mp3enc/mp3_encoder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <iterator>

#include "platform/mp3enc/tests/mp3_test_support.h"

namespace {

// Fills a record the encoder should accept: one channel gives mode 3 (mono), otherwise mode 1
// (joint stereo). Fields not set here keep their zero defaults, so write_vbr_header stays off and
// a test that wants the Info frame must switch it on.
platform::VqMp3Config config_for(std::uint32_t rate, int channels, std::uint32_t kbps) {
    platform::VqMp3Config c;
    c.config_kind = 256;
    c.struct_version = 1;
    c.struct_size = sizeof c;
    c.sample_rate = rate;
    c.mode = channels == 1 ? 3 : 1;
    c.bit_rate_kbps = kbps;
    c.preset = 2;
    c.mpeg_version = 1;
    c.original = 1;
    c.no_bit_reservoir = 1;
    return c;
}

// Encodes the samples into the file as a caller does; false on any error.
bool encode(const platform::Mp3EncoderEntryPoints& e, const platform::VqMp3Config& config,
            const std::vector<std::int16_t>& samples, const std::string& path) {
    std::uint32_t chunk = 0, out_bytes = 0;
    platform::Mp3EncoderStream* stream = nullptr;
    if (e.init_stream(config, chunk, out_bytes, stream) != 0) return false;
    std::vector<std::uint8_t> out(out_bytes);
    std::ofstream file(path, std::ios::binary);
    bool ok = true;
    for (std::size_t at = 0; ok && at < samples.size(); at += chunk) {
        // The last chunk may be short. One second of 44100 Hz stereo is 88200 samples, so with
        // 2304 per chunk there are 38 full chunks and a final one of 648.
        const auto count = std::uint32_t(std::min<std::size_t>(chunk, samples.size() - at));
        std::uint32_t written = 0;
        ok = e.encode_chunk(stream, count, samples.data() + at, out.data(), written) == 0;
        file.write(reinterpret_cast<const char*>(out.data()), written);
    }
    std::uint32_t written = 0;
    // Deinit hands back the last encoded bytes, so it must come before close. After a failed chunk
    // it is skipped, and written stays 0, so the next write adds nothing.
    ok = ok && e.deinit_stream(stream, out.data(), written) == 0;
    file.write(reinterpret_cast<const char*>(out.data()), written);
    // The call stands first in the expression so that the stream is closed even when an earlier
    // step failed.
    ok = e.close_stream(stream) == 0 && ok;
    // The header call works on the file by its path, so the buffered bytes must reach the disk
    // first.
    file.close();
    return ok && e.write_vbr_header(path.c_str()) == 0;
}

TEST(Mp3Encoder, LayoutOfTheConfigurationRecord) {
    // Callers fill the record as packed bytes, so offsets are part of the interface. 23 four-byte
    // fields precede reserved, which puts it at 92, and its 239 bytes bring the total to 331.
    EXPECT_EQ(offsetof(platform::VqMp3Config, sample_rate), 12u);
    EXPECT_EQ(offsetof(platform::VqMp3Config, mode), 20u);
    EXPECT_EQ(offsetof(platform::VqMp3Config, bit_rate_kbps), 24u);
    EXPECT_EQ(offsetof(platform::VqMp3Config, preset), 32u);
    EXPECT_EQ(offsetof(platform::VqMp3Config, mpeg_version), 36u);
    EXPECT_EQ(offsetof(platform::VqMp3Config, original), 60u);
    EXPECT_EQ(offsetof(platform::VqMp3Config, no_bit_reservoir), 84u);
    EXPECT_EQ(offsetof(platform::VqMp3Config, reserved), 92u);
}

TEST(Mp3Encoder, RoundTripsThroughTheReferenceDecoder) {
    platform::Mp3EncoderEntryPoints e;
    ASSERT_TRUE(platform::load_mp3_encoder(e));
    platform::VqMp3VersionInfo info;
    e.version(info);
    EXPECT_EQ(info.encoder_major, 3);

    struct Case {
        std::uint32_t rate;
        int channels;
        std::uint32_t kbps;
        double min_snr_db;
    };
    // The three rates fall under MPEG-1, MPEG-2 and MPEG-2.5 in turn, so each case takes a
    // different frame format.
    for (const Case& c : {Case{44100, 2, 128, 15}, Case{22050, 1, 64, 15}, Case{11025, 1, 32, 10}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << c.channels << " channels");
        const auto samples = mp3_test::tone(int(c.rate), c.channels, int(c.rate));  // one second
        const std::string path = "round_trip.mp3";
        ASSERT_TRUE(encode(e, config_for(c.rate, c.channels, c.kbps), samples, path));
        const auto d = mp3_test::decode_with_mpg123(path);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.rate, long(c.rate));
        EXPECT_EQ(d.channels, c.channels);
        // No Info frame: the decoded stream carries the encoder's delay and padding.
        EXPECT_GE(d.samples.size(), samples.size());
        // The surplus may be at most three 1152-sample frames per channel: for the stereo case
        // 6912 samples over the original 88200.
        EXPECT_LE(d.samples.size(), samples.size() + std::size_t(3 * 1152 * c.channels));
        EXPECT_GT(mp3_test::best_snr_db(samples, d.samples, c.channels, 3000), c.min_snr_db);
    }
}

TEST(Mp3Encoder, TheInfoFrameMakesTheFileGapless) {
    platform::Mp3EncoderEntryPoints e;
    ASSERT_TRUE(platform::load_mp3_encoder(e));
    auto config = config_for(44100, 2, 128);
    config.write_vbr_header = 1;
    const auto samples = mp3_test::tone(44100, 2, 30000);
    ASSERT_TRUE(encode(e, config, samples, "gapless.mp3"));
    const auto d = mp3_test::decode_with_mpg123("gapless.mp3");
    ASSERT_TRUE(d.ok);
    // 30000 frames is not a multiple of 1152, so the counts can only agree if the decoder trims
    // both delay and padding.
    EXPECT_EQ(d.samples.size(), samples.size());
    int lag = -1;
    // A maximum lag of 0 tries only the unshifted position, so any encoder delay left in the
    // output would lower the ratio.
    EXPECT_GT(mp3_test::best_snr_db(samples, d.samples, 2, 0, &lag), 15);
}

TEST(Mp3Encoder, RefusesABadRecordAndOversizedChunks) {
    platform::Mp3EncoderEntryPoints e;
    ASSERT_TRUE(platform::load_mp3_encoder(e));
    std::uint32_t chunk = 0, out_bytes = 0;
    platform::Mp3EncoderStream* stream = nullptr;
    auto bad = config_for(44100, 2, 128);
    bad.struct_size = 330;
    EXPECT_NE(e.init_stream(bad, chunk, out_bytes, stream), 0u);
    EXPECT_EQ(stream, nullptr);

    ASSERT_EQ(e.init_stream(config_for(44100, 2, 128), chunk, out_bytes, stream), 0u);
    EXPECT_EQ(chunk, 2304u);
    // Two samples over the limit is one whole stereo frame, so the size alone is the reason to
    // refuse it.
    std::vector<std::int16_t> samples(chunk + 2);
    std::vector<std::uint8_t> out(out_bytes);
    std::uint32_t written = 0;
    EXPECT_NE(e.encode_chunk(stream, chunk + 2, samples.data(), out.data(), written), 0u);
    EXPECT_EQ(e.close_stream(stream), 0u);
}

}  // namespace
