// AppendMeanForm: completes a word file with the meanings its words lack, from
// the card program's meaning library and else its dictionary, saved under a
// name the learner gives in the same folder (the file itself by default, after
// a question). The target is replaced only once the completed list is whole;
// afterwards the chooser's file list is read again with the target selected.
#pragma once

#include <memory>
#include <string>

#include <QDialog>

class QLabel;
class QLineEdit;

namespace window_kit {
class CInterface;
}

class AppendMeanForm : public QDialog {
    Q_OBJECT
public:
    // The source file `name` in `folder` (a POSIX folder, its separator optional).
    AppendMeanForm(std::string folder, const std::string& name, QWidget* parent = nullptr);  // Form_Load
    ~AppendMeanForm() override;                                                                // Form_Unload

    QLabel* lbFile() const { return file_; }
    QLineEdit* teFileName() const { return target_; }

public slots:
    void btOk_click();
    void btCancel_click();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string folder_;
    QLabel* file_ = nullptr;
    QLineEdit* target_ = nullptr;
    std::unique_ptr<window_kit::CInterface> interface_;
};
