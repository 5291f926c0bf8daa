// planForm: the study plan window over a loaded GroupPlan. The list
// "lsvGroup" shows the groups (number, how much is learned, earliest and
// latest first-learning day; a notebook's rows the number alone), one row
// highlighted at a time; "lsPreview" the highlighted group's words. The
// sentence under the list takes the number of groups to learn from the
// highlighted one ("teGroups"); the box "teGroupPage" the pages per group for
// a regroup. Learn writes the two pages and closes the window; Leave and the
// close button close it without a choice; a reset asks first.
#pragma once

#include <memory>

#include <QDialog>

#include "programs/common/api.h"
#include "programs/common/selector/group_plan.h"

class QLineEdit;
class QListWidget;
class QTreeWidget;

namespace window_kit {
class CInterface;
}

namespace SelectorMain {

class KALVO_MODULES_API planForm : public QDialog {
    Q_OBJECT
public:
    explicit planForm(GroupPlan& plan, QWidget* parent = nullptr);  // Form_Load
    ~planForm() override;                                          // Form_Unload

    QTreeWidget* List() const { return list_; }
    QListWidget* Preview() const { return preview_; }
    QLineEdit* GroupsBox() const { return groups_box_; }
    QLineEdit* PagesPerGroupBox() const { return pages_box_; }
    // The highlighted row's group number (1-based); 0 when no row is highlighted.
    int HighlightedGroup() const;
    void HighlightGroup(int group);  // 1-based, as a click on the row does

public slots:
    void btLearnThis_click();
    void btRecover_click();
    void btReGroup_click();
    void btExit_click();
    void btWinClose_click();
    void HandleWinMaxButton() {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ArrangeGroupList();
    void lsvGroup_Click();

    GroupPlan& plan_;
    std::unique_ptr<window_kit::CInterface> interface_;
    QTreeWidget* list_ = nullptr;
    QListWidget* preview_ = nullptr;
    QLineEdit* groups_box_ = nullptr;
    QLineEdit* pages_box_ = nullptr;
};

}  // namespace SelectorMain
