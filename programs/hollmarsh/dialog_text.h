// A GBK text of the upgrade as the dialogs show it.
#pragma once

#include <string_view>

#include <QString>

#include "platform/text/gbk.h"

inline QString DialogText(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }
