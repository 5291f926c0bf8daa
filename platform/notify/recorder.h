// A notifier for tests: records every notice and answers with a fixed value.
// Installs itself on construction and puts the previous notifier back when it goes.
#pragma once

#include <vector>

#include "platform/notify/notify.h"

namespace platform {

class NoticeRecorder {
public:
    explicit NoticeRecorder(int answer = kAnswerOk)
        : previous_(set_notifier([this, answer](const Notice& n) {
              notices.push_back(n);
              return answer;
          })) {}
    ~NoticeRecorder() { set_notifier(std::move(previous_)); }
    NoticeRecorder(const NoticeRecorder&) = delete;
    NoticeRecorder& operator=(const NoticeRecorder&) = delete;

    std::vector<Notice> notices;

private:
    Notifier previous_;
};

}  // namespace platform
