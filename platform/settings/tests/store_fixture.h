// Points the store at a fresh configuration folder for each test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Gives every test a folder of its own under HOME, named by suite and test, and empties it
// beforehand. Nothing is removed afterwards, so a failed test's database can still be inspected.
// HOME must be set.
class FreshStore : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(std::getenv("HOME")) / "stores" / info->test_suite_name() / info->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    }
    std::filesystem::path database() const { return folder_ / "kalvo7" / "settings.db"; }

    std::filesystem::path folder_;
};
