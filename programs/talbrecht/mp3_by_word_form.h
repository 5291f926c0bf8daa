// Mp3ByWordForm: the fixed mode of "mp3": one MP3 file per word, named after the
// word and titled with it, in a chosen folder. The reading pattern is fixed (the
// word, its spelling when asked, the word again, the meaning); the learner
// chooses the folder, the spelling and capital file names. One recording a run:
// after it, or when it is closed, the program ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <QWidget>

#include "platform/ui/canvas.h"
#include "platform/ui/progress.h"

class DriveList;
class FolderList;
class QCheckBox;
class QLabel;
class QProgressBar;

namespace window_kit {
class CInterface;
}

namespace Mp3ByWord {

// The fixed reading pattern of this mode.
inline constexpr int kPauseBeforeMeaningMs = 150;
inline constexpr int kPauseAfterWordMs = 500;
inline constexpr int kEnglishReads = 2;
inline constexpr int kMeaningReads = 1;

// The folder (a POSIX path, UTF-8) as the library takes it: suite text ending
// with one separator.
std::string OutputFolder(const std::string& folder);
// The card library's call: files made, 0 when no word had a sound, -1 when the
// list or a file could not be opened.
int CallLibrary(const std::string& output_folder, bool spell, bool upper_case, const platform::ProgressBar& progress,
                platform::Canvas* status);
// The message of a result.
std::string ResultMessage(int recorded);

}  // namespace Mp3ByWord

class Mp3ByWordForm : public QWidget {
    Q_OBJECT
public:
    explicit Mp3ByWordForm(QWidget* parent = nullptr);  // Form_Load
    ~Mp3ByWordForm() override;

    DriveList* drvBack() const { return drives_; }
    FolderList* dirBack() const { return folders_; }
    QCheckBox* ckSpellWord() const { return spell_; }
    QCheckBox* ckUppercase() const { return upper_case_; }
    QProgressBar* prProgress() const { return progress_; }
    QLabel* piProgress() const { return status_; }
    QLabel* lbFreeSpace() const;

public slots:
    void btStartRecord_click();
    void btEnd_Click();
    void drvBack_Change();

protected:
    void closeEvent(QCloseEvent* event) override;  // Form_Unload
    void paintEvent(QPaintEvent* event) override;

private:
    DriveList* drives_ = nullptr;
    FolderList* folders_ = nullptr;
    QCheckBox* spell_ = nullptr;
    QCheckBox* upper_case_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    std::unique_ptr<window_kit::CInterface> interface_;
    bool unloaded_ = false;
};
