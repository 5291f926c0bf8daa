// SelectWordForm: the words of the current word file in a checkable list. The
// learner marks words and then, from the making column, prints them, writes a
// print file or hands them to the recorder; from the selection column marks in
// bulk, deletes the marked words from the file or saves them as a new file.
// Mainbas::MarkedCount is recounted from the rows after every change, so it
// never drifts from what the list shows. The rewrite of the word file and the
// hand-over file are each replaced whole or not at all.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "programs/ferranquist/word_list.h"
#include "window-kit/skinned_form.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace window_kit {
class CInterface;
class CCheckboxGroup;
}  // namespace window_kit

class SelectWordForm : public window_kit::SkinnedForm {
    Q_OBJECT
public:
    explicit SelectWordForm(QWidget* parent = nullptr);  // Form_Load
    ~SelectWordForm() override;

    // Where an export goes: a POSIX path, "" when the learner cancels. The
    // default asks with the save dialog; tests put their own answer in.
    using ExportChooser = std::function<std::string(const std::string& folder, const std::string& name)>;
    static void SetExportChooser(ExportChooser chooser);

    QTreeWidget* lsvWord() const { return list_; }
    // The rows in the list's order, with their marks.
    std::vector<CardWords::WordRow> Rows() const;
    std::string CountLabel() const;  // GBK
    bool Sorted() const;
    bool MakingShown() const;

    void BeginSelectWords();
    void RefreshCheckedNum();
    int WriteTmpRecTxtFile(bool with_meanings);  // the words written, -1 when the file cannot be written
    void SwitchToMaking();
    void SwitchToSelectWord();
    // A press on the tab at a height within it (pixels from its top).
    void ImgTab_MouseDown(int y);
    int TabHeight() const;

public slots:
    void btSelectAll_Click();
    void btClear_Click();
    void btReverse_Click();
    void btBatSelect_Click();
    void btBatDeSelect_Click();
    void btDeleteWords_Click();
    void btExport_Click();
    void btPrintCards_Click();
    void btPrintBooks_Click();
    void btPrintWill_Click();
    void btRecordMp3_Click();
    void btRecordCD_Click();
    void btRecordMp3cd_Click();
    void btRecordTape_Click();
    void btExit_click();
    void btWinClose_click();
    void btWinMin_click();
    void btWinHelp_click();

protected:
    void closeEvent(QCloseEvent* event) override;  // Form_Unload

private:
    void ShowRows(const std::vector<CardWords::WordRow>& rows);
    void SetMarks(const std::function<bool(QTreeWidgetItem* item, bool marked)>& mark);
    void Recount();
    void SortChanged(bool ticked);
    void StartRecorder(const CardWords::RecorderMode& mode);
    bool ReportNothingToPrint();

    QTreeWidget* list_ = nullptr;
    QWidget* tab_ = nullptr;
    bool making_shown_ = true;
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CCheckboxGroup> checkboxes_;
};
