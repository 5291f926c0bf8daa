#include "platform/folders/folders.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace fs = std::filesystem;

namespace {

const char* const kVariables[] = {"HOME", "KALVO_HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "TMPDIR"};

// Each test sets the environment it needs in a private folder; the variables are
// put back afterwards.
class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            saved[name] = value ? std::optional<std::string>(value) : std::nullopt;
        }
        std::string pattern = (fs::current_path() / "folders-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    void set(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }
    void unset(const char* name) { ::unsetenv(name); }
    static mode_t mode_of(const std::string& path) {
        struct stat st;
        return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }

    std::map<std::string, std::optional<std::string>> saved;
    std::string root;
};

}  // namespace

TEST_F(FoldersTest, InstallationFolderFromTheEnvironment) {
    set("HOME", root + "/home");
    set("XDG_DATA_HOME", root + "/data");
    set("KALVO_HOME", root + "/kalvo");
    EXPECT_EQ(platform::installation_folder(), root + "/kalvo");
    EXPECT_EQ(platform::windows_folder(), root + "/kalvo/system");

    unset("KALVO_HOME");
    EXPECT_EQ(platform::installation_folder(), root + "/data/kalvo7");
    EXPECT_EQ(platform::windows_folder(), root + "/data/kalvo7/system");

    set("KALVO_HOME", "");                // empty: ignored
    set("XDG_DATA_HOME", "relative/dir");  // not absolute: ignored
    EXPECT_EQ(platform::installation_folder(), root + "/home/.local/share/kalvo7");
    unset("XDG_DATA_HOME");
    set("KALVO_HOME", root + "/kalvo/");  // a trailing separator is dropped
    EXPECT_EQ(platform::installation_folder(), root + "/kalvo");
}

TEST_F(FoldersTest, FontsSettingsAndTemporaryFolders) {
    set("HOME", root + "/home");
    set("XDG_DATA_HOME", root + "/data");
    set("XDG_CONFIG_HOME", root + "/config");
    set("TMPDIR", root + "/tmp");
    EXPECT_EQ(platform::fonts_folder(), root + "/data/fonts");
    EXPECT_EQ(platform::settings_folder(), root + "/config/kalvo7");
    EXPECT_EQ(platform::temporary_folder(), root + "/tmp");
    unset("XDG_DATA_HOME");
    unset("XDG_CONFIG_HOME");
    unset("TMPDIR");
    EXPECT_EQ(platform::fonts_folder(), root + "/home/.local/share/fonts");
    EXPECT_EQ(platform::settings_folder(), root + "/home/.config/kalvo7");
    EXPECT_EQ(platform::temporary_folder(), "/tmp");
    unset("HOME");
    EXPECT_FALSE(platform::home_folder().empty());  // the password database's home
}

TEST_F(FoldersTest, EnsureCreatesOnDemand) {
    set("KALVO_HOME", root + "/a/b/kalvo7");
    set("XDG_CONFIG_HOME", root + "/config");
    set("XDG_DATA_HOME", root + "/data");
    std::error_code error;
    EXPECT_EQ(platform::ensure_windows_folder(error), root + "/a/b/kalvo7/system");
    EXPECT_FALSE(error);
    EXPECT_TRUE(fs::is_directory(root + "/a/b/kalvo7/system"));
    EXPECT_EQ(platform::ensure_installation_folder(error), root + "/a/b/kalvo7");
    EXPECT_EQ(platform::ensure_settings_folder(error), root + "/config/kalvo7");
    EXPECT_EQ(platform::ensure_fonts_folder(error), root + "/data/fonts");
    EXPECT_TRUE(fs::is_directory(root + "/data/fonts"));

    // A file in the way is reported, not replaced.
    std::ofstream(root + "/blocker") << "x";
    set("KALVO_HOME", root + "/blocker/kalvo7");
    EXPECT_EQ(platform::ensure_installation_folder(error), "");
    EXPECT_EQ(error, std::errc::not_a_directory);
    EXPECT_TRUE(fs::is_regular_file(root + "/blocker"));
    EXPECT_FALSE(platform::make_folders(root + "/blocker", error));
    EXPECT_EQ(error, std::errc::not_a_directory);
    EXPECT_FALSE(platform::make_folders("", error));
    EXPECT_TRUE(platform::make_folders(root + "/x//y/", error));
    EXPECT_TRUE(fs::is_directory(root + "/x/y"));
}

TEST_F(FoldersTest, RuntimeFolderUnderXdgRuntimeDir) {
    set("XDG_RUNTIME_DIR", root + "/run");
    EXPECT_EQ(platform::runtime_folder_path(), root + "/run/kalvo7");
    std::error_code error;
    EXPECT_EQ(platform::ensure_runtime_folder(error), root + "/run/kalvo7");
    EXPECT_FALSE(error);
    EXPECT_EQ(mode_of(root + "/run/kalvo7"), 0700u);
    EXPECT_EQ(platform::ensure_runtime_folder(error), root + "/run/kalvo7");  // again: fine
}

TEST_F(FoldersTest, RuntimeFolderWithoutXdgRuntimeDirIsPrivate) {
    unset("XDG_RUNTIME_DIR");
    set("TMPDIR", root);
    const std::string expected = root + "/kalvo7-" + std::to_string(::getuid());
    EXPECT_EQ(platform::runtime_folder_path(), expected);
    std::error_code error;
    EXPECT_EQ(platform::ensure_runtime_folder(error), expected);
    EXPECT_EQ(mode_of(expected), 0700u);

    // Wider rights: refused and left as they are.
    ASSERT_EQ(::chmod(expected.c_str(), 0755), 0);
    EXPECT_EQ(platform::ensure_runtime_folder(error), "");
    EXPECT_EQ(error, std::errc::permission_denied);
    EXPECT_EQ(mode_of(expected), 0755u);

    // A link planted in its place: refused even when it points at a good folder.
    fs::remove(expected);
    fs::create_directory(root + "/elsewhere");
    ASSERT_EQ(::chmod((root + "/elsewhere").c_str(), 0700), 0);
    fs::create_directory_symlink(root + "/elsewhere", expected);
    EXPECT_EQ(platform::ensure_runtime_folder(error), "");
    EXPECT_EQ(error, std::errc::permission_denied);

    // A file in its place.
    fs::remove(expected);
    std::ofstream(expected) << "x";
    EXPECT_EQ(platform::ensure_runtime_folder(error), "");
    EXPECT_EQ(error, std::errc::permission_denied);
}

TEST_F(FoldersTest, RuntimeFolderOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a folder to another user";
    unset("XDG_RUNTIME_DIR");
    set("TMPDIR", root);
    const std::string path = platform::runtime_folder_path();
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    std::error_code error;
    EXPECT_EQ(platform::ensure_runtime_folder(error), "");
    EXPECT_EQ(error, std::errc::permission_denied);
}
