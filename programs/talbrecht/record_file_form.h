// RecordFileForm: the recording window of numbered audio files (modes "wav",
// "mp3cd" and the free "mp3"): the output folder and file name, the first file
// number, the pauses, the reading, meaning and spelling counts and the words per
// file, then one call of the card library that writes every file while the
// window shows its progress. The window serves one recording: after it, or when
// it is closed, it closes both sound indexes and the program ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <QWidget>

#include "platform/ui/canvas.h"
#include "platform/ui/progress.h"

class DriveList;
class FolderList;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace window_kit {
class CInterface;
}

namespace RecordFile {

// The first complaint about the typed values, "" when there is none: the file
// name, the first number and the words per file must be given, the name must be
// ASCII and name no folder but in the full-path form (a drive "X:" or an absolute
// path), the first number must be above 0, and with one file every so many words
// that count must be at least 1.
std::string FirstInputError(std::string_view file_name, std::string_view start_number,
                            std::string_view words_per_file, bool all_in_one);
// The output prefix (suite text, GBK): the trimmed name in its full-path form, or
// the name inside the folder (a POSIX path), as an absolute path.
std::string OutputPrefix(std::string_view file_name, const std::string& folder);
// A pause typed in seconds as milliseconds; false outside 0 to 10 seconds.
bool PauseMilliseconds(std::string_view seconds, std::int32_t& milliseconds);
// The text a pause in milliseconds shows in seconds ("1" for 1000, "0.5" for 500).
std::string PauseSecondsText(std::int32_t milliseconds);

// One recording as the window prepared it.
struct Recording {
    std::string output_prefix;
    std::int32_t group_size = 0;
    std::int32_t start_number = 1;
    std::int32_t gap_in_word = 0;
    std::int32_t gap_between_words = 0;
    std::int32_t english_first = 0;
    std::int32_t english_reads = 1;
    std::int32_t meaning_reads = 0;
    std::int32_t spell_reads = 0;
};
// The card library's call for recordmain's mode, list and open sound indexes:
// the number of words recorded, 0 when none had a sound, -1 when the list or an
// output file could not be opened.
int CallLibrary(const Recording& recording, const platform::ProgressBar& progress, platform::Canvas* status);

}  // namespace RecordFile

class RecordFileForm : public QWidget {
    Q_OBJECT
public:
    explicit RecordFileForm(QWidget* parent = nullptr);  // Form_Load
    ~RecordFileForm() override;

    static constexpr std::int32_t kAllWordsInOneFile = 1000000;

    DriveList* drvBack() const { return drives_; }
    FolderList* dirBack() const { return folders_; }
    QLineEdit* teFileName() const { return file_name_; }
    QLineEdit* teStartNo() const { return start_number_; }
    QLineEdit* teGapBetweenWords() const { return gap_between_; }
    QLineEdit* teGapInWord() const { return gap_in_word_; }
    QLineEdit* teGroup() const { return group_; }
    QComboBox* cbEReadTimes() const { return read_times_; }
    QRadioButton* rbCReadTimes(int index) const { return meaning_reads_[index]; }
    QRadioButton* rbSpellTimes(int index) const { return spell_reads_[index]; }
    QRadioButton* rbSplitFile(int index) const { return split_[index]; }
    QRadioButton* rbEnglishFirst() const { return english_first_; }
    QProgressBar* prProgress() const { return progress_; }
    QLabel* piProgress() const { return status_; }
    QLabel* lbFreeSpace() const;

public slots:
    void btStartRecord_click();
    void btExit_click();
    void btImportantHelp_click();
    void drvBack_Change();
    void rbSplitFile_Click(int index);

protected:
    void closeEvent(QCloseEvent* event) override;  // Form_Unload
    void paintEvent(QPaintEvent* event) override;

private:
    // Complains about a pause outside its range with the box's text selected.
    bool TakePause(QLineEdit* box, std::string_view complaint, std::int32_t& milliseconds);
    int Record(const RecordFile::Recording& recording);
    void ReportResult(int recorded);
    // Index of the chosen option of three, the first chosen from 0 upwards.
    static int ChosenIndex(QRadioButton* const (&options)[3]);

    DriveList* drives_ = nullptr;
    FolderList* folders_ = nullptr;
    QLineEdit* file_name_ = nullptr;
    QLineEdit* start_number_ = nullptr;
    QLineEdit* gap_between_ = nullptr;
    QLineEdit* gap_in_word_ = nullptr;
    QLineEdit* group_ = nullptr;
    QComboBox* read_times_ = nullptr;
    QRadioButton* meaning_reads_[3] = {};
    QRadioButton* spell_reads_[3] = {};
    QRadioButton* split_[2] = {};
    QRadioButton* english_first_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    std::unique_ptr<window_kit::CInterface> interface_;
    bool unloaded_ = false;
};
