// A fresh folder for each test, made the current folder while the test runs, and
// small helpers to lay out files in it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Tests reach their files by relative paths, and the current folder belongs to the whole process,
// so tests of one process must not run at the same time. HOME must be set.
class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        previous_ = std::filesystem::current_path();
        folder_ = std::filesystem::path(std::getenv("HOME")) / "scratch" / info->test_suite_name() / info->name();
        // Leftovers of an earlier run are cleared here, since TearDown leaves the folder on disk.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    static void write(const std::filesystem::path& path, std::string_view bytes) {
        // A bare name such as "f.bin" has an empty parent path; its absolute form has a folder to
        // create.
        std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the test goes on.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::filesystem::path folder_;
    std::filesystem::path previous_;
};
