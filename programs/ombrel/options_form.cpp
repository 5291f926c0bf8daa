/*
 * Shows the options dialog as five tab pages over one control table and passes the result to
 * dicoptions. Form_Load builds the controls and groups and sets them from dicoptions::Load; on OK,
 * Shown reads the controls back and dicoptions::Ok applies them. Until then the settings in
 * values_ are untouched, so the ways out through reject have nothing to undo. Which page a control
 * belongs to follows from the order of the table's rows, and both SelectTab and paintEvent walk
 * the rows in that order.
 */
#include "programs/ombrel/options_form.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>

#include "dictionary-engine/finger_look.h"
#include "dictionary-engine/windows/finger_windows.h"
#include "platform/notify/notify.h"
#include "platform/text/gbk.h"
#include "programs/common/form_setup.h"
#include "programs/ombrel/dic_main.h"
#include "programs/ombrel/messages.h"
#include "window-kit/checkbox_group.h"
#include "window-kit/control_identity.h"
#include "window-kit/form_builder.h"
#include "window-kit/interface.h"
#include "window-kit/radio_group.h"
#include "window-kit/skin_look.h"
#include "window-kit/tables/skin_tables.h"
#include "window-kit/toggle_group.h"

namespace {

const window_kit::WindowTable& Table() { return window_kit::kDicOptionFormTable; }
constexpr const char* kTabArray = "ImgTgOption";
// The position in this list is the tab number used by SelectTab, so the order must match the
// indexes of the tab toggles in the window table.
constexpr const char* kTabTags[5] = {"tbFinger", "tbSearch", "tbColor", "tbDigest", "tbStart"};
constexpr const char* kUserDictTag = "UserDict";
constexpr const char* kTransparentTag = "Transparent";
// The browser question's frame: no browser choice means anything here.
constexpr std::string_view kHiddenFrame[] = {"Frame4", "lbFrame4", "ImgOpIe5", "lbOpIe5"};

// The learner's name, the notebook names and the messages are held in GBK, and Qt needs them as
// Unicode.
QString Screen(std::string_view gbk) { return QString::fromStdString(platform::gbk_to_utf8(gbk)); }

// The preview of the colour pair the capture library holds for it.
class ColourSample : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Draws with whatever index vcSetTmpColorIndex was last given, so that call has to come before
    // a repaint.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        ombrel::vcDrawSample(painter, width(), height());
    }
};

// Ties a checkbox's tag to its field in Controls. Loading and reading back use the same table, so
// a new box needs one row here to work both ways.
struct BoxField {
    const char* tag;
    bool dicoptions::Controls::*field;
};
constexpr BoxField kBoxes[] = {
    {"FingerEfirst", &dicoptions::Controls::english_first}, {"Sound", &dicoptions::Controls::sound},
    {"DispWordGrade", &dicoptions::Controls::show_grade},   {kTransparentTag, &dicoptions::Controls::transparent},
    {"FastSearch", &dicoptions::Controls::fast_search},     {kUserDictTag, &dicoptions::Controls::user_dict},
    {"AutoSave", &dicoptions::Controls::auto_save},         {"ToolBar", &dicoptions::Controls::toolbar},
    {"Minimize", &dicoptions::Controls::minimize},          {"UseTaskbar", &dicoptions::Controls::use_taskbar},
};

// In the order of dicoptions::kHelpKeys, since one index serves both: choice 3 is "rbAlt" here and
// key 18 there.
constexpr const char* kHelpKeyTags[] = {"rbNone", "rbCtrl", "rbShift", "rbAlt", "rbCtrlAlt"};

// Gives a control the identity and the place of the table row with the same name. A name without a
// row gets no geometry from here. The template returns the control's own type, so the caller needs
// no cast.
template <typename Control>
Control* PlaceOver(Control* control, const char* name) {
    control->setObjectName(QString::fromLatin1(name));
    window_kit::setControlIdentity(control, QString::fromLatin1(name), 0, QString());
    for (const window_kit::ControlRow& row : Table().controls)
        if (std::string_view(row.name) == name) control->setGeometry(row.left, row.top, row.width, row.height);
    return control;
}

// Collects buttons that are already on the form, so it can run only after BuildControls.
std::unique_ptr<window_kit::CRadioGroup> OptionGroup(QWidget* form, const char* array) {
    auto group = std::make_unique<window_kit::CRadioGroup>();
    group->AddRadioButtons(form, QString::fromLatin1(array));
    group->InitInterface(Table().folder);
    return group;
}

}  // namespace

DicOptionForm::DicOptionForm(DicSettings::Values& values, const dicoptions::Learner& learner,
                             dicoptions::Effects& effects, dicoptions::Store& store, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), values_(values), effects_(effects), store_(store) {
    Form_Load(learner);
}

// The groups are reset by hand so that they go before ReleaseForm and while the controls still
// exist; left to the members' own destruction they would outlast that call. Qt deletes the child
// widgets later, in the base class.
DicOptionForm::~DicOptionForm() {
    DICMAIN::OptionsOpen = 0;
    DICMAIN::DialogOpen = 0;
    help_keys_.reset();
    abstract_modes_.reset();
    ie5_.reset();
    repeat_modes_.reset();
    checkboxes_.reset();
    tabs_.reset();
    interface_.reset();
    comInterface::ReleaseForm(this);
}

void DicOptionForm::Form_Load(const dicoptions::Learner& learner) {
    // 1. A skinned dialog.
    setObjectName(QString::fromLatin1(Table().folder));
    setFixedSize(Table().width, Table().height);
    setMouseTracking(true);
    window_kit::BuildControls(this, Table());
    // These four have types of their own and are made after BuildControls, which puts them above
    // its controls, as Qt stacks a later child on top.
    cbDelay = PlaceOver(new QComboBox(this), "cbDelay");
    cbNoteBook = PlaceOver(new QComboBox(this), "cbNoteBook");
    ColorList = PlaceOver(new QListWidget(this), "ColorList");
    piSample = PlaceOver(new ColourSample(this), "piSample");
    comInterface::SetupForm(this, true);
    interface_ = std::make_unique<window_kit::CInterface>();
    interface_->InitInterface(this, Table().folder);
    interface_->ConnectMouse();
    tabs_ = std::make_unique<window_kit::CToggleGroup>();
    tabs_->AddToggleButtons(this, QString::fromLatin1(kTabArray));
    tabs_->InitInterface(Table().folder);
    // The page follows the group's selected index, so SelectTab runs after the toggle has changed.
    tabs_->ConnectMouse(this, [this](const QString&) { SelectTab(tabs_->SelectedIndex()); });
    checkboxes_ = std::make_unique<window_kit::CCheckboxGroup>();
    checkboxes_->AddCheckboxes(this);
    checkboxes_->ConnectMouse([this](const QString& tag, bool) { CheckboxChanged(tag); });
    help_keys_ = OptionGroup(this, "ImgOpHelpKey");
    abstract_modes_ = OptionGroup(this, "ImgOpAbstract");
    ie5_ = OptionGroup(this, "ImgOpIe5");
    repeat_modes_ = OptionGroup(this, "ImgOpRepeat");
    for (auto* group : {help_keys_.get(), abstract_modes_.get(), ie5_.get(), repeat_modes_.get()}) group->ConnectMouse();

    const dicoptions::Controls shown = dicoptions::Load(values_, learner);
    // 2. The delays.
    for (const char* name : dicoptions::kDelayNames) cbDelay->addItem(QString::fromUtf8(name));
    cbDelay->setCurrentIndex(shown.delay);
    // 3. The learner's notebooks.
    for (const std::string& name : learner.notebooks) cbNoteBook->addItem(Screen(name));
    cbNoteBook->setCurrentIndex(shown.notebook);
    // The enabled state is more than looks: Shown reads it back, and Ok stores notebook 0 when the
    // list is disabled.
    cbNoteBook->setEnabled(shown.notebook_enabled);
    if (auto* user = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbUser", 0)))
        user->setText(Screen(shown.learner_label));
    // 4. The colours, the preview on the chosen pair.
    for (const char* name : dicoptions::kColourNames) ColorList->addItem(QString::fromUtf8(name));
    ombrel::vcSetTmpColorIndex(values_.FingerColorIndex);
    ColorList->setCurrentRow(shown.colour);
    // Connected after the row has been set, so loading does not run ColorList_click; the preview
    // already has its index from the call above.
    connect(ColorList, &QListWidget::currentRowChanged, this, [this] { ColorList_click(); });
    // 5. The boxes.
    for (const BoxField& box : kBoxes)
        if (std::string_view(box.tag) != kTransparentTag)
            checkboxes_->SelectButton(QString::fromLatin1(box.tag), shown.*box.field ? 1 : 0);
    // 6. The options; a modifier key no button stands for selects none.
    const std::string_view repeat = dicoptions::kRepeatModes[static_cast<std::size_t>(shown.repeat)];
    // The stored words double as the buttons' tags, so repeat 2 selects "NoDigest". The length is
    // passed because a string_view need not end in a NUL.
    repeat_modes_->SelectButton(QString::fromLatin1(repeat.data(), static_cast<qsizetype>(repeat.size())));
    ie5_->SelectButton(QString::fromLatin1(shown.ie5_yes ? "opIe5Yes" : "opIe5No"));
    abstract_modes_->SelectButton(QString::fromLatin1(shown.longest_first ? "rbMax" : "rbMin"));
    if (shown.help_key_choice >= 0) help_keys_->SelectButton(QString::fromLatin1(kHelpKeyTags[shown.help_key_choice]));
    else help_keys_->ClearSelection();
    // 7. The translucency box, without its notice.
    loading_ = true;
    // loading_ is up during this call, so CheckboxChanged stays silent if the selection is
    // reported; the notice is meant for a change made by the learner.
    checkboxes_->SelectButton(QString::fromLatin1(kTransparentTag), shown.transparent ? 1 : 0);
    loading_ = false;
    DICMAIN::OptionsOpen = -1;
    DICMAIN::DialogOpen = -1;

    // Left to the end because hiding the other pages needs the tabs, the checkboxes and all the
    // controls in place.
    SelectTab(0);
}

// A row does not name its page. A tab toggle opens one, and the rows after it belong to it until
// the next toggle. A button belongs to no page, and neither do the rows that follow it: toggle 2,
// label, button, label give 2, 2, -1, -1. Callers must therefore feed each result into the next
// call.
int DicOptionForm::TabOf(const window_kit::ControlRow& row, int tab_of_rows_before) const {
    if (row.kind == window_kit::ControlKind::Toggle && std::string_view(row.name) == kTabArray) return row.index;
    if (row.kind == window_kit::ControlKind::Button || row.kind == window_kit::ControlKind::QuietButton) return -1;
    return tab_of_rows_before;
}

// Hides the browser frame and the box tagged "UserDict". That box and its label share an index
// within their two arrays, so one comparison covers both. The hidden controls are still loaded and
// read back, so OK keeps their settings.
bool DicOptionForm::StaysHidden(const window_kit::ControlRow& row) const {
    for (std::string_view name : kHiddenFrame)
        if (name == row.name) return true;
    const std::string_view name = row.name;
    if (name != window_kit::kCheckboxArrayName && name != window_kit::kCheckboxLabelArrayName) return false;
    const window_kit::PictureControl* user_box = checkboxes_->GetButton(QString::fromLatin1(kUserDictTag));
    return user_box && row.index == window_kit::controlIndex(user_box);
}

void DicOptionForm::SelectTab(int tab) {
    // Any other number, such as -1 for no selected toggle, leaves the page as it is.
    if (tab < 0 || tab > 4) return;
    tab_ = tab;
    // A click on a tab has selected its toggle already; this is for calls from code, such as the
    // one that ends Form_Load.
    if (!tabs_->IsSelected(QString::fromLatin1(kTabTags[tab]))) tabs_->SelectButton(QString::fromLatin1(kTabTags[tab]));
    int row_tab = -1;
    for (const window_kit::ControlRow& row : Table().controls) {
        row_tab = TabOf(row, row_tab);
        // Toggles and rows without a page keep their visibility, so the tabs and the shared
        // buttons stay on every page.
        if (row_tab < 0 || row.kind == window_kit::ControlKind::Toggle) continue;
        // Panels are looked up by object name among the direct children, other controls by name
        // and index in their array. A row with no control behind it is skipped.
        QWidget* control = row.kind == window_kit::ControlKind::Panel
                               ? findChild<QWidget*>(QString::fromLatin1(row.name), Qt::FindDirectChildrenOnly)
                               : window_kit::controlByIndex(this, QString::fromLatin1(row.name), row.index);
        if (control) control->setVisible(row_tab == tab && !StaysHidden(row));
    }
    // The frames are painted, not widgets, so the change of tab_ shows only after a repaint.
    update();
}

void DicOptionForm::paintEvent(QPaintEvent*) {
    // The frames of the page shown only.
    std::vector<window_kit::ControlRow> rows;
    int row_tab = -1;
    for (const window_kit::ControlRow& row : Table().controls) {
        row_tab = TabOf(row, row_tab);
        // Rows of no page are kept along with those of the page shown, by the same rule as in
        // SelectTab; if the two differed, frames would appear without their controls.
        if ((row_tab < 0 || row_tab == tab_) && !StaysHidden(row)) rows.push_back(row);
    }
    QPainter painter(this);
    window_kit::look::PaintWindowBackground(painter, size(), Table().heading, rows);
}

// The counterpart of dicoptions::Load, giving the controls in the same form. The learner's label
// is filled in for completeness, as Ok does not read it.
dicoptions::Controls DicOptionForm::Shown() const {
    dicoptions::Controls c;
    c.delay = cbDelay->currentIndex();
    c.colour = ColorList->currentRow();
    c.notebook = cbNoteBook->currentIndex();
    c.notebook_enabled = cbNoteBook->isEnabled();
    if (auto* user = qobject_cast<QLabel*>(window_kit::controlByIndex(this, "lbUser", 0)))
        c.learner_label = platform::utf8_to_gbk(user->text().toStdString());
    for (const BoxField& box : kBoxes) c.*box.field = checkboxes_->IsSelected(QString::fromLatin1(box.tag));
    // The group's index is used directly as an index into kRepeatModes, so the buttons must stand
    // in that order. Ok turns an index out of range into "Ask".
    c.repeat = repeat_modes_->GetSelectedIdx();
    c.ie5_yes = ie5_->IsSelected(QStringLiteral("opIe5Yes"));
    c.longest_first = abstract_modes_->IsSelected(QStringLiteral("rbMax"));
    c.help_key_choice = help_keys_->GetSelectedIdx();
    return c;
}

void DicOptionForm::ClickCheckbox(const QString& tag) {
    // Flips the box and then takes the same path as a mouse click, so the restart notice appears
    // here too.
    checkboxes_->ChangeSelection(tag);
    CheckboxChanged(tag);
}

// Callers name a group by its picture array, while the group reports its label array:
// "ImgOpHelpKey" loses "Img" and becomes "lbOpHelpKey". A name that matches no group does nothing.
void DicOptionForm::ClickOption(const QString& group, const QString& tag) {
    for (auto* options : {help_keys_.get(), abstract_modes_.get(), ie5_.get(), repeat_modes_.get()})
        if (options->LabelArrayName() == QStringLiteral("lb") + group.mid(3)) options->SelectButton(tag);
}

void DicOptionForm::CheckboxChanged(const QString& tag) {
    // Ok stores the translucency but has no immediate effect for it, which is why this box alone
    // brings up the restart notice.
    if (tag == QLatin1String(kTransparentTag) && !loading_)
        platform::notify(std::string(DicMessages::kNormalCaption), std::string(DicMessages::kRestartNotice),
                         platform::NoticeIcon::None);
}

void DicOptionForm::ColorList_click() {
    // Sets the preview's index only. The finger window's colour is passed on by Ok through
    // SetColourIndex, so trying out pairs does not change the setting.
    ombrel::vcSetTmpColorIndex(ColorList->currentRow());
    piSample->update();
}

void DicOptionForm::btOk_click() {
    // The controls are read and applied before accept closes the dialog.
    dicoptions::Ok(Shown(), values_, effects_, store_);
    accept();
}

// Nothing was written while the dialog was open, so closing it is all a cancel has to do.
void DicOptionForm::btCancel_click() { reject(); }
void DicOptionForm::btWinClose_click() { reject(); }
