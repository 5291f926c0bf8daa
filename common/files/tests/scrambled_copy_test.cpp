/*
 * Checks that vcPrepareFontLib combines a file with a repeating table of 55 bytes by exclusive or,
 * so that a second pass undoes the first, also when source and target are the same file.
 */
#include <gtest/gtest.h>

#include "common/files/scrambled_copy.h"
#include "common/files/tests/scratch_folder.h"

namespace b = brambix;

namespace {

using ScrambledCopy = ScratchFolder;

TEST_F(ScrambledCopy, TwiceGivesTheOriginal) {
    std::string plain;
    for (int i = 0; i < 200000; ++i) plain += static_cast<char>(i * 7 % 256);  // past one read buffer
    write("plain.wav", plain);
    ASSERT_EQ(b::vcPrepareFontLib("plain.wav", "scrambled.snd"), 1);
    std::string scrambled = read("scrambled.snd");
    ASSERT_EQ(scrambled.size(), plain.size());
    // Offsets 54 and 55 lie on both sides of the table's wrap, and 199999 % 55 = 19 shows that the
    // count runs on across read buffers.
    for (std::size_t n : {std::size_t{0}, std::size_t{54}, std::size_t{55}, std::size_t{199999}})
        EXPECT_EQ(static_cast<unsigned char>(scrambled[n] ^ plain[n]), b::kScrambleTable[n % 55]) << n;
    ASSERT_EQ(b::vcPrepareFontLib("SCRAMBLED.SND", "back.wav"), 1);
    EXPECT_EQ(read("back.wav"), plain);
}

TEST_F(ScrambledCopy, InPlaceAndFailures) {
    write("f.bin", "hello");
    ASSERT_EQ(b::vcPrepareFontLib("f.bin", "f.bin"), 1);
    EXPECT_NE(read("f.bin"), "hello");
    ASSERT_EQ(b::vcPrepareFontLib("f.bin", "f.bin"), 1);
    EXPECT_EQ(read("f.bin"), "hello");
    EXPECT_EQ(b::vcPrepareFontLib("missing.bin", "out.bin"), -1);
    // A missing source must not leave an empty target behind.
    EXPECT_FALSE(std::filesystem::exists("out.bin"));
    EXPECT_EQ(b::vcPrepareFontLib("f.bin", "no-folder\\out.bin"), -1);
}

}  // namespace
