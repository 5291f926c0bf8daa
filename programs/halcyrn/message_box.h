// The launcher's messages: plain message boxes with the notice's caption and
// text and Qt's own button texts in Chinese, as the launcher's notifier.
#pragma once

#include <memory>

#include "platform/notify/notify.h"

class QApplication;
class QMessageBox;

namespace HalcyrnMessages {

// The box a notice is shown in (not yet shown).
std::unique_ptr<QMessageBox> MessageBoxFor(const platform::Notice& notice);

// Loads Qt's Chinese texts into the application and makes the boxes the process's notifier.
void Install(QApplication& application);

}  // namespace HalcyrnMessages
