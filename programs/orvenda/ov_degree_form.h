// OvDegreeForm: narrows the strip to the words of a range of degrees. OK with
// a reversed range or one without words tells so and stays open; a range
// with words becomes the strip's for the rest of the run (it is not stored)
// and the strip goes on with the first word of the new list.
#pragma once

#include "programs/orvenda/strip_dialog.h"

class OvBrowseForm;
class QComboBox;

class OvDegreeForm : public StripDialog {
    Q_OBJECT
public:
    explicit OvDegreeForm(OvBrowseForm& strip, QWidget* parent = nullptr);  // Form_Load

    QComboBox* cbMin = nullptr;
    QComboBox* cbMax = nullptr;

public slots:
    void btOk_click();
    void btCancel_click();

private:
    OvBrowseForm& strip_;
};
