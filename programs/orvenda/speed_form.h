// SpeedForm: how long each word stays, on a scroll bar in tenths of a second
// (1 to 60 seconds). OK sets "StayTime" and the display timer's tick (a word
// is 30 ticks); Cancel changes nothing.
#pragma once

#include "programs/orvenda/strip_dialog.h"

class OvBrowseForm;
class QScrollBar;

class SpeedForm : public StripDialog {
    Q_OBJECT
public:
    explicit SpeedForm(OvBrowseForm& strip, QWidget* parent = nullptr);  // Form_Load

    QScrollBar* hsSpeed = nullptr;
    QString SpeedText() const;  // lbSpeed

public slots:
    void hsSpeed_Change();
    void hsSpeed_Scroll() { hsSpeed_Change(); }
    void btOk_click();
    void btCancel_click();

private:
    OvBrowseForm& strip_;
};
