/*
 * Lets the learner set how long a word stays. The bar counts tenths of a second and the state
 * milliseconds; StripDialogRules converts both ways, and hsSpeed_Change() only changes the caption
 * until OK.
 */
#include "programs/orvenda/speed_form.h"

#include <QLabel>
#include <QScrollBar>

#include "programs/orvenda/ov_browse_form.h"
#include "programs/orvenda/strip_dialog_rules.h"
#include "programs/orvenda/strip_state.h"
#include "window-kit/tables/skin_tables.h"

namespace rules = StripDialogRules;

SpeedForm::SpeedForm(OvBrowseForm& strip, QWidget* parent)
    : StripDialog(window_kit::kSpeedFormTable, parent), strip_(strip) {
    hsSpeed = PlaceOwn(new QScrollBar(Qt::Horizontal, this), "hsSpeed");
    hsSpeed->setRange(rules::kLowestSpeed, rules::kHighestSpeed);
    hsSpeed->setPageStep(rules::kSpeedLargeStep);
    hsSpeed->setValue(rules::kLowestSpeed);
    // At a stay of 1000 ms the bar already stands at 10, so the setValue() below sends no signal
    // and this line alone supplies the caption.
    if (auto* label = qobject_cast<QLabel*>(Control("lbSpeed"))) label->setText(Screen(rules::SpeedCaption(Strip().StayTime)));
    // A value other than the design's shows its own caption at once.
    connect(hsSpeed, &QScrollBar::valueChanged, this, &SpeedForm::hsSpeed_Change);
    hsSpeed->setValue(rules::SpeedValueOf(Strip().StayTime));
    // The arrows, Page Up and Down, Home and End move it.
    hsSpeed->setFocusPolicy(Qt::StrongFocus);
    hsSpeed->setFocus();
}

QString SpeedForm::SpeedText() const {
    auto* label = qobject_cast<QLabel*>(Control("lbSpeed"));
    return label ? label->text() : QString();
}

void SpeedForm::hsSpeed_Change() {
    if (auto* label = qobject_cast<QLabel*>(Control("lbSpeed")))
        label->setText(Screen(rules::SpeedCaption(rules::StayTimeOf(hsSpeed->value()))));
}

void SpeedForm::btOk_click() {
    // The stay must be stored first, because TickInterval() reads it: 45 on the bar gives 4500 ms
    // and a tick of 150 ms.
    Strip().StayTime = rules::StayTimeOf(hsSpeed->value());
    strip_.TimerBrowse.setInterval(strip_.Engine().TickInterval());
    accept();
}

void SpeedForm::btCancel_click() { reject(); }
