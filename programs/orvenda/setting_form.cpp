/*
 * Moves the strip's settings between StripState and the controls of the options dialog. The
 * constructor builds the check boxes and option groups, and InitAllSelections() ticks them from
 * the state; clicks after that change only the groups and the LayoutChanged flag. btOk_click()
 * calls SaveAllSelection(), which copies the choices back and applies them to the strip, and then
 * stores them. Controls are found by index when clicked but read and set by tag, so the tags used
 * here have to match those of the controls.
 */
#include "programs/orvenda/setting_form.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>

#include "learning-data/caddock/display/word_display.h"
#include "programs/orvenda/ov_browse_form.h"
#include "programs/orvenda/strip_settings.h"
#include "programs/orvenda/strip_state.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/radio_group.h"
#include "window-kit/tables/skin_tables.h"

namespace {

// A box and its label are paired by index: the label at index 3 belongs to the box at index 3.
constexpr const char* kCheckbox = "ImgCheckbox";
constexpr const char* kCheckboxLabel = "lbCheckbox";
constexpr const char* kStartModeGroup = "ImgRadioStartMode";
constexpr const char* kPositionGroup = "ImgRadioPos";
constexpr const char* kDispProgress = "ckDispProgress";
constexpr int kPlayTimesEntries = 6;
constexpr int kProgressWidth = 27;
// The strip's own default; the store has no value before the first save.
constexpr std::string_view kDefaultReadTimes = "2";

// Each box and the setting it carries.
struct BoxSetting {
    const char* tag;
    std::int32_t StripState::*setting;
};
// InitAllSelections() ticks the boxes from this table, but SaveAllSelection() names each tag
// itself. A new box needs an entry here and a line there, or it would be shown and not saved.
constexpr BoxSetting kBoxes[] = {
    {"ckUppercase", &StripState::Uppercase},     {"ckMeanDelay", &StripState::DelayMean},
    {"ckDispDegree", &StripState::DispDegree},   {kDispProgress, &StripState::DispProgress},
    {"ckDispSentence", &StripState::DispSentence}, {"ckMeanBefore", &StripState::Pronbefore},
    {"ckTwoLines", &StripState::TwoLines},       {"ckDegreeMore", &StripState::DegreeLoop},
    {"WordSound", &StripState::WordSound},       {"ckTopmost", &StripState::Topmost},
    {"SpellSound", &StripState::SpellSound},     {"SentenceSound", &StripState::SentenceSound},
    {"MeanSound", &StripState::MeanSound},
};

// An entry of the read-count list for a count: 1 to 6, else the first.
int EntryOf(std::int32_t count) { return count >= 1 && count <= kPlayTimesEntries ? count - 1 : 0; }
// A tick is stored as -1, not 1. The state's settings are therefore tested against 0, as
// InitAllSelections() does, and not compared with 1.
std::int32_t Flag(bool ticked) { return ticked ? -1 : 0; }

}  // namespace

SettingForm::SettingForm(OvBrowseForm& strip, QWidget* parent)
    : StripDialog(window_kit::kSettingFormTable, parent), strip_(strip) {
    // 1. The boxes and the two option groups.
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    for (QWidget* box : window_kit::controlsNamed(this, kCheckbox)) {
        const int index = window_kit::controlIndex(box);
        // The filter sends presses on the box and on its label to this form's eventFilter(), which
        // does the toggling. The option groups take their own mouse presses through
        // ConnectMouse().
        box->installEventFilter(this);
        if (QWidget* label = Control(kCheckboxLabel, index)) label->installEventFilter(this);
    }
    // The hidden box stays in kBoxes and in SaveAllSelection(), so its setting passes through the
    // dialog although the learner cannot click it.
    checkboxes_->HideButton(kDispProgress);
    if (QWidget* label = checkboxes_->GetLabel(kDispProgress)) label->hide();
    start_modes_ = std::make_unique<window_kit::CRadioGroup>();
    start_modes_->AddRadioButtons(this, kStartModeGroup);
    start_modes_->ConnectMouse();
    positions_ = std::make_unique<window_kit::CRadioGroup>();
    positions_->AddRadioButtons(this, kPositionGroup);
    // A press on a position option raises the flag at once, before OK is pressed.
    positions_->ConnectMouse([](const QString&) { Strip().LayoutChanged = true; });
    // 2.
    Strip().LayoutChanged = false;
    // 3. The read count, out of the learner's reach.
    cbPlayTimes_ = new QComboBox(this);
    // The dialog is the list's parent, so Qt deletes it with the dialog and the destructor leaves
    // it alone.
    cbPlayTimes_->setObjectName("cbPlayTimes");
    for (int i = 1; i <= kPlayTimesEntries; ++i) cbPlayTimes_->addItem(QString::number(i));
    cbPlayTimes_->setCurrentIndex(EntryOf(Strip().WordPlayTimes));
    cbPlayTimes_->hide();
    // 4.
    InitAllSelections();
}

// Defined here because the header only forward declares the group classes, and unique_ptr needs
// their full types to delete them. The groups go first, while the dialog's child controls still
// exist.
SettingForm::~SettingForm() {
    checkboxes_.reset();
    start_modes_.reset();
    positions_.reset();
}

// Brings the controls into line with the state; any nonzero setting shows as a tick. The groups
// must already have their buttons, so the constructor calls this last.
void SettingForm::InitAllSelections() {
    StripState& s = Strip();
    for (const BoxSetting& box : kBoxes) checkboxes_->SelectButton(box.tag, s.*box.setting != 0 ? 1 : 0);
    cbPlayTimes_->setCurrentIndex(EntryOf(s.WordReadTimes));
    s.WordReadTimes = ReadStripNumber("WordReadTimes", kDefaultReadTimes);
    // The state holds the chosen option's tag as text. StripEngine compares the same strings, such
    // as "ByDate" for the start and "Floating" for the position, so renaming a tag changes more
    // than this dialog.
    start_modes_->SelectButton(QString::fromStdString(s.StartupMode));
    positions_->SelectButton(QString::fromStdString(s.Position));
}

bool SettingForm::eventFilter(QObject* watched, QEvent* event) {
    // Only a left press counts; other events and other controls go on to the base class.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const QString name = watched->objectName();
        const int index = window_kit::controlIndex(watched);
        if (name == kCheckbox) {
            ImgCheckbox_MouseDown(index);
            // Returning true ends the event here, so the box does not handle the same press a
            // second time.
            return true;
        }
        if (name == kCheckboxLabel) {
            lbCheckbox_MouseDown(index);
            return true;
        }
    }
    return StripDialog::eventFilter(watched, event);
}

// Toggles the box at this index and sees to what hangs on it. An index without a box does nothing.
void SettingForm::ImgCheckbox_MouseDown(int index) {
    const QWidget* box = Control(kCheckbox, index);
    if (!box) return;
    const QString tag = window_kit::controlTag(box);
    const bool ticked = checkboxes_->ChangeSelection(tag);
    // Without the word's sound there is no spelling after it either.
    if (tag == "WordSound" && !ticked) checkboxes_->SelectButton("SpellSound", 0);
    // These two boxes bear on the strip's layout. The flag goes up with the click, and clicking
    // the box back does not lower it.
    if (tag == "ckDispSentence" || tag == "ckTwoLines") Strip().LayoutChanged = true;
}

// The label only toggles its box.
void SettingForm::lbCheckbox_MouseDown(int index) {
    if (const QWidget* box = Control(kCheckbox, index)) checkboxes_->ChangeSelection(window_kit::controlTag(box));
}

// Does for a caller with an index what the mouse hook from the constructor does for a press: it
// selects the option and asks for a new layout.
void SettingForm::ImgRadioPos_MouseDown(int index) {
    if (const QWidget* option = Control(kPositionGroup, index)) positions_->SelectButton(window_kit::controlTag(option));
    Strip().LayoutChanged = true;
}

void SettingForm::ImgRadioStartMode_MouseDown(int index) {
    if (const QWidget* option = Control(kStartModeGroup, index))
        start_modes_->SelectButton(window_kit::controlTag(option));
}

// These three read the groups and not StripState, so before OK they give the choices still pending
// in the dialog.
bool SettingForm::IsTicked(const char* tag) const { return checkboxes_->IsSelected(tag); }
QString SettingForm::SelectedPosition() const { return positions_->GetSelectedTag(); }
QString SettingForm::SelectedStartMode() const { return start_modes_->GetSelectedTag(); }

// Takes the choices into the state and updates the strip's labels and window on the way. It writes
// nothing to the store; btOk_click() does that afterwards.
void SettingForm::SaveAllSelection() {
    StripState& s = Strip();
    auto ticked = [this](const char* tag) { return Flag(checkboxes_->IsSelected(tag)); };
    // 1.
    s.WordSound = ticked("WordSound");
    s.MeanSound = ticked("MeanSound");
    s.SpellSound = ticked("SpellSound");
    s.SentenceSound = ticked("SentenceSound");
    // Entry 0 stands for one reading, so index 1 gives a count of 2.
    s.WordReadTimes = cbPlayTimes_->currentIndex() + 1;
    // 2. and 3.
    s.DispSentence = ticked("ckDispSentence");
    s.DelayMean = ticked("ckMeanDelay");
    s.Uppercase = ticked("ckUppercase");
    // The display library is handed the flag as well, while StripEngine::FetchWord() reads the
    // state's own value for each word.
    caddock::vcSetBsrUprFlag(s.Uppercase);
    // 4. The display loop fills the degree again with the next word.
    s.DispDegree = ticked("ckDispDegree");
    strip_.lbDegree->clear();
    // 5.
    s.DispProgress = ticked(kDispProgress);
    // The progress labels are hidden by a width of 0 and keep their height, so switching them on
    // again only needs the width of 27.
    const int progress_width = s.DispProgress != 0 ? kProgressWidth : 0;
    strip_.lbWordProgress->resize(progress_width, strip_.lbWordProgress->height());
    strip_.lbWholeProgress->resize(progress_width, strip_.lbWholeProgress->height());
    // 6.
    s.Pronbefore = ticked("ckMeanBefore");
    s.TwoLines = ticked("ckTwoLines");
    s.DegreeLoop = ticked("ckDegreeMore");
    s.Topmost = ticked("ckTopmost");
    strip_.ApplyTopmost(s.Topmost != 0);
    // 7.
    s.StartupMode = start_modes_->GetSelectedTag().toStdString();
    s.Position = positions_->GetSelectedTag().toStdString();
    // 8.
    strip_.piBrowse->repaint();
}

void SettingForm::btOk_click() {
    StripState& s = Strip();
    // Has to be read before SaveAllSelection(), which overwrites the state's position; the test
    // for "Floating" below needs the old one.
    const std::string position_before = s.Position;
    SaveStripText("OrvendaWordPlayTimes", std::to_string(cbPlayTimes_->currentIndex()));
    SaveAllSelection();
    SaveStripSettings();
    const std::string chosen = positions_->GetSelectedTag().toStdString();
    if (chosen == "ScreenTop" || chosen == "ScreenBottom") {
        // A docked strip shows one line; the store gets it at the next save.
        s.TwoLines = 0;
        // Floated again later, it comes back where it floats now.
        if (position_before == "Floating") {
            // The window's place is in pixels and the state keeps twips, hence the factor. It is
            // taken only when the strip floated until now, as the place of a docked strip would be
            // no use for floating.
            s.DefaultFormx = strip_.x() * StripSettings::kTwipsPerPixel;
            s.DefaultFormy = strip_.y() * StripSettings::kTwipsPerPixel;
        }
    }
    s.Position = chosen;
    accept();
}

void SettingForm::btCancel_click() { reject(); }
