// Test fixtures for cases that encode their input with the lame or the
// twolame command line: skip when the tool is missing, give a temporary
// folder and encode.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/mpeg/tests/reference_tools.h"
#include "common/mpeg/tests/test_support.h"

namespace brambix::mpeg::test {

template <class Base = ::testing::Test>
class LameFixture : public Base {
 protected:
  void SetUp() override {
    if (!lameAvailable()) GTEST_SKIP() << "the lame command line is not installed";
    dir_ = makeTempDir("mpeg-test-");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  // Encodes the samples at their own rate; empty on failure.
  std::vector<uint8_t> encode(const std::vector<int16_t>& samples, int rate, int channels,
                              std::vector<std::string> options) {
    std::filesystem::path wav = dir_ / "in.wav", mp3 = dir_ / "out.mp3";
    std::filesystem::remove(mp3);
    if (!writeWav(wav, samples, rate, channels)) return {};
    options.insert(options.end(), {"--resample", std::to_string(rate / 1000.0)});
    return encodeWithLame(wav, mp3, options) ? readFile(mp3) : std::vector<uint8_t>();
  }
  std::filesystem::path dir_;
};

using LameTest = LameFixture<>;

template <class Base = ::testing::Test>
class TwolameFixture : public Base {
 protected:
  void SetUp() override {
    if (!twolameAvailable()) GTEST_SKIP() << "the twolame command line is not installed";
    dir_ = makeTempDir("mpeg-test-");
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  // Encodes the samples as Layer II at their own rate; empty on failure.
  std::vector<uint8_t> encode(const std::vector<int16_t>& samples, int rate, int channels,
                              const std::vector<std::string>& options) {
    std::filesystem::path wav = dir_ / "in.wav", mp2 = dir_ / "out.mp2";
    std::filesystem::remove(mp2);
    if (!writeWav(wav, samples, rate, channels)) return {};
    return encodeWithTwolame(wav, mp2, options) ? readFile(mp2) : std::vector<uint8_t>();
  }
  std::filesystem::path dir_;
};

}  // namespace brambix::mpeg::test
