// UnitDateForm: the unit selector window over a loaded UnitSelection, the unit
// twin of the page selector (its pictures are the page selector's). The list
// "lsvUnit" shows one checkable row per unit (number, first-learning day,
// reviews done, next day, today's status, title); several rows can be
// highlighted at once. A click on a row previews its unit in "lsPreview" and
// the seven day labels. The check box "ckSeperated" (分课复习, shown for host
// "kalvo" only) says whether the review window shows the chosen units one at a
// time; OK keeps it for every host.
#pragma once

#include <memory>

#include <QDialog>

#include "programs/common/api.h"
#include "programs/common/selector/unit_selection.h"

class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace window_kit {
class CInterface;
class CCheckboxGroup;
}  // namespace window_kit

namespace SelectorMain {

class KALVO_MODULES_API UnitDateForm : public QDialog {
    Q_OBJECT
public:
    explicit UnitDateForm(UnitSelection& selection, QWidget* parent = nullptr);  // Form_Load
    ~UnitDateForm() override;                                                   // Form_Unload

    QTreeWidget* List() const { return list_; }
    QListWidget* Preview() const { return preview_; }
    int TickedCount() const { return selection_.TickedCount(); }
    // Ticks or unticks "ckSeperated" as a click on it does.
    void ToggleSeparately();

public slots:
    void btSelToday_Click();
    void btSelTodayAdd_Click();
    void btJustDone_click();
    void btBatMark_Click();
    void btBatDeMark_Click();
    void btRestore_Click();
    void btOk_click();
    void btCancel_click();
    void btWinClose_click();
    void btWinHelp_click();
    void btRecommend_Click();
    void btReviewAll_Click();
    void HandleWinMaxButton() {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ArrangeSrcDateList();
    void ShowTickedCount();
    void PreviewWords(int unit);
    void HighlightRows(ReviewState state);
    void TickHighlighted(bool ticked);
    void lsvUnit_ItemCheck(QTreeWidgetItem* item);
    void SyncHighlights();

    UnitSelection& selection_;
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
    QTreeWidget* list_ = nullptr;
    QListWidget* preview_ = nullptr;
    bool filling_ = false;  // item changes made by the window, not by the learner
};

}  // namespace SelectorMain
