// The event filter through which a kit object hears the window's own mouse
// moves (its background, and labels that let moves through), to end a hover
// look. Owned by the kit object, so the hook ends with it. Internal to the kit.
#pragma once

#include <functional>

#include <QEvent>
#include <QObject>

namespace window_kit::detail {

class FormMouseMoves : public QObject {
public:
    explicit FormMouseMoves(std::function<void()> on_move) : on_move_(std::move(on_move)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) on_move_();
        return false;
    }

private:
    std::function<void()> on_move_;
};

}  // namespace window_kit::detail
