// The notifier: where a library's own message boxes go. A program installs one
// that shows a real message box; tests install one that records the texts.
// Without one, notices go to standard error in UTF-8.
#pragma once

#include <functional>
#include <string>

#include "platform/api.h"

namespace platform {

enum class NoticeIcon { None, Information, Warning, Error, Question };
enum class NoticeButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };

// Results as a message box answers them.
enum NoticeAnswer { kAnswerOk = 1, kAnswerCancel = 2, kAnswerRetry = 4, kAnswerYes = 6, kAnswerNo = 7 };

struct Notice {
    std::string caption;  // GBK
    std::string text;     // GBK
    NoticeIcon icon = NoticeIcon::None;
    NoticeButtons buttons = NoticeButtons::Ok;
};

using Notifier = std::function<int(const Notice&)>;

// Installs a notifier and returns the one it replaces (empty for the default).
PLATFORM_API Notifier set_notifier(Notifier notifier);

// Shows a notice and returns the answer (the default answers OK, or Yes).
PLATFORM_API int notify(const Notice& notice);
PLATFORM_API int notify(const std::string& caption, const std::string& text, NoticeIcon icon = NoticeIcon::None);

}  // namespace platform
