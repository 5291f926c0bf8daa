#include "platform/presence/presence.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/folders/folders.h"

namespace platform::presence {
namespace {

constexpr Message kMessages[] = {Message::Activate, Message::Close,  Message::KeyF4,  Message::KeyF5, Message::KeyF6,
                                 Message::KeyF9,    Message::KeyF10, Message::KeyF11, Message::KeyF12};
constexpr const char* kLockSuffix = ".lock";
constexpr const char* kSocketSuffix = ".sock";
constexpr int kMessageBytes = 4;
constexpr int kListenBacklog = 16;
// Someone asking whether the title is held takes the lock for a moment; a
// starting holder waits that long before it takes the title as held.
constexpr int kLockAttempts = 50;
constexpr auto kLockRetryPause = std::chrono::milliseconds(5);
constexpr timeval kMessageTimeout = {0, 200000};

std::error_code last_error() { return {errno, std::generic_category()}; }

// A socket address for <folder>/<name>: the path itself when it fits, else the
// same file reached through an open descriptor of the folder, for runtime
// folders too deep for sun_path. `folder_fd` is closed by the caller (-1 if unused).
bool socket_address(const std::string& folder, const std::string& name, sockaddr_un& address, int& folder_fd) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    folder_fd = -1;
    std::string path = folder + "/" + name;
    if (path.size() >= sizeof address.sun_path) {
        folder_fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder_fd < 0) return false;
        path = "/proc/self/fd/" + std::to_string(folder_fd) + "/" + name;
        if (path.size() >= sizeof address.sun_path) return false;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

struct FolderFd {
    int fd = -1;
    ~FolderFd() {
        if (fd >= 0) ::close(fd);
    }
};

// The lock file of a title in an existing runtime folder, opened for reading.
int open_existing_lock(std::string_view title) {
    std::string folder = runtime_folder_path();
    if (folder.empty()) return -1;
    std::string path = folder + "/" + title_stem(title) + kLockSuffix;
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
}

void encode(std::int32_t code, unsigned char bytes[kMessageBytes]) {
    auto u = static_cast<std::uint32_t>(code);
    for (int i = 0; i < kMessageBytes; ++i) bytes[i] = static_cast<unsigned char>(u >> (8 * i));
}

std::int32_t decode(const unsigned char bytes[kMessageBytes]) {
    std::uint32_t u = 0;
    for (int i = 0; i < kMessageBytes; ++i) u |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return static_cast<std::int32_t>(u);
}

// One message from an accepted connection, when it comes from this user and is one of the set.
std::optional<Message> read_message(int connection) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid())
        return std::nullopt;
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &kMessageTimeout, sizeof kMessageTimeout);
    unsigned char bytes[kMessageBytes];
    std::size_t got = 0;
    while (got < sizeof bytes) {
        ssize_t n = ::recv(connection, bytes + got, sizeof bytes - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return std::nullopt;
        got += static_cast<std::size_t>(n);
    }
    return message_from_code(decode(bytes));
}

}  // namespace

std::optional<Message> message_from_code(std::int32_t code) {
    for (Message m : kMessages)
        if (static_cast<std::int32_t>(m) == code) return m;
    return std::nullopt;
}

std::string title_stem(std::string_view title) {
    // 64-bit FNV-1a over the bytes.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (char c : title) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ULL;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string stem(16, '0');
    for (int i = 15; i >= 0; --i, hash >>= 4) stem[static_cast<std::size_t>(i)] = kHex[hash & 0xF];
    return stem;
}

std::unique_ptr<Registration> Registration::create(std::string_view title, std::error_code& error) {
    error.clear();
    std::string folder = ensure_runtime_folder(error);
    if (folder.empty()) return nullptr;
    std::unique_ptr<Registration> self(new Registration);
    self->title_ = title;
    const std::string stem = title_stem(title);

    std::string lock_path = folder + "/" + stem + kLockSuffix;
    self->lock_fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (self->lock_fd_ < 0) {
        error = last_error();
        return nullptr;
    }
    bool locked = false;
    for (int attempt = 0; attempt < kLockAttempts && !locked; ++attempt) {
        if (::flock(self->lock_fd_, LOCK_EX | LOCK_NB) == 0) {
            locked = true;
        } else if (errno == EWOULDBLOCK) {
            std::this_thread::sleep_for(kLockRetryPause);
        } else {
            error = last_error();
            return nullptr;
        }
    }
    if (!locked) {
        error = std::make_error_code(std::errc::device_or_resource_busy);
        return nullptr;
    }
    // The title in the file only helps a person looking into the folder.
    if (::ftruncate(self->lock_fd_, 0) == 0) {
        [[maybe_unused]] ssize_t written = ::write(self->lock_fd_, title.data(), title.size());
    }

    // The title is ours now: a socket left by a holder that died is stale.
    std::string socket_name = stem + kSocketSuffix;
    self->socket_path_ = folder + "/" + socket_name;
    ::unlink(self->socket_path_.c_str());
    self->socket_fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    FolderFd folder_fd;
    if (self->socket_fd_ < 0 || !socket_address(folder, socket_name, address, folder_fd.fd) ||
        ::bind(self->socket_fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(self->socket_fd_, kListenBacklog) != 0) {
        error = last_error();
        if (!error) error = std::make_error_code(std::errc::filename_too_long);
        return nullptr;
    }
    return self;
}

Registration::~Registration() {
    if (socket_fd_ >= 0) {
        ::close(socket_fd_);
        // Still under the lock, so no new holder's socket is removed.
        if (lock_fd_ >= 0 && !socket_path_.empty()) ::unlink(socket_path_.c_str());
    }
    // The lock file stays: removing it could let two holders lock two files of one name.
    if (lock_fd_ >= 0) ::close(lock_fd_);
}

std::vector<Message> Registration::receive() {
    std::vector<Message> messages;
    if (socket_fd_ < 0) return messages;
    for (;;) {
        int connection = ::accept4(socket_fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR) continue;
            break;  // EAGAIN: nothing more waiting
        }
        if (auto message = read_message(connection)) messages.push_back(*message);
        ::close(connection);
    }
    return messages;
}

bool window_exists(std::string_view title) {
    int fd = open_existing_lock(title);
    if (fd < 0) return false;
    bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // releases the shared lock when it was taken
    return held;
}

bool send_message(std::string_view title, Message message) {
    if (!window_exists(title)) return false;
    std::string folder = runtime_folder_path();
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_un address{};
    FolderFd folder_fd;
    bool sent = false;
    if (socket_address(folder, title_stem(title) + kSocketSuffix, address, folder_fd.fd) &&
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        unsigned char bytes[kMessageBytes];
        encode(static_cast<std::int32_t>(message), bytes);
        sent = ::send(fd, bytes, sizeof bytes, MSG_NOSIGNAL) == static_cast<ssize_t>(sizeof bytes);
    }
    ::close(fd);
    return sent;
}

}  // namespace platform::presence
