// SkinnedDialog: what every skinned dialog of the programs is at its load: a
// borderless modal dialog of its window table's size and controls, set up as a
// dialog (caption, centring, drag hook), its picture buttons calling the slot
// named after their Tag and "_click" (letter case ignored), drawn with the
// kit's look, and released at its unload. A dialog's own controls (text boxes,
// lists, drop-down lists) go over the table's rows.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <QDialog>
#include <QString>

#include "programs/common/api.h"
#include "window-kit/tables/window_table.h"

namespace window_kit {
class CInterface;
}

class KALVO_MODULES_API SkinnedDialog : public QDialog {
    Q_OBJECT
public:
    SkinnedDialog(const window_kit::WindowTable& table, QWidget* parent);
    ~SkinnedDialog() override;  // Form_Unload

    window_kit::CInterface* Interface() const { return interface_.get(); }

protected:
    // Gives the control the identity `name` and the place of the table's row
    // `row` (left where it is when the table has no such row).
    void PlaceOver(QWidget* control, const char* row, const char* name) const;
    // A control of the dialog's own over the row of its own name.
    void PlaceOver(QWidget* control, const char* name) const { PlaceOver(control, name, name); }
    template <typename Widget>
    Widget* PlaceOwn(Widget* control, const char* name) {
        PlaceOver(control, name);
        return control;
    }
    // A new standard control named `name` over the table's panel `panel`.
    template <typename Widget>
    Widget* PlaceOver(const char* panel, const char* name) {
        auto* control = new Widget(this);
        PlaceOver(control, panel, name);
        return control;
    }

    // The control of that name and Index, or nullptr.
    QWidget* Control(const char* name, int index = 0) const;
    // Sets the text of the label of that name and Index, when there is one.
    void SetLabelText(const char* name, int index, const QString& text);
    // The title band's label "lbTitle" of that Index in the title colour.
    void ColourTitle(int index);

    static QString Screen(std::string_view gbk);
    static std::string Gbk(const QString& text);

    void paintEvent(QPaintEvent* event) override;

private:
    const window_kit::WindowTable& table_;
    std::unique_ptr<window_kit::CInterface> interface_;
};
