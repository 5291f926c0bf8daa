// PrintCardForm: the marked words as they fall on card sheets of 21, a page of
// the window being one sheet. The learner chooses the range of sheets and
// prints the fronts or, with the printed sheets turned over, the backs. Every
// print writes the card work file anew for the range and style in force; the
// file is deleted when the window closes, and the marking list comes back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "programs/ferranquist/card_work.h"
#include "window-kit/skinned_form.h"

class QLineEdit;
class QScrollBar;
class QTreeWidget;

namespace window_kit {
class CInterface;
}

class PrintCardForm : public window_kit::SkinnedForm {
    Q_OBJECT
public:
    // The marked words in the list's order; `closed` runs when the window unloads.
    PrintCardForm(std::vector<CardWork::CardWord> words, std::function<void()> closed, QWidget* parent = nullptr);
    ~PrintCardForm() override;

    QTreeWidget* lsvWord() const { return list_; }
    QScrollBar* vsPage() const { return scroll_; }
    QLineEdit* teStartPageNo() const { return start_; }
    QLineEdit* teEndPageNo() const { return end_; }
    std::string CurPageText() const;  // GBK
    std::string TotalText() const;
    int PageCount() const { return page_count_; }
    int CurrentPage() const { return current_page_; }
    bool BackOnlyShown() const;

    void DisplayPage(int page);
    int GenRealCardFile(int style);  // 1 written, -1 not
    void vsPage_Change();
    void vsPage_Scroll(int value);

public slots:
    void btPrint_click();
    void btBackOnly_Click();
    void btImportantHelp_click();
    void btExit_click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Form_KeyDown
    void closeEvent(QCloseEvent* event) override;   // Form_Unload

private:
    bool PageKey(int key);
    void Print(bool fronts);

    std::vector<CardWork::CardWord> words_;
    std::function<void()> closed_;
    int page_count_ = 0;
    int current_page_ = 0;
    int cards_ = 0;
    QTreeWidget* list_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    std::unique_ptr<window_kit::CInterface> interface_;
};
