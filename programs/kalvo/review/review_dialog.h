// ReviewDialog: what the review window's tool dialogs share: a borderless
// modal dialog of its table's size and controls, set up as a dialog, its
// picture buttons calling the slot named after their Tag and "_click" (letter
// case ignored), drawn with the kit's look, and released at its unload. The
// windows' own controls (text boxes, lists) go over the table's panels.
#pragma once

#include <memory>
#include <string_view>

#include <QDialog>
#include <QString>

#include "window-kit/tables/window_table.h"

namespace window_kit {
class CInterface;
}

class ReviewDialog : public QDialog {
    Q_OBJECT
public:
    ReviewDialog(const window_kit::WindowTable& table, QWidget* parent);
    ~ReviewDialog() override;  // Form_Unload

    window_kit::CInterface* Interface() const { return interface_.get(); }

protected:
    // Places a control of the window's own over the table's row of that name.
    template <typename Control>
    Control* PlaceOwn(Control* control, const char* name) {
        PlaceOver(control, name);
        return control;
    }
    void PlaceOver(QWidget* control, const char* name) const;  // with the row's name as identity
    void SetLabelText(const char* name, int index, const QString& text);
    static QString Screen(std::string_view gbk);
    void paintEvent(QPaintEvent* event) override;

private:
    const window_kit::WindowTable& table_;
    std::unique_ptr<window_kit::CInterface> interface_;
};
