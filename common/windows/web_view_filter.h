// The web-view filter: a view shows no context menu, reacts to no Ctrl shortcut
// and runs no menu command. A right press or release reaches the view as the
// left one, the Ctrl key as the key C, a key with Ctrl held as the plain key, and
// context-menu requests are swallowed. A view that scrolls (QTextBrowser) gets
// the filter on its viewport too, where its mouse events arrive. The views stand
// in a per-process table; removing takes the view's own entry out, in any order.
#pragma once

#include <QObject>
#include <cstddef>

#include "common/api.h"

class QWidget;

namespace brambix {

inline constexpr std::size_t kWebViewTableSize = 20;

// Installs (non-zero) or removes the filter; nothing for a null window or a full table.
BRAMBIX_API void vcSetWebCtrlWndProc(QWidget* window, int on);

class WebCtrlProc : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace brambix
