// The window reference of platform/ui over a QWidget, for the libraries'
// window-typed arguments. The reference follows the widget: once it is gone,
// queries answer empty values and commands do nothing. The "title" of a label,
// button or edit field is its text, as a control's window text is.
#pragma once

#include <QPointer>
#include <QWidget>

#include "common/api.h"
#include "platform/ui/window.h"

namespace brambix {

class BRAMBIX_API QtWindowRef final : public platform::WindowRef {
public:
    explicit QtWindowRef(QWidget* widget);

    void show() override;
    void hide() override;
    bool is_visible() const override;
    void move(int x, int y) override;
    void resize(int width, int height) override;
    platform::Rect frame() const override;
    void raise() override;
    void set_topmost(bool on) override;
    std::string title() const override;
    void set_title(std::string_view gbk) override;
    // Posted as a key press; the virtual-key code travels as the event's native key.
    void post_key_down(int virtual_key) override;
    void close() override;
    platform::Point caret_position() const override;

    QWidget* widget() const { return widget_; }

private:
    QPointer<QWidget> widget_;
};

// The Qt key of a desktop virtual-key code (Qt::Key_unknown when it has none).
BRAMBIX_API int qt_key_of_virtual_key(int virtual_key);

}  // namespace brambix
