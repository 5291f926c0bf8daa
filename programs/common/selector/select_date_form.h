// SelectDateForm: the page selector window over a loaded PageSelection (the
// list, the buttons and the counter are the selector windows' own, see
// selector_window.h). The list "lsvHistory" shows one checkable row per page
// (page, first-learning day, reviews done, next day, today's status). The
// preview follows the list's current row, by click or by key, and after a
// restore: the page's words and review days, done ones in dark green, the ones
// to come in dark red.
#pragma once

#include "programs/common/api.h"
#include "programs/common/selector/page_selection.h"
#include "programs/common/selector/selector_window.h"

namespace SelectorMain {

class KALVO_MODULES_API SelectDateForm : public SelectorWindow {
    Q_OBJECT
public:
    explicit SelectDateForm(PageSelection& selection, QWidget* parent = nullptr);  // Form_Load

    int MarkedCount() const { return selection_.TickedCount(); }

protected:
    void ListFilled() override;
    void RowsRestored() override;

private:
    void PreviewWords(int page);
    void ShowPreview();  // of the current row's page

    PageSelection& selection_;
};

}  // namespace SelectorMain
