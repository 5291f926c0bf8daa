// A fresh installation folder per test: <work>/inst/bdclib for the books and
// <work>/inst/ann.KVR as the learner's folder, made current. The previous
// current folder comes back when the test ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace caddock::testing {

class LearnerFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string books;    // absolute
    std::string learner;  // absolute, the current folder

    static std::string read(const std::string& path);  // "" when missing
    static void write(const std::string& path, const std::string& bytes);
    static bool exists(const std::string& path);
    static std::vector<std::uint32_t> words_of(const std::string& bytes);
    static std::string bytes_of(const std::vector<std::uint32_t>& words);

private:
    std::string previous_;
};

}  // namespace caddock::testing
