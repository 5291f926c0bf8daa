// Several programs save at once: none of their values may be lost.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/settings/settings.h"
#include "platform/settings/tests/store_fixture.h"

namespace ps = platform::settings;

namespace {

using SettingsConcurrency = FreshStore;

constexpr int kWriters = 2;
constexpr int kValuesEach = 1000;

// Saves this writer's values, rewriting one value every writer shares; the number of failures.
int save_values(int writer) {
    int failures = 0;
    for (int i = 0; i < kValuesEach; ++i) {
        std::string key = "w" + std::to_string(writer) + "-" + std::to_string(i);
        if (!ps::save("race", "values", key, std::to_string(i))) ++failures;
        if (!ps::save("race", "shared", "last", key)) ++failures;
    }
    return failures;
}

TEST_F(SettingsConcurrency, TwoProcessesSavingAtOnceLoseNothing) {
    ps::save("race", "setup", "k", "v");  // the parent's connection must not leak into the children
    pid_t children[kWriters];
    for (int w = 0; w < kWriters; ++w) {
        children[w] = fork();
        ASSERT_GE(children[w], 0);
        if (children[w] == 0) _exit(save_values(w) == 0 ? 0 : 1);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer saw a failed save";
    }
    auto values = ps::list("race", "values");
    EXPECT_EQ(values.size(), static_cast<std::size_t>(kWriters * kValuesEach));
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kValuesEach; i += 97)
            EXPECT_EQ(ps::get("race", "values", "w" + std::to_string(w) + "-" + std::to_string(i), "lost"),
                      std::to_string(i));
    std::string last = ps::get("race", "shared", "last", "");
    EXPECT_TRUE(last == "w0-999" || last == "w1-999") << last;
}

}  // namespace
