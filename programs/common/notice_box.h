// The programs' answer to the libraries' notices: a plain message box with the
// notice's caption, icon and buttons, answering with the button pressed. Every
// program installs it once its QApplication exists.
#pragma once

#include "platform/notify/notify.h"
#include "programs/common/api.h"

namespace NoticeBox {

// Shows `notice` modally; kAnswerOk, kAnswerCancel, kAnswerRetry, kAnswerYes or kAnswerNo.
// A box closed without a button answers as its escape button (Cancel, No or OK).
KALVO_MODULES_API int Show(const platform::Notice& notice);

// Makes Show the process's notifier.
KALVO_MODULES_API void Install();

}  // namespace NoticeBox
