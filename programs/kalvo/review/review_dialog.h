// ReviewDialog: the base of the review window's tool dialogs, a skinned dialog
// as every program's (its table's size and controls, the picture buttons, the
// kit's look). The windows' own controls (text boxes, lists) go over the
// table's panels.
#pragma once

#include "programs/common/skinned_dialog.h"

class ReviewDialog : public SkinnedDialog {
    Q_OBJECT
public:
    using SkinnedDialog::SkinnedDialog;
};
