// UnitDateForm: the unit selector window over a loaded UnitSelection, the unit
// twin of the page selector (its pictures are the page selector's; the list,
// the buttons and the counter are the selector windows' own, see
// selector_window.h). The list "lsvUnit" shows one checkable row per unit
// (number, first-learning day, reviews done, next day, today's status, title).
// A click on a row previews its unit in "lsPreview" and the seven day labels.
// The check box "ckSeperated" (分课复习, shown for host "kalvo" only) says
// whether the review window shows the chosen units one at a time; OK keeps it
// for every host.
#pragma once

#include <memory>

#include "programs/common/api.h"
#include "programs/common/selector/selector_window.h"
#include "programs/common/selector/unit_selection.h"

class QListWidget;

namespace window_kit {
class CCheckboxGroup;
}  // namespace window_kit

namespace SelectorMain {

class KALVO_MODULES_API UnitDateForm : public SelectorWindow {
    Q_OBJECT
public:
    explicit UnitDateForm(UnitSelection& selection, QWidget* parent = nullptr);  // Form_Load
    ~UnitDateForm() override;                                                   // Form_Unload

    QListWidget* Preview() const { return preview_; }
    int TickedCount() const { return selection_.TickedCount(); }
    // Ticks or unticks "ckSeperated" as a click on it does.
    void ToggleSeparately();

private:
    void PreviewWords(int unit);

    UnitSelection& selection_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
    QListWidget* preview_ = nullptr;
};

}  // namespace SelectorMain
