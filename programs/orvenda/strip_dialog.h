// StripDialog: what the strip's small dialogs share: a borderless modal dialog
// of its table's size and controls, set up as a dialog, its picture buttons
// calling the slot named after their Tag and "_click", drawn with the kit's
// look and released when it goes. The window's own controls (lists, drop-down
// lists, the scroll bar) go over the table's panels of the same name. Escape
// and the window manager's close act as the close box.
#pragma once

#include <memory>
#include <string_view>

#include <QDialog>
#include <QString>

#include "window-kit/tables/window_table.h"

namespace window_kit {
class CInterface;
}

class StripDialog : public QDialog {
    Q_OBJECT
public:
    StripDialog(const window_kit::WindowTable& table, QWidget* parent);
    ~StripDialog() override;  // Form_Unload

    window_kit::CInterface* Interface() const { return interface_.get(); }
    // Shows the dialog modally; true when it was left through OK.
    bool ShowModal();

public slots:
    virtual void btWinClose_click();

protected:
    // Places a control of the window's own over the table's row of that name.
    template <typename Control>
    Control* PlaceOwn(Control* control, const char* name) {
        PlaceOver(control, name);
        return control;
    }
    void PlaceOver(QWidget* control, const char* name) const;
    QWidget* Control(const char* name, int index = 0) const;
    static QString Screen(std::string_view gbk);
    static std::string Gbk(const QString& text);
    void reject() override;
    void paintEvent(QPaintEvent* event) override;

private:
    const window_kit::WindowTable& table_;
    std::unique_ptr<window_kit::CInterface> interface_;
};
