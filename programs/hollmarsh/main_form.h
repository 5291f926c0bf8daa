// MainForm: the upgrade program's first dialog: which older edition the
// learner used. OK opens RestoreForm over it; after an upgrade both close and
// the program ends, Cancel there comes back here, Exit ends the program.
#pragma once

#include <string>

#include <QDialog>

#include "programs/hollmarsh/record_upgrade_job.h"

class QPushButton;
class QRadioButton;

class MainForm : public QDialog {
    Q_OBJECT
public:
    explicit MainForm(QWidget* parent = nullptr);

    hollmarsh::Edition UpgradeEdition() const { return upgrade_edition_; }
    const std::string& NewInstallFolder() const { return new_install_folder_; }
    QRadioButton* rbVersion(int index) const { return versions_[index]; }

public slots:
    void rbVersion_Click(int index);
    void btOk_click();
    void btCancel_click();

private:
    void Form_Load();

    hollmarsh::Edition upgrade_edition_ = hollmarsh::Edition::Kalvo2003;
    std::string new_install_folder_;
    QRadioButton* versions_[2] = {};
};
