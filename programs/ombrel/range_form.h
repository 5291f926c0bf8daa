// RangeForm: the dictionary's search range dialog, the decisions of
// range_core.h behind it. Its ten choices offer only the word lists that
// exist; "btSearch" applies the chosen range and re-runs the search of the
// main window in it, the dialog staying open; OK applies it and closes; Cancel
// and the close button leave the range as the last applied one. While it is
// loaded DICMAIN::DialogOpen is set.
#pragma once

#include <functional>
#include <memory>

#include <QDialog>

#include "programs/ombrel/range_core.h"

namespace window_kit {
class CInterface;
class CRadioGroup;
}  // namespace window_kit

class RangeForm : public QDialog {
    Q_OBJECT
public:
    // `current_range`: the program's range, changed as a range is applied;
    // `history_kind`: vcGetStringType of the history box's text; `left`: the
    // dialog's left edge on the screen (below 0: centred); `re_search`: the main
    // window's search again.
    RangeForm(dicrange::RangeTarget& target, int& current_range, int history_kind, int left,
              std::function<void()> re_search, QWidget* parent = nullptr);  // Form_Load
    ~RangeForm() override;                                                // Form_Unload

    // The chosen range; -1 for none.
    int Selected() const;
    bool SearchEnabled() const;
    // A press on the picture or the label of a range, as the mouse gives it.
    void PressRange(int range);

public slots:
    void btSearch_click();
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ChangeWildSearchRange();

    dicrange::RangeTarget& target_;
    int& current_range_;
    std::function<void()> re_search_;
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CRadioGroup> ranges_;
};
