/*
 * Exercises title registration and message passing with real lock files and sockets, inside one
 * process and between forked ones. A test holds a Registration, sends to its title through
 * send_message or a raw socket, and drains the holder with wait_and_receive. A title becomes free
 * again when its holder goes out of scope or its process ends, which is what lets tests reuse one.
 * The last two tests redirect the runtime folder through environment variables, so HOME and
 * XDG_RUNTIME_DIR must be set beforehand.
 */
#include "platform/presence/presence.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/folders/folders.h"

namespace pp = platform::presence;

namespace {

// "\x4F\x72\x76\x65\x6E\x64\x61\xB4\xB0\xBF\xDA" is "Orvenda窗口" in GBK.
const std::string kStripTitle = "Orvenda\xB4\xB0\xBF\xDA";

// Waits for the registration's socket to become readable, then takes its messages.
std::vector<pp::Message> wait_and_receive(pp::Registration& holder, int want) {
    std::vector<pp::Message> all;
    // At most 50 polls of 100 ms, so a message that never comes ends the wait after about five
    // seconds with a short result. More than `want` may come back, because receive() takes all
    // that is waiting.
    for (int round = 0; round < 50 && static_cast<int>(all.size()) < want; ++round) {
        pollfd p{holder.socket_fd(), POLLIN, 0};
        ::poll(&p, 1, 100);
        for (pp::Message m : holder.receive()) all.push_back(m);
    }
    return all;
}

TEST(Presence, RegisterFindAndRelease) {
    std::error_code error;
    EXPECT_FALSE(pp::window_exists(kStripTitle));
    {
        auto holder = pp::Registration::create(kStripTitle, error);
        ASSERT_TRUE(holder) << error.message();
        // The check opens the lock file afresh, and flock conflicts between separate opens even
        // within one process, so a holder sees its own title as held.
        EXPECT_TRUE(pp::window_exists(kStripTitle));
        EXPECT_FALSE(pp::window_exists("Orvenda7.0"));

        // Takes about a quarter of a second to fail: create() tries the lock 50 times with 5 ms
        // pauses before it reports busy.
        auto second = pp::Registration::create(kStripTitle, error);
        EXPECT_FALSE(second);
        EXPECT_EQ(error, std::errc::device_or_resource_busy);
    }
    // The lock file is still there; the answer is false because the shared lock can now be taken.
    EXPECT_FALSE(pp::window_exists(kStripTitle));
    auto again = pp::Registration::create(kStripTitle, error);
    EXPECT_TRUE(again);
}

TEST(Presence, FilesAreNamedByAHashInAPrivateFolder) {
    std::error_code error;
    // A title that would be a dangerous path if it were one.
    const std::string title = "../../x/\xB4\xB0";
    auto holder = pp::Registration::create(title, error);
    ASSERT_TRUE(holder);
    std::string stem = pp::title_stem(title);
    EXPECT_EQ(stem.size(), 16u);
    EXPECT_EQ(stem.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(pp::title_stem("a"), pp::title_stem("b"));
    std::filesystem::path folder = platform::runtime_folder_path();
    EXPECT_TRUE(std::filesystem::exists(folder / (stem + ".lock")));
    EXPECT_TRUE(std::filesystem::exists(folder / (stem + ".sock")));
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(Presence, MessagesOfTheSetArriveInOrder) {
    std::error_code error;
    auto holder = pp::Registration::create("Zumbrevalt", error);
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->receive().empty());
    // One thread can send and then receive: connect succeeds once the connection is queued on the
    // listening socket, and the four bytes wait in its buffer until receive() accepts. Connections
    // are accepted in the order they were made.
    ASSERT_TRUE(pp::send_message("Zumbrevalt", pp::Message::Activate));
    ASSERT_TRUE(pp::send_message("Zumbrevalt", pp::Message::KeyF9));
    ASSERT_TRUE(pp::send_message("Zumbrevalt", pp::Message::Close));
    EXPECT_EQ(wait_and_receive(*holder, 3),
              (std::vector<pp::Message>{pp::Message::Activate, pp::Message::KeyF9, pp::Message::Close}));
    EXPECT_FALSE(pp::send_message("Nobody", pp::Message::Close));
}

TEST(Presence, AnythingOutsideTheSetIsIgnored) {
    std::error_code error;
    auto holder = pp::Registration::create("TarvinHalcyrn", error);
    ASSERT_TRUE(holder);
    std::string path = platform::runtime_folder_path() + "/" + pp::title_stem("TarvinHalcyrn") + ".sock";
    // Goes round send_message to deliver bytes that it would never produce.
    auto raw_send = [&](std::string_view bytes) {
        int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.data(), path.size());
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::send(fd, bytes.data(), bytes.size(), 0);
        ::close(fd);
    };
    // The low byte comes first: 0xE7 + 0x03 * 256 = 231 + 768 = 999. The length is explicit
    // because the zero bytes would otherwise end the string.
    raw_send(std::string("\xE7\x03\0\0", 4));  // 999
    // Closing the socket gives the reader end of stream after two bytes, so it gives up without
    // waiting for its timeout.
    raw_send("ab");                            // too short
    raw_send("");                              // nothing at all
    raw_send(std::string("\x02\0\0\0", 4));    // Close, the only real one
    EXPECT_EQ(wait_and_receive(*holder, 1), std::vector<pp::Message>{pp::Message::Close});
    EXPECT_TRUE(holder->receive().empty());
    EXPECT_FALSE(pp::message_from_code(0));
    EXPECT_EQ(pp::message_from_code(0x7B), pp::Message::KeyF12);
}

TEST(Presence, AHolderKilledWithSigkillFreesItsTitleAtOnce) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::error_code error;
        auto holder = pp::Registration::create(kStripTitle, error);
        char ok = holder ? 'y' : 'n';
        [[maybe_unused]] ssize_t n = ::write(ready[1], &ok, 1);
        // Never returns, so the holder's destructor cannot run and only the kernel can release the
        // title.
        for (;;) ::pause();
    }
    char ok = 0;
    // Blocks until the child has reported, so the checks below cannot run before the title is
    // held.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    EXPECT_TRUE(pp::window_exists(kStripTitle));
    std::error_code error;
    EXPECT_FALSE(pp::Registration::create(kStripTitle, error));

    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Reaping the child first ensures its descriptors are closed, and the lock with them, before
    // the title is checked.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(pp::window_exists(kStripTitle));
    EXPECT_FALSE(pp::send_message(kStripTitle, pp::Message::Activate));  // its socket is left, but dead
    // The dead socket file still occupies the name; create() unlinks it under the lock, as bind
    // would otherwise fail.
    auto successor = pp::Registration::create(kStripTitle, error);
    ASSERT_TRUE(successor) << error.message();
    ASSERT_TRUE(pp::send_message(kStripTitle, pp::Message::Activate));
    EXPECT_EQ(wait_and_receive(*successor, 1), std::vector<pp::Message>{pp::Message::Activate});
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(Presence, MessagesBetweenProcesses) {
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::error_code error;
        auto holder = pp::Registration::create("Kalvo7.0", error);
        char state = holder ? 'r' : 'n';
        [[maybe_unused]] ssize_t n = ::write(report[1], &state, 1);
        if (!holder) _exit(1);
        auto got = wait_and_receive(*holder, 1);
        // The exit code tells the parent what happened: 0 for the expected message, 1 for no
        // title, 2 for anything else. _exit keeps the child from running on into the parent's test
        // code.
        _exit(got.size() == 1 && got[0] == pp::Message::Close ? 0 : 2);
    }
    char state = 0;
    ASSERT_EQ(::read(report[0], &state, 1), 1);
    ASSERT_EQ(state, 'r');
    ASSERT_TRUE(pp::send_message("Kalvo7.0", pp::Message::Close));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(pp::window_exists("Kalvo7.0"));
    ::close(report[0]);
    ::close(report[1]);
}

TEST(Presence, ADeepRuntimeFolderStillWorks) {
    // The 120-letter folder name alone exceeds the 108 bytes of sun_path on Linux, so bind and
    // connect both have to go through /proc/self/fd.
    std::string deep = std::string(std::getenv("HOME")) + "/deep/" + std::string(120, 'r');
    std::filesystem::create_directories(deep);
    std::string saved = std::getenv("XDG_RUNTIME_DIR");
    setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
    {
        std::error_code error;
        auto holder = pp::Registration::create("Deep", error);
        ASSERT_TRUE(holder) << error.message();
        ASSERT_TRUE(pp::send_message("Deep", pp::Message::KeyF4));
        EXPECT_EQ(wait_and_receive(*holder, 1), std::vector<pp::Message>{pp::Message::KeyF4});
    }
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
}

TEST(Presence, WithoutXdgRuntimeDirAPrivateTemporaryFolder) {
    std::string saved = std::getenv("XDG_RUNTIME_DIR");
    std::string temporary = std::string(std::getenv("HOME")) + "/tmp";
    std::filesystem::create_directories(temporary);
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", temporary.c_str(), 1);
    {
        std::error_code error;
        auto holder = pp::Registration::create("NoRuntime", error);
        ASSERT_TRUE(holder) << error.message();
        EXPECT_TRUE(pp::window_exists("NoRuntime"));
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(platform::runtime_folder_path().rfind(temporary + "/kalvo7-", 0), 0u);
    }
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    unsetenv("TMPDIR");
}

}  // namespace
