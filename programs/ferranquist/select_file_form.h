// SelectFileForm: the card program's base window when it starts without a word
// list. The learner picks a drive, a folder and a word file ("*.txt" in any
// case) and opens its word list, edits it in the desktop's editor, deletes it,
// copies the word sounds from a disc, or goes back to the default folder of
// word files. A single click on a folder already shows its files and is the
// chosen folder; closing saves the drive and the folder the list is open at.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "window-kit/skinned_form.h"

class DriveList;
class FileList;
class FolderList;

namespace window_kit {
class CInterface;
class CLinkGroup;
}  // namespace window_kit

class SelectFileForm : public window_kit::SkinnedForm {
    Q_OBJECT
public:
    explicit SelectFileForm(QWidget* parent = nullptr);  // Form_Load
    ~SelectFileForm() override;

    // The loaded chooser, nullptr when none is.
    static SelectFileForm* Current();
    // The start-up tips of the program, with a help page.
    static void ConfigureTips(std::string_view help_page);

    DriveList* drvBack() const { return drives_; }
    FolderList* dirBack() const { return folders_; }
    FileList* flTxt() const { return files_; }
    // The chosen folder and file, as btNext takes them.
    std::string ChosenFolder() const;
    // Reads the file list again and selects the entry of that name when there is one.
    void RefreshFilesSelecting(const std::string& name);

public slots:
    void btNext_Click();
    void btEdit_Click();
    void btAppendMean_Click();
    void btDeleteFile_Click();
    void btCopy_Click();
    void btRefresh_Click();
    void btDefaultLib_Click();
    void btExit_click();
    void btWinClose_click();
    void btWinMin_click();
    void btWinHelp_click();

protected:
    void closeEvent(QCloseEvent* event) override;  // Form_Unload
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowFilesOf(const std::string& folder);
    // The selected file's path, "" when none is selected.
    std::string ChosenFile() const;

    DriveList* drives_ = nullptr;
    FolderList* folders_ = nullptr;
    FileList* files_ = nullptr;
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CLinkGroup> links_;
};
