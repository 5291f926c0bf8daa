// A fresh folder with a "dictlib" sub-folder, made current for the test (the
// engine names its files relative to the current folder), and helpers that
// write the engine's files there.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dictionary-engine/writer/writer.h"

namespace ombrel_test {

class EngineFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::current_path() / "engine" / (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "dictlib");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    static void write_list(const std::string& name, const std::vector<std::string>& words,
                           ombrelwriter::Order order = ombrelwriter::Order::Sorted) {
        std::string error;
        ASSERT_TRUE(ombrelwriter::write_word_list("dictlib/" + name, words, order, error)) << error;
    }
    static void write_raw(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    std::filesystem::path folder_, previous_;
};

}  // namespace ombrel_test
