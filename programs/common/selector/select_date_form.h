// SelectDateForm: the page selector window over a loaded PageSelection. The
// list "lsvHistory" shows one checkable row per page (page, first-learning
// day, reviews done, next day, today's status); several rows can be
// highlighted at once. The buttons highlight the rows due, overdue or
// reviewed today, tick or untick the highlighted rows, restore the ticked
// pages to never learned, and confirm the ticked pages (the window then
// closes with the choice written). A click on a row previews its page: the
// words and the review days, done ones in dark green, the ones to come in dark red.
#pragma once

#include <memory>

#include <QDialog>

#include "programs/common/api.h"
#include "programs/common/selector/page_selection.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace window_kit {
class CInterface;
}

namespace SelectorMain {

class KALVO_MODULES_API SelectDateForm : public QDialog {
    Q_OBJECT
public:
    explicit SelectDateForm(PageSelection& selection, QWidget* parent = nullptr);  // Form_Load
    ~SelectDateForm() override;                                                   // Form_Unload

    QTreeWidget* List() const { return list_; }
    int MarkedCount() const { return selection_.TickedCount(); }
    // The caption: "Kalvo2004 今日：" and today as mm-dd-yyyy (GBK).
    static std::string CaptionFor(caddock::DaySerial today);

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
    void ShowMarkedCount();
    void PreviewWords(int page);
    void ShowPreview();  // of the current row's page
    void HighlightRows(ReviewState state);
    void TickHighlighted(bool ticked);
    void lsvHistory_ItemCheck(QTreeWidgetItem* item);
    void SyncHighlights();

    PageSelection& selection_;
    std::unique_ptr<window_kit::CInterface> interface_;
    QTreeWidget* list_ = nullptr;
    bool filling_ = false;  // item changes made by the window, not by the learner
};

}  // namespace SelectorMain
