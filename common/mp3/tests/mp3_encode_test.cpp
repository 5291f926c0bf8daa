// WAV to MP3: the encoder's configuration, the round trip through the
// reference decoder for the WAV layouts that matter (only the "data" chunk is
// encoded, whatever its header length and whatever follows it), the progress
// steps, and failures that leave no MP3 behind.
#include "common/mp3/mp3_encode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "common/mp3/tests/wav_fixtures.h"
#include "platform/mp3enc/tests/mp3_test_support.h"

namespace brambix {
namespace {

namespace fs = std::filesystem;

// Encodes small generated WAV files and judges the encoder from outside: by the raw bytes of its
// configuration record, by what mpg123 decodes from the MP3, by the positions a recorded progress
// bar received and by the files left after a failure. The tests use bare file names, so each one
// first enters an empty folder of its own. The record is compared byte by byte because its layout,
// not just its values, has to hold.
TEST(Mp3Encode, ConfigurationRecordHoldsTheListedValues) {
    wav_fixture::enter_fresh_folder();
    struct Case {
        int channels, bits, rate, kbps;
        std::int32_t mode;
    };
    for (const Case& c : {Case{1, 8, 11025, 96, 3}, Case{2, 16, 44100, 128, 1}}) {
        const auto format = platform::make_pcm_format(std::uint32_t(c.rate), std::uint16_t(c.bits),
                                                      std::uint16_t(c.channels));
        const platform::VqMp3Config config = MakeVqMp3Config(format, c.kbps);
        std::uint8_t bytes[331];
        std::memcpy(bytes, &config, sizeof bytes);
        auto u32 = [&](int at) {
            // Put together from the lowest byte up, so the listed values are checked as
            // little-endian numbers.
            return std::uint32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
        };
        // Pairs of byte offset and value. Any other multiple of 4 below 92, such as 16 or 28, is
        // expected to be zero.
        const std::pair<int, std::uint32_t> listed[] = {{0, 256},  {4, 1},      {8, 331},
                                                        {12, std::uint32_t(c.rate)}, {20, std::uint32_t(c.mode)},
                                                        {24, std::uint32_t(c.kbps)}, {32, 2}, {36, 1}, {60, 1},
                                                        {84, 1}};
        for (int at = 0; at < 92; at += 4) {
            std::uint32_t expected = 0;
            for (const auto& [offset, value] : listed) {
                if (offset == at) expected = value;
            }
            EXPECT_EQ(u32(at), expected) << "offset " << at;
        }
        // The remaining 239 bytes are checked singly, as 331 is not a multiple of 4.
        for (int at = 92; at < 331; ++at) EXPECT_EQ(bytes[at], 0) << "offset " << at;
    }
}

// 8-bit WAV samples are unsigned around 128: -32768 becomes 0, 0 becomes 128 and 32767 becomes
// 255. The low byte is lost.
std::vector<std::uint8_t> to_8_bit(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    for (std::int16_t s : samples) out.push_back(std::uint8_t((s >> 8) + 128));
    return out;
}

TEST(Mp3Encode, RoundTripThroughTheReferenceDecoder) {
    wav_fixture::enter_fresh_folder();
    struct Case {
        const char* name;
        int rate, channels, bits, kbps;
        wav_fixture::Layout layout;
        double min_snr_db;
    };
    const Case cases[] = {
        {"16-bit stereo 44100", 44100, 2, 16, 128, {}, 20},
        // An 18-byte "fmt " chunk and a chunk after the samples: neither header
        // bytes nor the trailing chunk may reach the encoder, and the channels
        // must stay in place.
        {"46-byte header, chunk after data", 44100, 2, 16, 128, {true, wav_fixture::junk_chunk(40000)}, 20},
        {"16-bit mono 22050", 22050, 1, 16, 64, {}, 20},
        {"8-bit mono 11025", 11025, 1, 8, 32, {}, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tone = mp3_test::tone(c.rate, c.channels, c.rate);  // one second
        std::vector<std::int16_t> reference = tone;
        if (c.bits == 8) {
            const auto bytes = to_8_bit(tone);
            wav_fixture::write("in.wav", c.rate, 8, c.channels, bytes.data(), bytes.size(), c.layout);
            // The reference is rebuilt from the 8-bit values, byte 200 giving (200 - 128) * 256 =
            // 18432, so the loss from 16 to 8 bits is not counted as encoding noise.
            for (std::size_t i = 0; i < bytes.size(); ++i) reference[i] = std::int16_t((bytes[i] - 128) * 256);
        } else {
            wav_fixture::write16("in.wav", c.rate, c.channels, tone, c.layout);
        }
        ASSERT_EQ(vcEncodeWavToMp3("in.wav", "out.mp3", c.kbps), 1) << LastMp3EncodeDiagnostic();
        EXPECT_EQ(LastMp3EncodeDiagnostic(), "");
        const auto decoded = mp3_test::decode_with_mpg123("out.mp3");
        ASSERT_TRUE(decoded.ok);
        EXPECT_EQ(decoded.rate, c.rate);
        EXPECT_EQ(decoded.channels, c.channels);
        EXPECT_GE(decoded.samples.size(), tone.size());
        // An MP3 holds whole frames and the codec adds a delay, so the output may be longer than
        // the input: for one second of 44100 Hz stereo, 88200 to 95112 samples.
        EXPECT_LE(decoded.samples.size(), tone.size() + std::size_t(3 * 1152 * c.channels));
        // The codec's delay shifts the decoded tone, so the best match within a shift of 3000 is
        // taken instead of comparing from the first sample.
        const double snr = mp3_test::best_snr_db(reference, decoded.samples, c.channels, 3000);
        EXPECT_GT(snr, c.min_snr_db);
        RecordProperty(std::string("snr_db ") + c.name, std::to_string(snr));
    }
}

TEST(Mp3Encode, ProgressGoesByTensUpToAHundred) {
    wav_fixture::enter_fresh_folder();
    wav_fixture::write16("long.wav", 22050, 1, mp3_test::tone(22050, 1, 22050 * 4));
    platform::ProgressRecorder recorder;
    ASSERT_EQ(vcEncodeWavToMp3ShowProgress("long.wav", "long.mp3", 96, recorder.bar()), 1);
    ASSERT_FALSE(recorder.steps.empty());
    EXPECT_EQ(recorder.steps.front(), (platform::ProgressRecorder::Step{platform::kProgressSetRangeMessage, 0, 100}));
    const std::vector<int> positions = recorder.positions();
    // The whole list is compared, so a skipped, repeated or late step fails, as does a missing
    // final 100.
    EXPECT_EQ(positions, (std::vector<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

TEST(Mp3Encode, FailuresLeaveNoPartialFile) {
    wav_fixture::enter_fresh_folder();
    // An existing target, whose content has to survive the failed encoding below.
    std::ofstream("keep.mp3") << "old";
    EXPECT_EQ(vcEncodeWavToMp3("missing.wav", "keep.mp3", 96), -1);
    EXPECT_EQ(vcEncodeWavToMp3("missing.wav", "new.mp3", 96), -1);
    // Starts with RIFF but has other text where the WAVE mark belongs, so checking the first four
    // bytes alone would not reject it.
    std::ofstream("not-a-wave.wav") << "RIFF....this is no WAVE file";
    EXPECT_EQ(vcEncodeWavToMp3("not-a-wave.wav", "new.mp3", 96), -1);
    wav_fixture::write16("ok.wav", 22050, 1, mp3_test::tone(22050, 1, 2000));
    // The input is valid from here on; first the bitrate of 0 and then the missing target folder
    // must cause the failure.
    EXPECT_EQ(vcEncodeWavToMp3("ok.wav", "new.mp3", 0), -1);
    EXPECT_EQ(vcEncodeWavToMp3("ok.wav", "no-such-folder/new.mp3", 96), -1);
    EXPECT_EQ(wav_fixture::bytes_of("keep.mp3"), "old");
    EXPECT_FALSE(fs::exists("new.mp3"));
    // A failed encoding must not leave its temporary file behind either, whatever name stands
    // before the suffix.
    for (const auto& entry : fs::directory_iterator(fs::current_path())) {
        EXPECT_EQ(entry.path().filename().string().find(".kalvo-tmp"), std::string::npos) << entry.path();
    }
}

}  // namespace
}  // namespace brambix
