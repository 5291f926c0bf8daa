// The programs' answer to the libraries' notices: a plain message box with the
// notice's caption, icon and buttons, answering with the button pressed. Every
// program installs it once its QApplication exists.
#pragma once

#include "platform/notify/notify.h"
#include "programs/common/api.h"

class QMessageBox;
class QString;

namespace NoticeBox {

// What a window manager's title bar takes beside the title: its icon and buttons.
inline constexpr int kTitleBarReserve = 150;
// The width a window needs for its whole title `title` in its title bar.
KALVO_MODULES_API int TitleWidth(const QString& title);
// Widens a plain box to its title's width.
KALVO_MODULES_API void FitTitle(QMessageBox& box);

// Shows `notice` modally; kAnswerOk, kAnswerCancel, kAnswerRetry, kAnswerYes or kAnswerNo.
// A box closed without a button answers as its escape button (Cancel, No or OK).
KALVO_MODULES_API int Show(const platform::Notice& notice);

// Makes Show the process's notifier.
KALVO_MODULES_API void Install();

}  // namespace NoticeBox
