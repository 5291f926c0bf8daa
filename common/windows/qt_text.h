// GBK bytes and Qt strings, for the library's edges with Qt.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/text/gbk.h"

namespace brambix::windows_detail {

inline QString to_qstring(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }
inline std::string to_gbk(const QString& text) { return platform::utf8_to_gbk(text.toStdString()); }

}  // namespace brambix::windows_detail
