// Presence: what window titles and window messages did between the suite's
// programs. A program registers a title (GBK bytes) while its window exists:
// that holds an exclusive flock on "<runtime folder>/<stem>.lock", so the title
// is free again the moment the process ends, however it ends. Another program
// asks whether the title is held, and may send the holder one message of a
// small fixed set over the Unix socket "<stem>.sock" beside it. The runtime
// folder is private to the user (mode 0700); the holder also checks that a
// sender runs as the same user and ignores any message outside the set. The
// stem is a hash of the title's bytes, so no title is ever used as a path.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/api.h"

namespace platform::presence {

// The messages a program may send a window: bring it to the front, close it, or
// one of the function keys that the dictionary window takes from its helpers.
enum class Message : std::int32_t {
    Activate = 1,
    Close = 2,
    KeyF4 = 0x73,
    KeyF5 = 0x74,
    KeyF6 = 0x75,
    KeyF9 = 0x78,
    KeyF10 = 0x79,
    KeyF11 = 0x7A,
    KeyF12 = 0x7B,
};

// The message of a code, when it is one of the set.
PLATFORM_API std::optional<Message> message_from_code(std::int32_t code);

// The name stem of a title's files: 16 hexadecimal digits.
PLATFORM_API std::string title_stem(std::string_view title);

// A title held for as long as the object lives.
class PLATFORM_API Registration {
public:
    // Holds the title; nullptr with `error` set when another holds it
    // (device_or_resource_busy) or the runtime folder or socket cannot be had.
    static std::unique_ptr<Registration> create(std::string_view title, std::error_code& error);
    ~Registration();
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

    const std::string& title() const { return title_; }
    // The socket to watch for readability (a window kit's socket notifier).
    int socket_fd() const { return socket_fd_; }
    // The messages that arrived, in order, without waiting.
    std::vector<Message> receive();

private:
    Registration() = default;
    std::string title_;
    std::string socket_path_;
    int lock_fd_ = -1;
    int socket_fd_ = -1;
};

// True while some process (this one included) holds the title.
PLATFORM_API bool window_exists(std::string_view title);

// Sends the message to the holder of the title; false when none holds it or the
// message cannot be delivered.
PLATFORM_API bool send_message(std::string_view title, Message message);

// The titles the suite's programs hold while they run, in the order the tray
// launcher's exit guard asks for them: the main program, the strip, the quiz,
// the dictionary program, the card program and the recorder (GBK).
inline constexpr std::string_view SuiteWindowTitles[] = {
    "Kalvo7.0", "Orvenda\xB4\xB0\xBF\xDA" /* Orvenda窗口 */, "Zumbrevalt", "Ombrel", "KalvoFerranquist", "talbrecht",
};

}  // namespace platform::presence
