// ColorForm: one of the 23 colour pairs for the strip, tried on a sample.
// OK colours the strip's picture, its degree and progress figures (the
// example sentence keeps its green) and keeps the pair in "ColorPair".
#pragma once

#include "programs/orvenda/strip_dialog.h"

class OvBrowseForm;
class QLabel;
class QListWidget;

class ColorForm : public StripDialog {
    Q_OBJECT
public:
    explicit ColorForm(OvBrowseForm& strip, QWidget* parent = nullptr);  // Form_Load

    QListWidget* ColorList = nullptr;
    QLabel* lbSample = nullptr;

public slots:
    void ColorList_click();
    void btOk_click();
    void btCancel_click();

private:
    void ShowPair(int pair);
    OvBrowseForm& strip_;
};
