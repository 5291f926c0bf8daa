/*
 * Delivers notices to one process-wide notifier, or prints them to standard error as UTF-8 when
 * none is installed. The mutex guards the slot that set_notifier swaps and notify reads.
 */
#include "platform/notify/notify.h"

#include <cstdio>
#include <mutex>

#include "platform/text/gbk.h"

namespace platform {
namespace {

std::mutex g_mutex;
Notifier g_notifier;

int default_notifier(const Notice& notice) {
    std::string caption = gbk_to_utf8(notice.caption);
    std::string text = gbk_to_utf8(notice.text);
    std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
    bool yes_no = notice.buttons == NoticeButtons::YesNo || notice.buttons == NoticeButtons::YesNoCancel;
    return yes_no ? kAnswerYes : kAnswerOk;
}

}  // namespace

Notifier set_notifier(Notifier notifier) {
    std::lock_guard lock(g_mutex);
    Notifier previous = std::move(g_notifier);
    g_notifier = std::move(notifier);
    return previous;
}

int notify(const Notice& notice) {
    Notifier current;
    {
        // Only the copy is made under the lock; the call comes after it, so a notifier may itself
        // call notify or set_notifier without deadlock.
        std::lock_guard lock(g_mutex);
        current = g_notifier;
    }
    return current ? current(notice) : default_notifier(notice);
}

int notify(const std::string& caption, const std::string& text, NoticeIcon icon) {
    return notify(Notice{caption, text, icon, NoticeButtons::Ok});
}

}  // namespace platform
