// CopySoundForm: tells the learner which of the two sound libraries (word
// sounds from Disc B, sentence sounds from Disc A) the program has found, and
// copies either one from its mounted CD into the installation folder; a library
// whose index holds no record counts as absent in the status. A disc is
// a mounted volume holding the library's marker file in its root. The word copy
// takes the files of "snd" only; the sentence copy takes "SentenceSnd" with its
// sub-folders. A copy that succeeds sets the library's folder and found flag and
// closes the window; a failed or broken-off copy says so and leaves them as
// they were. Leaving by "btContinue", the close button, Escape or Enter runs
// both folder look-ups again.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <QDialog>

#include "programs/common/api.h"
#include "programs/common/functions.h"

namespace window_kit {
class CInterface;
}

namespace CopySound {

enum class Library { Words = 0, Sentences = 1 };

// Whether the sound library index `index_name` in `folder` (a suite path ending
// with a separator) holds at least one record.
KALVO_MODULES_API bool HoldsSounds(const std::string& folder, std::string_view index_name);
// The status line for the two found flags (GBK).
KALVO_MODULES_API std::string StatusText(bool word_sounds_found, bool sentence_sounds_found);
// The OK-only notice when no mounted volume holds the library's marker (GBK).
KALVO_MODULES_API std::string NoDiscText(Library library);
// The folder of the library on a disc ("E:"), "" when no volume holds its marker.
KALVO_MODULES_API std::string FindDisc(Library library);
// What copying the library from a disc ("E:") into the installation folder
// takes: the source pattern, the target folder (without closing backslash) and
// whether sub-folders go along.
struct CopyPlan {
    std::string source;
    std::string target;
    comFunctions::CopyScope scope;
};
KALVO_MODULES_API CopyPlan PlanCopy(Library library, std::string_view drive);

}  // namespace CopySound

class KALVO_MODULES_API CopySoundForm : public QDialog {
    Q_OBJECT
public:
    explicit CopySoundForm(QWidget* parent = nullptr);  // Form_Load
    ~CopySoundForm() override;                           // Form_Unload

    std::string StatusLine() const;

public slots:
    void btCopyWord_click();
    void btCopySentence_click();
    void btContinue_click();
    void btWinClose_click();

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Form_KeyDown
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_Unload();
    void CopyLibrary(CopySound::Library library);
    void ShowStatus();

    std::unique_ptr<window_kit::CInterface> interface_;
};
