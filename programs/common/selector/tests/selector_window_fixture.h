// What the selector's window tests share: texts on screen from GBK, a label's
// text by its control name, and the default skin for the pictures.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

#include <QLabel>
#include <QString>
#include <QWidget>

#include "platform/text/gbk.h"
#include "window-kit/control_identity.h"
#include "window-kit/skin_root.h"

namespace selector_test {

inline QString Utf(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

inline QString LabelText(QWidget* form, const char* name, int index = 0) {
    auto* label = qobject_cast<QLabel*>(window_kit::controlByIndex(form, name, index));
    return label ? label->text() : QString("<missing>");
}

// The default skin for the pictures, the kit's root back afterwards.
class DefaultSkin {
public:
    DefaultSkin() : previous_(window_kit::SkinRoot()) {
        if (const char* skin = std::getenv("KALVO_DEFAULT_SKIN_DIR"))
            window_kit::SetSkinRoot(std::string(skin) + "/kalvointerface");
    }
    ~DefaultSkin() { window_kit::SetSkinRoot(previous_); }
    DefaultSkin(const DefaultSkin&) = delete;
    DefaultSkin& operator=(const DefaultSkin&) = delete;

private:
    std::string previous_;
};

}  // namespace selector_test
