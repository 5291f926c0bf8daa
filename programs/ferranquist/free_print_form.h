// FreePrintForm: writes the marked words of the hand-over file
// "tmplunportable.txt" into a print file in "OutputFiles": an RTF file in one
// of five arrangements of word, pronunciation and meaning, or a plain text
// file of word and meaning lines; the name's extension follows the
// arrangement. Afterwards the learner may open the file in the desktop's
// program for it. A file of the same name is replaced.
#pragma once

#include <memory>
#include <string>

#include <QDialog>

class QLabel;
class QLineEdit;

namespace window_kit {
class CInterface;
class CRadioGroup;
}  // namespace window_kit

class FreePrintForm : public QDialog {
    Q_OBJECT
public:
    explicit FreePrintForm(QWidget* parent = nullptr);  // Form_Load
    ~FreePrintForm() override;                          // Form_Unload

    QLabel* lbDir() const { return folder_; }  // the whole folder is its tip
    QLineEdit* teFile() const { return file_; }
    int Arrangement() const;
    void rbPrintArrange_Click(int index);

public slots:
    void btOk_click();
    void btCancel_click();
    void btHelp_Click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void SelectBaseName();

    QLabel* folder_ = nullptr;
    QLineEdit* file_ = nullptr;
    std::unique_ptr<window_kit::CInterface> interface_;
    std::unique_ptr<window_kit::CRadioGroup> arrangements_;
};

namespace FreePrint {
// The name with the extension of the arrangement: ".txt" for the plain text
// type 3, ".rtf" for the others, in place of the name's own extension.
std::string NameForArrangement(const std::string& name, int arrangement);
// The print file's path in the output folder, "" when the name would lead out of it.
std::string PrintFilePath(const std::string& output_folder, const std::string& name);
}  // namespace FreePrint
